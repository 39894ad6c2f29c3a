#include "apps/URegistraceSprav.h"

#include "forms/social/USpravaFormHlasDPP.h"
#include "forms/social/USpravaFormHlasHZUPN.h"
#include "forms/social/USpravaFormHlasVO25.h"
#include "forms/social/USpravaFormHlasZP.h"
#include "forms/social/USpravaFormJMHZ.h"
#include "forms/social/USpravaFormPrihlaska22.h"
#include "forms/social/USpravaFormPrilohaND25.h"
#include "forms/social/USpravaFormRegZec25.h"
#include "forms/social/USpravaFormReldp.h"
#include "forms/tax/USpravaFormDPH25.h"
#include "forms/tax/USpravaFormKonHlaseni25.h"
#include "forms/tax/USpravaFormPotvrzeni24.h"
#include "forms/tax/USpravaFormPotvrzeniSD.h"
#include "forms/tax/USpravaFormPrazdneDPH.h"
#include "forms/tax/USpravaFormPrilDPH.h"
#include "forms/tax/USpravaFormSHlaseni16.h"
#include "forms/tax/USpravaFormVyuctovaniSD.h"
#include "forms/tax/USpravaFormVyuctovaniZD19.h"
#include "forms/tax/USpravaFormZadostBonusMes.h"
#include "forms/tax/USpravaFormZadostBonusRok.h"
#include "forms/tax/USpravaPrilohaZalDane.h"
#include "forms/tax/USpravaVykazyPU21.h"
#include "forms/tax/USpravaVykazyPUNe.h"
#include "frame/USpravaFormOstatni.h"

const std::vector<TRadekRegistrace>& TabulkaRegistrace()
{
    static const std::vector<TRadekRegistrace> tabulka = {
        {"SHlaseni", &VytvorSpravu<TSpravaFormSHlaseni>},
        {"PrDPH", &VytvorSpravu<TSpravaFormPrazdneDPH>},
        {"DBMes", &VytvorSpravu<TSpravaFormZadostBonusMes>},
        {"DBRok", &VytvorSpravu<TSpravaFormZadostBonusRok>},
        {"Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true},
        {"PrilDPH", &VytvorSpravu<TSpravaFormPrilDPH>},
        {"PrilohaZD", &VytvorSpravu<TSpravaFormPrilohaZalDane>},
        {"RELDP", &VytvorSpravu<TSpravaFormReldp>},
        {"VySrDane", &VytvorSpravu<TSpravaFormVyuctovaniSD>},
        {"HlasZP", &VytvorSpravu<TSpravaFormHlasZP>},
        {"PoSrDane", &VytvorSpravu<TSpravaFormPotvrzeniSD>},
        {"HZUPN", &VytvorSpravu<TSpravaFormHlasHZUPN>},
        {"VyZaDane", &VytvorSpravu<TSpravaFormVyuctovaniZD19>},
        {"Vykazy", &VytvorSpravu<TSpravaVykazyPU21>},
        {"Prihl", &VytvorSpravu<TSpravaFormPrihlaska22>},
        {"Potvrzeni", &VytvorSpravu<TSpravaFormPotvrzeni24>},
        {"HlasDPP", &VytvorSpravu<TSpravaFormHlasDPP>},
        {"PrilohaND", &VytvorSpravu<TSpravaFormPrilohaND25>},
        {"DPH", &VytvorSpravu<TSpravaFormDPH25>},
        {"HlasVO25", &VytvorSpravu<TSpravaFormHlasVO25>},
        {"KHlaseni", &VytvorSpravu<TSpravaFormKonHlaseni25>},
        {"VykazyNe", &VytvorSpravu<TSpravaVykazyPUNe>},
        {"RegZec", &VytvorSpravu<TSpravaFormRegzec25>},
        {"JMHZ", &VytvorSpravu<TSpravaFormJMHZ>},
    };
    return tabulka;
}

void RegistrujSpravyFormularu()
{
    TFactorySpravaForm& factory = TFactorySpravaForm::Instance();
    for (const TRadekRegistrace& radek : TabulkaRegistrace())
        if (radek.TridaSpravy)
            factory.AddSpravaForm(radek.Klic, radek.TridaSpravy, radek.Ostatni);
}

#include "apps/URegistraceSprav.h"

#include "forms/social/USpravaFormJMHZ.h"
#include "forms/tax/USpravaFormDPH25.h"
#include "forms/tax/USpravaFormVyuctovaniSD.h"
#include "forms/tax/USpravaFormVyuctovaniZD19.h"
#include "forms/tax/USpravaFormZadostBonusMes.h"
#include "forms/tax/USpravaFormZadostBonusRok.h"
#include "frame/USpravaFormOstatni.h"

const std::vector<TRadekRegistrace>& TabulkaRegistrace()
{
    static const std::vector<TRadekRegistrace> tabulka = {
        {"SHlaseni", nullptr},
        {"PrDPH", nullptr},
        {"DBMes", &VytvorSpravu<TSpravaFormZadostBonusMes>},
        {"DBRok", &VytvorSpravu<TSpravaFormZadostBonusRok>},
        {"Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true},
        {"PrilDPH", nullptr},
        {"PrilohaZD", nullptr},
        {"RELDP", nullptr},
        {"VySrDane", &VytvorSpravu<TSpravaFormVyuctovaniSD>},
        {"HlasZP", nullptr},
        {"PoSrDane", nullptr},
        {"HZUPN", nullptr},
        {"VyZaDane", &VytvorSpravu<TSpravaFormVyuctovaniZD19>},
        {"Vykazy", nullptr},
        {"Prihl", nullptr},
        {"Potvrzeni", nullptr},
        {"HlasDPP", nullptr},
        {"PrilohaND", nullptr},
        {"DPH", &VytvorSpravu<TSpravaFormDPH25>},
        {"HlasVO25", nullptr},
        {"KHlaseni", nullptr},
        {"VykazyNe", nullptr},
        {"RegZec", nullptr},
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

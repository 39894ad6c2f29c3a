#include "apps/URegistraceSprav.h"

#include "forms/social/USpravaFormHlasDPP.h"
#include "forms/social/USpravaFormHlasHZUPN.h"
#include "forms/social/USpravaFormHlasVO25.h"
#include "forms/social/USpravaFormHlasZP.h"
#include "forms/social/USpravaFormJMHZ.h"
#include "forms/tax/USpravaFormDPH25.h"
#include "frame/USpravaFormOstatni.h"

const std::vector<TRadekRegistrace>& TabulkaRegistrace()
{
    static const std::vector<TRadekRegistrace> tabulka = {
        {"SHlaseni", nullptr},
        {"PrDPH", nullptr},
        {"DBMes", nullptr},
        {"DBRok", nullptr},
        {"Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true},
        {"PrilDPH", nullptr},
        {"PrilohaZD", nullptr},
        {"RELDP", nullptr},
        {"VySrDane", nullptr},
        {"HlasZP", &VytvorSpravu<TSpravaFormHlasZP>},
        {"PoSrDane", nullptr},
        {"HZUPN", &VytvorSpravu<TSpravaFormHlasHZUPN>},
        {"VyZaDane", nullptr},
        {"Vykazy", nullptr},
        {"Prihl", nullptr},
        {"Potvrzeni", nullptr},
        {"HlasDPP", &VytvorSpravu<TSpravaFormHlasDPP>},
        {"PrilohaND", nullptr},
        {"DPH", &VytvorSpravu<TSpravaFormDPH25>},
        {"HlasVO25", &VytvorSpravu<TSpravaFormHlasVO25>},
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

/*
 * Pairs each form-type key with a function that creates its manager, and registers those managers
 * with the process-wide factory. TabulkaRegistrace builds the table once and hands out the same
 * vector on every call. RegistrujSpravyFormularu walks it in row order and passes each key, its
 * creator and its Ostatni flag to the factory. Only the "Ostatni" row sets that flag.
 */
#include "apps/URegistraceSprav.h"

#include "forms/social/HZUPN/USpravaFormHlasHZUPN.h"
#include "forms/social/HlasDPP/USpravaFormHlasDPP.h"
#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"
#include "forms/social/HlasZP/USpravaFormHlasZP.h"
#include "forms/social/JMHZ/USpravaFormJMHZ.h"
#include "forms/social/Prihl/USpravaFormPrihlaska22.h"
#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"
#include "forms/social/RELDP/USpravaFormReldp.h"
#include "forms/social/RegZec/USpravaFormRegZec25.h"
#include "forms/tax/DBMes/USpravaFormZadostBonusMes.h"
#include "forms/tax/DBRok/USpravaFormZadostBonusRok.h"
#include "forms/tax/DPH/USpravaFormDPH25.h"
#include "forms/tax/KHlaseni/USpravaFormKonHlaseni25.h"
#include "forms/tax/PoSrDane/USpravaFormPotvrzeniSD.h"
#include "forms/tax/Potvrzeni/USpravaFormPotvrzeni24.h"
#include "forms/tax/PrDPH/USpravaFormPrazdneDPH.h"
#include "forms/tax/PrilDPH/USpravaFormPrilDPH.h"
#include "forms/tax/PrilohaZD/USpravaPrilohaZalDane.h"
#include "forms/tax/SHlaseni/USpravaFormSHlaseni16.h"
#include "forms/tax/VySrDane/USpravaFormVyuctovaniSD.h"
#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"
#include "forms/tax/Vykazy/USpravaVykazyPU21.h"
#include "forms/tax/VykazyNe/USpravaVykazyPUNe.h"
#include "frame/USpravaFormOstatni.h"

const std::vector<TRadekRegistrace>& TabulkaRegistrace()
{
    // A function-local static is built on the first call, and C++ makes that first build
    // thread-safe. The reference returned stays valid until the program ends. The order of the
    // rows is the order in which the factory receives them.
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

// Kalvex26's main calls this first, before checking its arguments or creating the window, so every
// key is registered before any form is looked up.
void RegistrujSpravyFormularu()
{
    // The registrations go into the single instance the factory returns, so they are shared by all
    // later lookups in the process.
    TFactorySpravaForm& factory = TFactorySpravaForm::Instance();
    // A row whose TridaSpravy is null is skipped, so nothing is registered under its key.
    for (const TRadekRegistrace& radek : TabulkaRegistrace())
        if (radek.TridaSpravy)
            factory.AddSpravaForm(radek.Klic, radek.TridaSpravy, radek.Ostatni);
}

// The registration table of Kalvex26: the 24 keys in their slots, each made into its manager or, while a
// form is not built, into the fallback.
#include "apps/URegistraceSprav.h"

#include "forms/social/HlasDPP/USpravaFormHlasDPP.h"
#include "forms/social/HZUPN/USpravaFormHlasHZUPN.h"
#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"
#include "forms/social/HlasZP/USpravaFormHlasZP.h"
#include "forms/social/JMHZ/USpravaFormJMHZ.h"
#include "forms/social/Prihl/USpravaFormPrihlaska22.h"
#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"
#include "forms/social/RegZec/USpravaFormRegZec25.h"
#include "forms/social/RELDP/USpravaFormReldp.h"
#include "forms/tax/DPH/USpravaFormDPH25.h"
#include "forms/tax/KHlaseni/USpravaFormKonHlaseni25.h"
#include "forms/tax/Potvrzeni/USpravaFormPotvrzeni24.h"
#include "forms/tax/PoSrDane/USpravaFormPotvrzeniSD.h"
#include "forms/tax/PrDPH/USpravaFormPrazdneDPH.h"
#include "forms/tax/PrilDPH/USpravaFormPrilDPH.h"
#include "forms/tax/SHlaseni/USpravaFormSHlaseni16.h"
#include "forms/tax/VySrDane/USpravaFormVyuctovaniSD.h"
#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"
#include "forms/tax/DBMes/USpravaFormZadostBonusMes.h"
#include "forms/tax/DBRok/USpravaFormZadostBonusRok.h"
#include "forms/tax/PrilohaZD/USpravaPrilohaZalDane.h"
#include "forms/tax/Vykazy/USpravaVykazyPU21.h"
#include "forms/tax/VykazyNe/USpravaVykazyPUNe.h"
#include "frame/USpravaFormOstatni.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <typeindex>

TEST(URegistraceSprav, EveryKeyInItsSlotMakesItsManagerOrFallsBack)
{
    struct Case
    {
        const char* klic;
        std::type_index trida;
    };
    const std::type_index ostatni = typeid(TSpravaFormOstatni);
    const Case cases[] = {
        {"SHlaseni", typeid(TSpravaFormSHlaseni)},
        {"PrDPH", typeid(TSpravaFormPrazdneDPH)},
        {"DBMes", typeid(TSpravaFormZadostBonusMes)},
        {"DBRok", typeid(TSpravaFormZadostBonusRok)},
        {"Ostatni", ostatni},
        {"PrilDPH", typeid(TSpravaFormPrilDPH)},
        {"PrilohaZD", typeid(TSpravaFormPrilohaZalDane)},
        {"RELDP", typeid(TSpravaFormReldp)},
        {"VySrDane", typeid(TSpravaFormVyuctovaniSD)},
        {"HlasZP", typeid(TSpravaFormHlasZP)},
        {"PoSrDane", typeid(TSpravaFormPotvrzeniSD)},
        {"HZUPN", typeid(TSpravaFormHlasHZUPN)},
        {"VyZaDane", typeid(TSpravaFormVyuctovaniZD19)},
        {"Vykazy", typeid(TSpravaVykazyPU21)},
        {"Prihl", typeid(TSpravaFormPrihlaska22)},
        {"Potvrzeni", typeid(TSpravaFormPotvrzeni24)},
        {"HlasDPP", typeid(TSpravaFormHlasDPP)},
        {"PrilohaND", typeid(TSpravaFormPrilohaND25)},
        {"DPH", typeid(TSpravaFormDPH25)},
        {"HlasVO25", typeid(TSpravaFormHlasVO25)},
        {"KHlaseni", typeid(TSpravaFormKonHlaseni25)},
        {"VykazyNe", typeid(TSpravaVykazyPUNe)},
        {"RegZec", typeid(TSpravaFormRegzec25)},
        {"JMHZ", typeid(TSpravaFormJMHZ)},
    };
    const auto& tabulka = TabulkaRegistrace();
    ASSERT_EQ(tabulka.size(), std::size(cases));

    TTempFolder program;
    TRegistrSpravScope registr(program.Path());
    RegistrujSpravyFormularu();
    for (std::size_t i = 0; i < tabulka.size(); ++i) {
        SCOPED_TRACE(cases[i].klic);
        EXPECT_EQ(std::string(tabulka[i].Klic), cases[i].klic);
        EXPECT_EQ(tabulka[i].Ostatni, std::string(cases[i].klic) == "Ostatni");
        const auto sprava = TFactorySpravaForm::Instance().CreateSpravaForm(cases[i].klic, "", nullptr);
        ASSERT_NE(sprava, nullptr);
        EXPECT_EQ(std::type_index(typeid(*sprava)), cases[i].trida);
    }
    // An unknown key, and the letter case of a known one, fall back.
    for (const char* klic : {"", "dph", "Nic"}) {
        const auto sprava = TFactorySpravaForm::Instance().CreateSpravaForm(klic, "", nullptr);
        EXPECT_EQ(std::type_index(typeid(*sprava)), ostatni) << klic;
    }
}

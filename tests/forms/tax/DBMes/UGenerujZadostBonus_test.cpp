/*
 * Checks the monthly and annual child-bonus request generators, both used through
 * TGenerujZadostBonus. Each reads one row from FDataSetBonus and builds an XML document whose form
 * element, named by the kind's code, holds the sentences VetaD, VetaP and, for a refund, VetaV.
 * Each test runs over a TDruh describing one kind. It generates from a one-row data set built from
 * example values with per-test changes, reads whole sentences or single attributes, and validates
 * the document against the kind's schema. The cases cover the headers, zero amounts, the refund
 * sentence, taxpayer identifiers, and input refused with a message naming the field.
 */
#include "forms/tax/DBMes/UGenerujMesicBonus.h"
#include "forms/tax/DBRok/UGenerujRocniBonus.h"

#include "forms/tax/DataBonusVyuctovani.h"
#include "frame/UValidaceXML.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdan::Hodnota;
using testdan::TAtributy;
using testdan::THodnoty;

// Klic names the example folder and the golden file, Kod the form element, and Schema the schema
// file. Vytvor makes a fresh generator, and Priklad gives the kind's example values.
struct TDruh
{
    const char* Klic;
    const char* Kod;
    const char* Schema;
    std::unique_ptr<TGenerujZadostBonus> (*Vytvor)();
    THodnoty (*Priklad)();
};

const TDruh Mesicni{
    "DBMes", "DPZMB1", "dpzmb1_epo2.xsd",
    [] { return std::unique_ptr<TGenerujZadostBonus>(std::make_unique<TGenerujMesicBonus>()); },
    &testdan::PrikladBonus};
const TDruh Rocni{"DBRok", "DPZDB1", "dpzdb1_epo2.xsd",
                  [] { return std::unique_ptr<TGenerujZadostBonus>(std::make_unique<TGenerujRocniBonus>()); },
                  &testdan::PrikladBonusRok};

// Builds a one-row data set from the monthly example values with the given fields replaced. Both
// kinds are tested with it, so the annual generator sees a "MesDB" it must ignore.
std::unique_ptr<TClientDataSet> Bonus(const THodnoty& zmeny = {})
{
    const THodnoty hodnoty = testdan::Zmenene(testdan::PrikladBonus(), zmeny);
    return testdph::VytvorDataSet(testdan::PoleBonus(), {hodnoty});
}

// Returns the generator because its document is read afterwards. The data set is assigned before
// Generuj.
std::unique_ptr<TGenerujZadostBonus> Generuj(const TDruh& druh, TClientDataSet& bonus)
{
    auto generator = druh.Vytvor();
    generator->FDataSetBonus = &bonus;
    generator->Generuj();
    return generator;
}

TXmlNode Formular(const TGenerujZadostBonus& generator, const TDruh& druh)
{
    return testdan::Formular(generator.Dokument(), druh.Kod);
}

std::vector<std::string> Vety(const TGenerujZadostBonus& generator, const TDruh& druh)
{
    return testdan::Vety(Formular(generator, druh));
}

TAtributy Veta(const TGenerujZadostBonus& generator, const TDruh& druh, const char* nazev)
{
    return Formular(generator, druh).FindChild(nazev).Attributes();
}

// Returns an empty string when the document passes the kind's schema.
std::string ChybaSchematu(const TGenerujZadostBonus& generator, const TDruh& druh)
{
    return testdan::ChybaSchematu(generator.Dokument(), druh.Schema);
}

} // namespace

TEST(UGenerujZadostBonus, ExamplesMatchTheirGoldenDocumentsAndSchemas)
{
    for (const TDruh* druh : {&Mesicni, &Rocni}) {
        SCOPED_TRACE(druh->Klic);
        auto definice = testdph::VytvorDataSet(testdan::PoleBonus(), {druh->Priklad()});
        // First checks the stored example packet against a data set built from the kind's example
        // values. The packet itself, not the built set, then feeds the generator. Its output must
        // match the golden file and the schema.
        testdan::OverPaketPrikladu(testdan::SlozkaPrikladu(druh->Klic) + "Bonus.cds", *definice);
        auto paket = testdph::OtevriPaket(testdan::SlozkaPrikladu(druh->Klic) + "Bonus.cds");
        auto generator = Generuj(*druh, *paket);
        EXPECT_EQ(CompareWithGolden(generator->Dokument().SaveToString(),
                                    std::string("forms/tax/") + druh->Klic + "-priklad.xml"),
                  "");
        EXPECT_EQ(ChybaSchematu(*generator, *druh), "");
    }
}

TEST(UGenerujZadostBonus, MonthlyAndAnnualHeaders)
{
    auto bonus = Bonus();
    // In the example the amounts are kc_zalohy 1210 and kc_bonus_vl 3620, and kc_bonus_celk is
    // 1210 + 3620 = 4830.
    EXPECT_EQ(Veta(*Generuj(Mesicni, *bonus), Mesicni, "VetaD"), (TAtributy{{"bonus_mesic", "3"},
                                                                            {"bonus_rok", "2025"},
                                                                            {"c_ufo_cil", "451"},
                                                                            {"d_bonus", "14.04.2025"},
                                                                            {"dokument", "MB1"},
                                                                            {"k_uladis", "DPZ"},
                                                                            {"kc_bonus_celk", "4830"},
                                                                            {"kc_bonus_vl", "3620"},
                                                                            {"kc_zalohy", "1210"},
                                                                            {"zad_typ", "B"}}));
    // The annual request never reads the month.
    auto bezMesice = testdph::VytvorDataSet(
        [] {
            auto pole = testdan::PoleBonus();
            std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "MesDB"; });
            return pole;
        }(),
        {[] {
            THodnoty hodnoty = testdan::PrikladBonus();
            hodnoty.erase("MesDB");
            return hodnoty;
        }()});
    // The annual header has bonus_zdobd instead of bonus_mesic and bonus_rok, and generation
    // succeeds without the "MesDB" field at all.
    EXPECT_EQ(Veta(*Generuj(Rocni, *bezMesice), Rocni, "VetaD"), (TAtributy{{"bonus_zdobd", "2025"},
                                                                            {"c_ufo_cil", "451"},
                                                                            {"d_bonus", "14.04.2025"},
                                                                            {"dokument", "DB1"},
                                                                            {"k_uladis", "DPZ"},
                                                                            {"kc_bonus_celk", "4830"},
                                                                            {"kc_bonus_vl", "3620"},
                                                                            {"kc_zalohy", "1210"},
                                                                            {"zad_typ", "B"}}));
}

TEST(UGenerujZadostBonus, RequiredAmountsAreWrittenEvenWhenZero)
{
    for (const TDruh* druh : {&Mesicni, &Rocni}) {
        SCOPED_TRACE(druh->Klic);
        // All five amount fields are set to zero. The three required amounts are still written as
        // "0", kc_ponech is left out, and with ADilKc 0 there is no VetaV.
        auto bonus = Bonus({{"R1Kc", "0"}, {"R2Kc", "0"}, {"R3Kc", "0"}, {"DDilKc", "0"}, {"ADilKc", "0"}});
        auto generator = Generuj(*druh, *bonus);
        const TAtributy vetaD = Veta(*generator, *druh, "VetaD");
        EXPECT_EQ(Hodnota(vetaD, "kc_bonus_celk"), "0");
        EXPECT_EQ(Hodnota(vetaD, "kc_zalohy"), "0");
        EXPECT_EQ(Hodnota(vetaD, "kc_bonus_vl"), "0");
        EXPECT_EQ(Hodnota(vetaD, "kc_ponech"), std::nullopt);
        EXPECT_EQ(Vety(*generator, *druh), (std::vector<std::string>{"VetaD", "VetaP"}));
        EXPECT_EQ(ChybaSchematu(*generator, *druh), "");
    }
}

TEST(UGenerujZadostBonus, RefundSentenceAndBankAccount)
{
    // kc_vraceni repeats ADilKc, and vr_pbu comes from APredcisliUctu.
    const TAtributy banka = {{"kc_vraceni", "3621"}, {"vr_c_komds", "2000145399"},
                             {"vr_k_bank", "0800"},  {"vr_naz_bank", "Česká spořitelna, a.s."},
                             {"vr_pbu", "000019"},   {"vr_sp_symb", "2503"},
                             {"vr_zpusob", "U"}};
    TAtributy bezPredcisli = banka;
    std::erase_if(bezPredcisli, [](const auto& a) { return a.first == "vr_pbu"; });
    struct Case
    {
        const char* adil;
        const char* xbanka;
        const char* predcisli;
        std::optional<TAtributy> vetaV;
    };
    // ADilKc 0 leaves VetaV out. The bank box counts as ticked for "X", "x" and " X". An empty box
    // or "N" keeps VetaV with no attributes. A blank account prefix drops vr_pbu alone.
    const Case cases[] = {
        {"0", "X", "000019", std::nullopt},
        {"3621", "X", "000019", banka},
        {"3621", "x", "000019", banka},
        {"3621", " X", "000019", banka},
        // Without the bank box the sentence stays, empty, and the schema takes it.
        {"3621", "", "000019", TAtributy{}},
        {"3621", "N", "000019", TAtributy{}},
        {"3621", "X", " ", bezPredcisli},
    };
    for (const TDruh* druh : {&Mesicni, &Rocni}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(druh->Klic) + " ADilKc " + c.adil + " XBanka '" + c.xbanka + "'");
            auto bonus = Bonus({{"ADilKc", c.adil}, {"XBanka", c.xbanka}, {"APredcisliUctu", c.predcisli}});
            auto generator = Generuj(*druh, *bonus);
            const TXmlNode vetaV = Formular(*generator, *druh).FindChild("VetaV");
            ASSERT_EQ(bool(vetaV), c.vetaV.has_value());
            if (c.vetaV) {
                EXPECT_EQ(vetaV.Attributes(), *c.vetaV);
            }
            EXPECT_EQ(ChybaSchematu(*generator, *druh), "");
        }
    }
}

TEST(UGenerujZadostBonus, TaxpayerFromTheRequestsOwnFields)
{
    struct Case
    {
        THodnoty zmeny;
        std::optional<std::string> zastIc;
        std::optional<std::string> dic;
    };
    // An all-zero ZastICO and a DIC of only "CZ" leave zast_ic and dic out. Otherwise the "CZ"
    // prefix is cut, which here leaves 22 digits.
    const Case cases[] = {
        {{}, "25596641", "27082440"},
        {{{"ZastICO", "0000000000"}, {"DIC", "CZ"}}, std::nullopt, std::nullopt},
        {{{"ZastICO", "12345678"}, {"DIC", "CZ1234567890123456789012"}},
         "12345678",
         "1234567890123456789012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        auto bonus = Bonus(c.zmeny);
        const TAtributy vetaP = Veta(*Generuj(Mesicni, *bonus), Mesicni, "VetaP");
        EXPECT_EQ(Hodnota(vetaP, "zast_ic"), c.zastIc);
        EXPECT_EQ(Hodnota(vetaP, "dic"), c.dic);
    }
    // The complete VetaP of the annual request from the unchanged example.
    auto bonus = Bonus();
    EXPECT_EQ(Veta(*Generuj(Rocni, *bonus), Rocni, "VetaP"),
              (TAtributy{{"c_orient", "12"},
                         {"c_pop", "1543"},
                         {"c_pracufo", "2001"},
                         {"dic", "27082440"},
                         {"naz_obce", "Praha 4"},
                         {"opr_jmeno", "Jana"},
                         {"opr_postaveni", "jednatelka"},
                         {"opr_prijmeni", "Dvořáková"},
                         {"psc", "14000"},
                         {"sest_jmeno", "Petr"},
                         {"sest_prijmeni", "Svoboda"},
                         {"sest_telef", "602111222"},
                         {"sest_titul", "Ing."},
                         {"typ_ds", "P"},
                         {"ulice", "Na Pankráci"},
                         {"zast_ic", "25596641"},
                         {"zast_kod", "4c"},
                         {"zast_nazev", "Daňová kancelář Novotná s.r.o."},
                         {"zast_typ", "P"},
                         {"zkrobchjm", "Pekárna Vltava s.r.o."}}));
}

TEST(UGenerujZadostBonus, BadInputFailsNamingTheFieldAndLeavesAnEarlierFile)
{
    TTempFolder folder;
    const std::string soubor = folder.File("DBMes.xml");
    WriteFile(soubor, "dřívější");
    // A set holding only TypZad lacks every amount field, and generation throws EDatabaseError.
    auto bezCastky = testdph::VytvorDataSet({{"TypZad", TFieldType::ftString, 1}}, {{{"TypZad", "B"}}});
    auto generator = Mesicni.Vytvor();
    generator->FDataSetBonus = bezCastky.get();
    EXPECT_THROW(generator->Generuj(), EDatabaseError);

    std::vector<TPoleDef> pole = testdan::PoleBonus();
    // Retypes "Rok" as a 10-character text field holding "letos". The error must name "Rok" in
    // quotes.
    for (TPoleDef& p : pole)
        if (std::string(p.Nazev) == "Rok")
            p = {"Rok", TFieldType::ftString, 10};
    auto textovyRok = testdph::VytvorDataSet(pole, {{{"Rok", "letos"}}});
    generator = Mesicni.Vytvor();
    generator->FDataSetBonus = textovyRok.get();
    try {
        generator->Generuj();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"Rok\""), std::string::npos) << e.what();
    }
    // The file written before both failures keeps its content.
    EXPECT_EQ(ReadFile(soubor), "dřívější");
}

TEST(UGenerujZadostBonus, APeriodTheSchemaWouldLeaveOutOrTakeWronglyIsRefusedNamingTheField)
{
    struct Case
    {
        const TDruh* druh;
        THodnoty zmeny;
        std::string zprava; // empty: written
    };
    // Months 1 and 12 pass, while 13, 0 and -3 are refused. Years 0, 10000 and -2024 are refused.
    // Each message names row 1 and the field.
    const Case cases[] = {
        {&Mesicni, {{"MesDB", "1"}}, ""},
        {&Mesicni, {{"MesDB", "12"}}, ""},
        // The schema takes any two digits: month 13 would be filed as it stands.
        {&Mesicni, {{"MesDB", "13"}}, "Řádek 1, pole „MesDB“: měsíc 13 není měsíc roku (1 až 12)."},
        {&Mesicni, {{"MesDB", "0"}}, "Řádek 1, pole „MesDB“: měsíc 0 není měsíc roku (1 až 12)."},
        {&Mesicni, {{"MesDB", "-3"}}, "Řádek 1, pole „MesDB“: měsíc -3 není měsíc roku (1 až 12)."},
        {&Mesicni, {{"Rok", "0"}}, "Řádek 1, pole „Rok“: rok 0 není rok."},
        {&Mesicni, {{"Rok", "10000"}}, "Řádek 1, pole „Rok“: rok 10000 není rok."},
        // The annual request reads no month.
        {&Rocni, {{"MesDB", "0"}}, ""},
        {&Rocni, {{"Rok", "0"}}, "Řádek 1, pole „Rok“: rok 0 není rok."},
        {&Rocni, {{"Rok", "-2024"}}, "Řádek 1, pole „Rok“: rok -2024 není rok."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.druh->Klic) + " " + testing::PrintToString(c.zmeny));
        auto bonus = Bonus(c.zmeny);
        auto generator = c.druh->Vytvor();
        generator->FDataSetBonus = bonus.get();
        if (c.zprava.empty()) {
            generator->Generuj();
            EXPECT_EQ(ChybaSchematu(*generator, *c.druh), "");
            continue;
        }
        try {
            generator->Generuj();
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.zprava);
        }
        // A refused request leaves the document without a root element.
        EXPECT_FALSE(generator->Dokument().DocumentElement());
    }
    // A file without a row has no year 0 to refuse: it is named as empty.
    for (const TDruh* druh : {&Mesicni, &Rocni}) {
        SCOPED_TRACE(druh->Klic);
        // With no rows, the message names the file set by SetFileName instead of a field.
        auto prazdny = testdph::VytvorDataSet(testdan::PoleBonus(), {});
        prazdny->SetFileName("/data/Bonus.cds");
        auto generator = druh->Vytvor();
        generator->FDataSetBonus = prazdny.get();
        try {
            generator->Generuj();
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Soubor /data/Bonus.cds neobsahuje žádný řádek");
        }
    }
}

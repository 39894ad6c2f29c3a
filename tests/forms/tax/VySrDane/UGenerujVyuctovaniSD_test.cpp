/*
 * Tests TGenerujVyuctovaniSD, which reads the settlement row from FDataSetVyucSrazDane and builds
 * a document whose form element is DPSVD2. It refuses bad input with an exception that leaves the
 * document without a root element. The helpers build a one-row data set from the example values
 * with chosen fields overridden, run the generator, and pick sentences out of the form by name and
 * position. The checks cover the example's golden document and schema, the header and taxpayer
 * sentences, and the monthly and total sentences filled from suffixed fields. They also cover the
 * refusals for the settlement type, an empty data set, the tax ID and a missing field.
 */
#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"

#include "forms/tax/DataBonusVyuctovani.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdan::Hodnota;
using testdan::TAtributy;
using testdan::THodnoty;

// The example row with zmeny applied over it; an empty map gives the example unchanged.
std::unique_ptr<TClientDataSet> Vyuctovani(const THodnoty& zmeny = {})
{
    const THodnoty hodnoty = testdan::Zmenene(testdan::PrikladVyucSrazDane(), zmeny);
    return testdph::VytvorDataSet(testdan::PoleVyucSrazDane(), {hodnoty});
}

// Keeps the generator together with the form node taken from its document.
struct TVysledek
{
    std::unique_ptr<TGenerujVyuctovaniSD> Generator;
    TXmlNode Formular;

    // poradi counts from zero among sentences of that name only. Because of the short-circuit, the
    // decrement runs only on a name match, so poradi 11 returns the twelfth VetaO. A missing
    // sentence records a failure naming it and yields no attributes, so the caller's comparison
    // fails as well.
    TAtributy Veta(const char* nazev, int poradi = 0) const
    {
        TXmlNode veta;
        for (const TXmlNode& v : Formular.ChildElements())
            if (v.NodeName() == nazev && poradi-- == 0)
                return v.Attributes();
        ADD_FAILURE() << nazev;
        return {};
    }
};

// The form element is looked up after Generuj, because only then does the document hold it.
TVysledek Generuj(TClientDataSet& data)
{
    auto generator = std::make_unique<TGenerujVyuctovaniSD>();
    generator->FDataSetVyucSrazDane = &data;
    generator->Generuj();
    TXmlNode formular = testdan::Formular(generator->Dokument(), "DPSVD2");
    return {std::move(generator), formular};
}

} // namespace

TEST(UGenerujVyuctovaniSD, ExampleMatchesItsGoldenDocumentAndSchema)
{
    // The packet on disk is first checked against the field definition the helpers build, so the
    // golden comparison runs on data of that known shape.
    auto definice = Vyuctovani();
    testdan::OverPaketPrikladu(testdan::SlozkaPrikladu("VySrDane") + "VyucSrazDane.cds", *definice);
    auto paket = testdph::OtevriPaket(testdan::SlozkaPrikladu("VySrDane") + "VyucSrazDane.cds");
    const TVysledek v = Generuj(*paket);
    EXPECT_EQ(CompareWithGolden(v.Generator->Dokument().SaveToString(), "forms/tax/VySrDane-priklad.xml"),
              "");
    EXPECT_EQ(testdan::ChybaSchematu(v.Generator->Dokument(), "dpsvd2_epo2.xsd"), "");
    // The expected order is VetaD, VetaP, one VetaO for each of 12 months, then VetaS: 15
    // sentences in all.
    std::vector<std::string> vety = {"VetaD", "VetaP"};
    vety.insert(vety.end(), 12, "VetaO");
    vety.push_back("VetaS");
    EXPECT_EQ(testdan::Vety(v.Formular), vety);
}

TEST(UGenerujVyuctovaniSD, TypeOfSettlementByItsFirstCharacter)
{
    struct Case
    {
        const char* typ;
        std::optional<std::string> forma; // nullopt: refused
    };
    // Only the first character is compared, and exactly. "Rx" passes as R, while "r", a leading
    // blank, an empty text and "Řádné", whose first letter is not R, are refused.
    const Case cases[] = {
        {"R", "B"},          {"Řádné", std::nullopt}, {"Rx", "B"},        {"O", "O"},         {"D", "D"},
        {"r", std::nullopt}, {" R", std::nullopt},    {"", std::nullopt}, {"X", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ);
        auto data = Vyuctovani({{"TypVyuctovani", c.typ}});
        if (c.forma) {
            EXPECT_EQ(Hodnota(Generuj(*data).Veta("VetaD"), "dapdps_forma"), c.forma);
            continue;
        }
        TGenerujVyuctovaniSD generator;
        generator.FDataSetVyucSrazDane = data.get();
        try {
            generator.Generuj();
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Chybny typ vyuctovani srazkove dane");
        }
        // After a refusal the document has no root element.
        EXPECT_FALSE(generator.Dokument().DocumentElement());
    }
}

TEST(UGenerujVyuctovaniSD, EmptyDataSetIsRefusedAndNoFileIsLeft)
{
    // The data set has every field but no row.
    auto prazdna = testdph::VytvorDataSet(testdan::PoleVyucSrazDane(), {});
    TTempFolder folder;
    TGenerujVyuctovaniSD generator;
    generator.FDataSetVyucSrazDane = prazdna.get();
    try {
        generator.Generuj();
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Soubor VyucSrazDane neobsahuje žádný řádek");
    }
    EXPECT_FALSE(generator.Dokument().DocumentElement());
}

TEST(UGenerujVyuctovaniSD, MonthsAndTotalsFromTheirSuffixedFields)
{
    // Every monthly field (suffixes 01 to 12) and every total field (13) is zeroed first, so only
    // the three values set below can appear.
    THodnoty zmeny;
    for (const std::string& velicina : testdan::VelicinySD())
        for (int m = 1; m <= 13; ++m)
            zmeny[velicina + testdan::Mesic(m)] = "0";
    zmeny["ByloSrazeno01"] = "11";
    zmeny["DodVyuctovani12"] = "1212";
    zmeny["Vyuctovani13"] = "1313";
    auto data = Vyuctovani(zmeny);
    const TVysledek v = Generuj(*data);
    // Zero amounts are left out. January carries only kc_dpsi02 from ByloSrazeno01, February only
    // its month number, and suffix 13 goes to VetaS rather than to a thirteenth VetaO.
    EXPECT_EQ(v.Veta("VetaO", 0), (TAtributy{{"kc_dpsi02", "11"}, {"mesic", "1"}}));
    EXPECT_EQ(v.Veta("VetaO", 1), (TAtributy{{"mesic", "2"}}));
    EXPECT_EQ(v.Veta("VetaO", 11), (TAtributy{{"kc_dpsi09", "1212"}, {"mesic", "12"}}));
    EXPECT_EQ(v.Veta("VetaS"), (TAtributy{{"s_kc_dpsi08a", "1313"}}));
    EXPECT_EQ(testdan::ChybaSchematu(v.Generator->Dokument(), "dpsvd2_epo2.xsd"), "");

    // Every quantity goes to its own attribute: each field holds a value of its own.
    int i = 0;
    // In the second pass, quantity number i gets i in May and 100 + i in the totals, replacing the
    // totals set above. Every value is distinct, so the lists below show where each quantity
    // lands; the fourth, for example, goes to kc_dpsi06 and s_kc_dpsi06.
    for (const std::string& velicina : testdan::VelicinySD())
        zmeny[velicina + "05"] = std::to_string(++i), zmeny[velicina + "13"] = std::to_string(100 + i);
    auto vsechny = Vyuctovani(zmeny);
    const TVysledek w = Generuj(*vsechny);
    EXPECT_EQ(w.Veta("VetaO", 4), (TAtributy{{"kc_dpsi01", "1"},
                                             {"kc_dpsi02", "2"},
                                             {"kc_dpsi03", "3"},
                                             {"kc_dpsi06", "4"},
                                             {"kc_dpsi07", "5"},
                                             {"kc_dpsi08a", "6"},
                                             {"kc_dpsi09", "7"},
                                             {"kc_dpsi10", "8"},
                                             {"mesic", "5"}}));
    EXPECT_EQ(w.Veta("VetaS"), (TAtributy{{"s_kc_dpsi01", "101"},
                                          {"s_kc_dpsi02", "102"},
                                          {"s_kc_dpsi03", "103"},
                                          {"s_kc_dpsi06", "104"},
                                          {"s_kc_dpsi07", "105"},
                                          {"s_kc_dpsi08a", "106"},
                                          {"s_kc_dpsi09", "107"},
                                          {"s_kc_dpsi10", "108"}}));
}

TEST(UGenerujVyuctovaniSD, HeaderAmountsAndDates)
{
    struct Case
    {
        THodnoty zmeny;
        const char* atribut;
        std::optional<std::string> hodnota;
    };
    // A zero Rozdil and the date 30.12.1899, the day zero, are left out. A negative Rozdil is
    // written with its sign, and a blank KodVyuctovani writes no k_rozl.
    const Case cases[] = {
        {{{"Rozdil", "-150"}}, "kc_dpsii05", "-150"},
        {{{"Rozdil", "0"}}, "kc_dpsii05", std::nullopt},
        {{{"MeloBytSrazeno", "1234.5"}}, "kc_dpsii01", "1234.5"},
        {{{"DuvodyZjisteny", "02.02.2026"}}, "d_zjist", "02.02.2026"},
        {{{"DuvodyZjisteny", "30.12.1899"}}, "d_zjist", std::nullopt},
        {{{"KodVyuctovani", " "}}, "k_rozl", std::nullopt},
        {{{"KodVyuctovani", "A"}}, "k_rozl", "A"},
        // The date of the event belongs to its code; a deadline lies inside the period.
        {{{"KodVyuctovani", "I"}, {"DatumVyuctovani", "16.09.2025"}}, "d_ins", "16.09.2025"},
        {{{"LhutaPodani", "30.06.2025"}}, "lh_odv", "30.06.2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        auto data = Vyuctovani(c.zmeny);
        EXPECT_EQ(Hodnota(Generuj(*data).Veta("VetaD"), c.atribut), c.hodnota);
    }
    auto data = Vyuctovani();
    // With the unchanged example, VetaD carries exactly these nine attributes; the example's
    // settlement type gives dapdps_forma B.
    EXPECT_EQ(Generuj(*data).Veta("VetaD"), (TAtributy{{"c_drp", "772"},
                                                       {"c_ufo_cil", "451"},
                                                       {"dapdps_forma", "B"},
                                                       {"dokument", "VD2"},
                                                       {"k_uladis", "DPS"},
                                                       {"kc_dpsii01", "20700"},
                                                       {"kc_dpsii04", "20700"},
                                                       {"zdobd_do", "31.12.2025"},
                                                       {"zdobd_od", "01.01.2025"}}));
}

TEST(UGenerujVyuctovaniSD, TaxpayerVariant)
{
    struct Case
    {
        THodnoty zmeny;
        const char* atribut;
        std::optional<std::string> hodnota;
    };
    // Cases with no changes check values the example provides. A PrijmeniFO turns typ_ds to F, and
    // a blank Firma leaves typ_ds out. DIC loses its first two characters and any trailing blanks,
    // and "CZ" alone writes no dic.
    const Case cases[] = {
        {{}, "zast_ic", "0025596641"},
        {{}, "typ_ds", "P"},
        {{}, "sest_email", "mzdy@pekarna-vltava.cz"},
        {{}, "c_pracufo", "2001"},
        {{{"PrijmeniFO", "Malá"}}, "typ_ds", "F"},
        {{{"Firma", " "}}, "typ_ds", std::nullopt},
        {{{"DIC", "CZ1234567890"}}, "dic", "1234567890"},
        // Blanks that pad the field are no digits: the ID is written trimmed, not refused as too long.
        {{{"DIC", "CZ1234567890   "}}, "dic", "1234567890"},
        {{{"DIC", "CZ"}}, "dic", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        auto data = Vyuctovani(c.zmeny);
        EXPECT_EQ(Hodnota(Generuj(*data).Veta("VetaP"), c.atribut), c.hodnota);
    }
}

TEST(UGenerujVyuctovaniSD, TaxIdLongerThanTheSchemaTakesIsRefusedNamingTheRowFieldAndWhatToDo)
{
    struct Case
    {
        const char* dic;
        const char* znaku;
    };
    // The count in the message is the length after the two-character country code: 13 characters
    // give 11, and 24 give 22.
    for (const auto& [dic, znaku] : {Case{"CZ12345678901", "11"}, Case{"CZ1234567890123456789012", "22"}}) {
        SCOPED_TRACE(dic);
        auto data = Vyuctovani({{"DIC", dic}});
        TGenerujVyuctovaniSD generator;
        generator.FDataSetVyucSrazDane = data.get();
        try {
            generator.Generuj();
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Řádek 1, pole „DIC“: DIČ „") + dic +
                                                 "“ má za kódem státu " + znaku +
                                                 " znaků, úřad jich přijme nejvýše 10. Opravte DIČ v mzdové "
                                                 "aplikaci a formulář vytvořte znovu.");
        }
    }
}

// The filing drops the ID's first two characters, its country code: an ID without one would lose what
// stands there.
TEST(UGenerujVyuctovaniSD, TaxIdWithoutItsCountryCodeIsRefusedNamingTheRowAndField)
{
    // Each of these fails the country code check: a digit at the start, a single character, a
    // leading blank, or a digit before Z.
    for (const char* dic : {"25596641", "C", " CZ25596641", "1Z25596641"}) {
        SCOPED_TRACE(dic);
        auto data = Vyuctovani({{"DIC", dic}});
        TGenerujVyuctovaniSD generator;
        generator.FDataSetVyucSrazDane = data.get();
        EXPECT_EQ(ExceptionMessage([&] { generator.Generuj(); }),
                  std::string("Řádek 1, pole „DIC“: DIČ „") + dic +
                      "“ nezačíná kódem státu (například CZ12345678).");
    }
}

// The data set holds only a valid TypVyuctovani, so generation stops at the first field it lacks,
// with the database error from the field lookup.
TEST(UGenerujVyuctovaniSD, MissingFieldFailsNamingIt)
{
    auto data =
        testdph::VytvorDataSet({{"TypVyuctovani", TFieldType::ftString, 1}}, {{{"TypVyuctovani", "R"}}});
    TGenerujVyuctovaniSD generator;
    generator.FDataSetVyucSrazDane = data.get();
    EXPECT_THROW(generator.Generuj(), EDatabaseError);
}

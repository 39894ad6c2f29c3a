/*
 * Checks the generator of the agreements-income XML filing in four ways: against a golden
 * document, against the example packet, under both decimal-separator profiles and field by field.
 * It also checks the print columns that turn the action code and sex into check marks and a name.
 * Each case builds an in-memory data set from the example rows through the same field list, sets
 * FDataSetHlaseni, runs Generuj and reads either the saved string or the XML tree. Rows join a
 * shared employer part with each person's values, and a case changes the second row by appending
 * pairs to it.
 */
#include "forms/social/HlasDPP/UGenerujPrehledDPP.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/HlasDPP/UTiskoveSloupceHlasDPP.h"
#include "platform/core/types/Exception.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

using testcssz::Text;

// Field list of the report's data set; every row below is built against it, so a field named in a
// row must appear here, and the number after a string type is its size.
std::vector<TPoleDef> PoleHlasDPP()
{
    using enum TFieldType;
    return {{"Mesic", ftInteger},
            {"Rok", ftInteger},
            {"KodOSSZ", ftString, 3},
            {"Firma", ftString, 100},
            {"ICO", ftString, 10},
            {"VarSym", ftString, 10},
            {"Prijmeni", ftString, 36},
            {"Jmeno", ftString, 20},
            {"RodneCislo", ftString, 10},
            {"DatumNarozeni", ftDate},
            {"MistoNarozeni", ftString, 48},
            {"Pohlavi", ftString, 1},
            {"RodnePrijmeni", ftString, 36},
            {"ZdrPoj", ftString, 3},
            {"Obcanstvi", ftString, 2},
            {"Akce", ftString, 1},
            {"Nastup", ftDate},
            {"Vystup", ftDate},
            {"KodDPP", ftString, 1},
            {"Prijmy", ftCurrency},
            {"PrijemPoKonci", ftBoolean}};
}

// Employer and period values shared by every row: March 2025, one office code, one company.
THodnotyRadku Zamestnavatel()
{
    return {{"Mesic", Variant(3)},        {"Rok", Variant(2025)},
            {"KodOSSZ", Variant("132")},  {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"ICO", Variant("04512345")}, {"VarSym", Variant("1234567890")}};
}

// The employer part comes first and the person's pairs follow. Tests then append further pairs,
// and the cases that change a value expect the later pair for a field to be the one that takes
// effect.
THodnotyRadku Radek(THodnotyRadku osoba)
{
    THodnotyRadku radek = Zamestnavatel();
    radek.insert(radek.end(), osoba.begin(), osoba.end());
    return radek;
}

// The example of examples/HlasDPP/: income under a running agreement, a new agreement and a cancelled report.
std::vector<THodnotyRadku> PrikladRadky()
{
    // Three rows in this order. Action 1 has income and a birth surname; action 2 has an end date
    // and the income-after-end flag set; action 5 has zero income and no flag at all. Tests
    // address the second row as index 1 and see it as row 2 in messages.
    return {
        Radek({{"Prijmeni", Variant("Novotná")},
               {"Jmeno", Variant("Jana")},
               {"RodneCislo", Variant("8551011238")},
               {"DatumNarozeni", Datum(1985, 1, 1)},
               {"MistoNarozeni", Variant("Brno")},
               {"Pohlavi", Variant("Z")},
               {"RodnePrijmeni", Variant("Malá")},
               {"ZdrPoj", Variant("111")},
               {"Obcanstvi", Variant("CZ")},
               {"Akce", Variant("1")},
               {"Nastup", Datum(2024, 9, 1)},
               {"KodDPP", Variant("A")},
               {"Prijmy", Kc("11500.5")},
               {"PrijemPoKonci", Variant(false)}}),
        Radek({{"Prijmeni", Variant("Svoboda")},
               {"Jmeno", Variant("Petr")},
               {"RodneCislo", Variant("0003154327")},
               {"DatumNarozeni", Datum(2000, 3, 15)},
               {"Pohlavi", Variant("M")},
               {"ZdrPoj", Variant("201")},
               {"Obcanstvi", Variant("CZ")},
               {"Akce", Variant("2")},
               {"Nastup", Datum(2025, 3, 10)},
               {"Vystup", Datum(2025, 6, 30)},
               {"KodDPP", Variant("A")},
               {"Prijmy", Kc("4000")},
               {"PrijemPoKonci", Variant(true)}}),
        Radek({{"Prijmeni", Variant("Dvořák")},
               {"Jmeno", Variant("Karel")},
               {"RodneCislo", Variant("7007077770")},
               {"DatumNarozeni", Datum(1970, 7, 7)},
               {"Pohlavi", Variant("M")},
               {"ZdrPoj", Variant("207")},
               {"Obcanstvi", Variant("SK")},
               {"Akce", Variant("5")},
               {"Nastup", Datum(2025, 1, 2)},
               {"Vystup", Datum(2025, 2, 28)},
               {"KodDPP", Variant("A")},
               {"Prijmy", Kc("0")}}),
    };
}

// A fresh data set on each call, so a test may move its cursor without touching another test.
std::unique_ptr<TClientDataSet> Priklad()
{
    return VytvorDataSet(PoleHlasDPP(), PrikladRadky());
}

// Runs the generator once and returns the document as text. The format settings default to the
// program's and are passed in only to test the decimal separator.
std::string Generuj(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujPrehledDPP generator(nastaveni);
    generator.FDataSetHlaseni = &data;
    generator.Generuj();
    return generator.Dokument().SaveToString();
}

// Returns the form of the given order, counting from 1; at() throws when the document holds fewer
// forms.
TXmlNode Formular(const TXmlDocument& dokument, int poradi)
{
    return testcssz::Prvky(dokument.DocumentElement(), "formularVpdpp").at(poradi - 1);
}

} // namespace

TEST(UGenerujPrehledDPP, ExampleMatchesItsGoldenDocument)
{
    auto data = Priklad();
    EXPECT_EQ(CompareWithGolden(Generuj(*data), "forms/social/HlasDPP-priklad.xml"), "");
}

TEST(UGenerujPrehledDPP, ExamplePacketHoldsTheExampleRows)
{
    auto definice = Priklad();
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("HlasDPP") + "HlasDPP.cds", *definice);
}

TEST(UGenerujPrehledDPP, SameDocumentUnderPointAndCommaProfiles)
{
    auto data = Priklad();
    // The comma profile must give the same text byte for byte as the point one, and income 11500.5
    // is written with a point whichever profile is used.
    const std::string sCarkou = Generuj(*data, testcssz::SOddelovacem(','));
    EXPECT_EQ(sCarkou, Generuj(*data, testcssz::SOddelovacem('.')));
    EXPECT_NE(sCarkou.find("<prijmyZuctovane>11500.5</prijmyZuctovane>"), std::string::npos);
}

TEST(UGenerujPrehledDPP, RowsAreNumberedAndValuesFollowTheirRules)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny; // on the second example row
        const char* cesta;   // below the second "formularVpdpp"
        std::optional<std::string> hodnota;
    };
    // Each case names a path and its expected text; std::nullopt means the element is not written.
    // Action 5 drops prijemPoSkonceni, while any other action, even 9 or an empty one, writes it
    // from the flag as 1 or 0. An empty ICO stays as an empty element, a blank birthplace is left
    // out, and zero income is still written.
    const Case cases[] = {
        {"cancellation has no income-after-end flag",
         {{"Akce", Variant("5")}},
         "vykazPrijmu/prijemPoSkonceni",
         std::nullopt},
        {"other action writes the flag", {{"Akce", Variant("3")}}, "vykazPrijmu/prijemPoSkonceni", "1"},
        {"unknown action as it stands", {{"Akce", Variant("9")}}, "vykazPrijmu/akce", "9"},
        {"empty action written empty", {{"Akce", Variant("")}}, "vykazPrijmu/akce", ""},
        {"empty action writes the flag", {{"Akce", Variant("")}}, "vykazPrijmu/prijemPoSkonceni", "1"},
        {"flag false", {{"PrijemPoKonci", Variant(false)}}, "vykazPrijmu/prijemPoSkonceni", "0"},
        {"empty end left out", {{"Vystup", Variant()}}, "vykazPrijmu/zamestnaniDo", std::nullopt},
        {"end date", {}, "vykazPrijmu/zamestnaniDo", "2025-06-30"},
        {"start date", {}, "vykazPrijmu/zamestnaniOd", "2025-03-10"},
        {"empty ICO written empty", {{"ICO", Variant("")}}, "zamestnavatel/ico", ""},
        {"empty birthplace left out",
         {{"MistoNarozeni", Variant("  ")}},
         "zamestnanec/mistoNarozeni",
         std::nullopt},
        {"empty birth surname left out", {}, "zamestnanec/rodnePrijmeni", std::nullopt},
        {"zero income written", {{"Prijmy", Kc("0")}}, "vykazPrijmu/prijmyZuctovane", "0"},
        {"whole income", {}, "vykazPrijmu/prijmyZuctovane", "4000"},
        {"month as its number", {}, "hlavicka/obdobiMesic", "3"},
        {"year", {}, "hlavicka/obdobiRok", "2025"},
        {"employee code kept", {}, "hlavicka/kodOssz", "132"},
        {"birth date", {}, "zamestnanec/datumNarozeni", "2000-03-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        auto radky = PrikladRadky();
        for (const auto& zmena : c.zmeny)
            radky[1].push_back(zmena);
        auto data = VytvorDataSet(PoleHlasDPP(), radky);
        TGenerujPrehledDPP generator;
        generator.FDataSetHlaseni = data.get();
        generator.Generuj();
        EXPECT_EQ(Text(Formular(generator.Dokument(), 2), c.cesta), c.hodnota);
        const auto formulare = testcssz::Prvky(generator.Dokument().DocumentElement(), "formularVpdpp");
        // However the second row was changed, three rows give three forms numbered 1, 2 and 3 in
        // poradoveCislo.
        ASSERT_EQ(formulare.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(formulare[i].Attribute("poradoveCislo"), std::to_string(i + 1));
        // After generating, the data set's cursor is left past its last row.
        EXPECT_TRUE(data->Eof());
    }
}

TEST(UGenerujPrehledDPP, BadRowsAreRefusedWithTheirMessage)
{
    struct Case
    {
        THodnotyRadku zmeny; // on the second example row
        std::string chyba;
    };
    // A missing start date, a missing birth date and a zero date are each refused with a message
    // naming row 2 and the field; a zero date counts the same as no date.
    const Case cases[] = {
        {{{"Nastup", Variant()}}, "Řádek 2: pole \"Nastup\" neobsahuje datum"},
        {{{"DatumNarozeni", Variant()}}, "Řádek 2: pole \"DatumNarozeni\" neobsahuje datum"},
        {{{"DatumNarozeni", Variant::FromDate(0)}}, "Řádek 2: pole \"DatumNarozeni\" neobsahuje datum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        auto radky = PrikladRadky();
        for (const auto& zmena : c.zmeny)
            radky[1].push_back(zmena);
        auto data = VytvorDataSet(PoleHlasDPP(), radky);
        EXPECT_EQ(testcssz::Chyba([&] { Generuj(*data); }), c.chyba);
    }
}

TEST(UGenerujPrehledDPP, EmptyDataSetGivesTheRootAndVendorOnlyAndAMissingFieldSavesNothing)
{
    auto prazdna = VytvorDataSet(PoleHlasDPP(), {});
    TGenerujPrehledDPP generator;
    generator.FDataSetHlaseni = prazdna.get();
    generator.Generuj();
    const auto prvky = generator.Dokument().DocumentElement().ChildElements();
    // With no rows the root holds only its VENDOR element, and no form is written.
    ASSERT_EQ(prvky.size(), 1u);
    EXPECT_EQ(prvky[0].LocalName(), "VENDOR");

    // KodDPP is removed from both the field list and every row, giving a data set without that
    // field; generating from it must throw an Exception.
    std::vector<TPoleDef> pole = PoleHlasDPP();
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "KodDPP"; });
    auto radky = PrikladRadky();
    for (THodnotyRadku& radek : radky)
        std::erase_if(radek, [](const auto& hodnota) { return hodnota.first == "KodDPP"; });
    auto bezPole = VytvorDataSet(pole, radky);
    EXPECT_THROW(Generuj(*bezPole), Exception);
}

TEST(UTiskoveSloupceHlasDPP, ActionCheckBoxesIncomeAfterEndAndSex)
{
    struct Case
    {
        const char* akce;
        bool prijemPo;
        const char* pohlavi;
        const char* krizky; // the five actions then income after end, "." for empty
        const char* nazevPohlavi;
    };
    // Each case sets action, flag and sex on the first row. Each action 1 to 5 marks its own box
    // with X, and action 9 marks none. The sixth box follows the flag. A sex name is given only
    // for exactly Z or M, so " M" and "X" give an empty name.
    const Case cases[] = {
        {"1", false, "Z", "X.....", "žena"}, {"2", false, "M", ".X....", "muž"},
        {"3", true, "M", "..X..X", "muž"},   {"4", false, "", "...X..", ""},
        {"5", false, " M", "....X.", ""},    {"9", true, "X", ".....X", ""},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.akce);
        auto radky = PrikladRadky();
        radky[0].push_back({"Akce", Variant(c.akce)});
        radky[0].push_back({"PrijemPoKonci", Variant(c.prijemPo)});
        radky[0].push_back({"Pohlavi", Variant(c.pohlavi)});
        auto data = testcssz::SeSloupci(*VytvorDataSet(PoleHlasDPP(), radky), TiskoveSloupceHlasDPP, folder);
        std::string krizky;
        for (const char* pole : {"KrizekVykazPrijmu", "KrizekNastupDPP", "KrizekKonecDPP", "KrizekOprava",
                                 "KrizekStorno", "KrizekPrijemPo"}) {
            const std::string hodnota = data->FieldByName(pole)->AsString();
            // An empty box is written as ".", so the six boxes read as one string, such as
            // "..X..X" for action 3 with the flag set.
            krizky += hodnota.empty() ? "." : hodnota;
        }
        EXPECT_EQ(krizky, c.krizky);
        EXPECT_EQ(data->FieldByName("NazevPohlavi")->AsString(), c.nazevPohlavi);
    }
}

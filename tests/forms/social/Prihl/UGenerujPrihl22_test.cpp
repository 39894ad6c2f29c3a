/*
 * Tests TGenerujPrihl22, which reads registration and deregistration rows from a client dataset
 * and builds an XML document, together with the print columns TiskoveSloupcePrihl adds to the same
 * rows. Helpers build the field list and two example rows: a registration and a deregistration.
 * Each test copies those rows, appends changes to one row and builds a fresh dataset from them. A
 * generator needs FDataSetPrihl set before Generuj, after which Dokument holds the result. Checks
 * cover a golden file, the authority schema, single attribute rules, refused input and the
 * checkbox columns.
 */
#include "forms/social/Prihl/UGenerujPrihl22.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/Prihl/UTiskoveSloupcePrihl.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

// Field definitions for the example dataset. The five lists follow the kind of value the rows give
// them: text, whole numbers, dates, flags and the one amount.
std::vector<TPoleDef> PolePrihl()
{
    // The insurance periods "PojOd01".."PojOd12", "PojDo01".."PojDo12" after the other dates.
    static const std::vector<std::string> obdobi = [] {
        std::vector<std::string> nazvy;
        for (const char* zaklad : {"PojOd", "PojDo"})
            for (int i = 1; i <= 12; ++i)
                nazvy.push_back(zaklad + std::string(i < 10 ? "0" : "") + std::to_string(i));
        return nazvy;
    }();
    std::vector<const char*> data{"Datum", "DatumOd", "DenKonce", "Narozen", "DenVstupu", "DuchodOd"};
    for (const std::string& nazev : obdobi)
        data.push_back(nazev.c_str());
    return testcssz::PoleDleTypu(
        {"Okres",    "Akce",      "DuchodTyp", "ZdrPoj",     "NazevSNP",  "NazevMNP",  "KodCiziPoj",
         "Rodne",    "Prijmeni",  "DrivPrij",  "Jmeno",      "Titul",     "RodnePrij", "MistoNar",
         "Pohlavi",  "Obcanstvi", "Ulice",     "CP",         "PSC",       "Obec",      "Posta",
         "Stat",     "UliceCR",   "CPCR",      "PSCCR",      "ObecCR",    "PostaCR",   "UliceKon",
         "CPKon",    "PSCKon",    "ObecKon",   "StatKon",    "PostaKon",  "VarSym",    "ICO",
         "Firma",    "Cinnost",   "MistoVyk",  "CiziNazev",  "CiziUlice", "CiziCP",    "CiziPSC",
         "CiziObec", "CiziStat",  "CiziID",    "DNPodklady", "DruhZamest"},
        {"Poradi", "Odchodne", "Odbytne", "Odstupne671", "Odstupne672", "DuvodKonSP", "DuvodKonPP"}, data,
        {"MalyRozsah", "Odstupne", "OdstupneVypl"}, {"PrumVydelek"});
}

// Values shared by every example person; poradi fills Poradi, which ends up as @sqnr, and akce
// fills Akce.
THodnotyRadku Osoba(int poradi, const char* akce)
{
    return {{"Poradi", Variant(poradi)},
            {"Okres", Variant("132")},
            {"Akce", Variant(akce)},
            {"Datum", Datum(2025, 3, 3)},
            {"VarSym", Variant("1234567890")},
            {"ICO", Variant("04718267")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"ZdrPoj", Variant("111")},
            {"DuchodTyp", Variant("0")},
            {"Obcanstvi", Variant("CZ")},
            {"Stat", Variant("CZ")},
            {"MalyRozsah", Variant(false)},
            {"Odstupne", Variant(false)},
            {"OdstupneVypl", Variant(false)}};
}

// Appends dalsi after the pairs of zaklad. The tests rely on a later pair for the same field
// replacing an earlier one: appending Akce "00" to the second row makes act empty, although Osoba
// gave it "2".
THodnotyRadku S(THodnotyRadku zaklad, const THodnotyRadku& dalsi)
{
    zaklad.insert(zaklad.end(), dalsi.begin(), dalsi.end());
    return zaklad;
}

// A registration with a contact address and a pension, and a deregistration with the data for the
// unemployment benefit.
std::vector<THodnotyRadku> PrikladRadky()
{
    // On the second row, insurance period 1 has both dates, period 2 only an end and period 3 only
    // a start; its average earning is the amount 38250.
    return {S(Osoba(1, "01"), {{"Rodne", Variant("9053151239")},
                               {"Prijmeni", Variant("Černá")},
                               {"DrivPrij", Variant("Malá")},
                               {"Jmeno", Variant("Alena")},
                               {"Titul", Variant("Mgr.")},
                               {"Narozen", Datum(1990, 3, 15)},
                               {"RodnePrij", Variant("Malá")},
                               {"MistoNar", Variant("Brno")},
                               {"Pohlavi", Variant("Z")},
                               {"Ulice", Variant("Lidická")},
                               {"CP", Variant("12")},
                               {"PSC", Variant("60200")},
                               {"Obec", Variant("Brno")},
                               {"Posta", Variant("Brno")},
                               {"UliceKon", Variant("Husova")},
                               {"CPKon", Variant("5")},
                               {"PSCKon", Variant("01001")},
                               {"ObecKon", Variant("Žilina")},
                               {"StatKon", Variant("SK")},
                               {"PostaKon", Variant("Žilin")},
                               {"DenVstupu", Datum(2025, 3, 1)},
                               {"Cinnost", Variant("1")},
                               {"MistoVyk", Variant("CZ")},
                               {"MalyRozsah", Variant(true)},
                               {"DuchodTyp", Variant("S")},
                               {"DuchodOd", Datum(2021, 6, 1)},
                               {"NazevSNP", Variant("Úřad práce Brno")}}),
            S(Osoba(2, "2"), {{"Rodne", Variant("7504051236")}, {"Prijmeni", Variant("Novák")},
                              {"Jmeno", Variant("Jan")},        {"Narozen", Datum(1975, 4, 5)},
                              {"RodnePrij", Variant("Novák")},  {"MistoNar", Variant("Praha")},
                              {"Pohlavi", Variant("M")},        {"CP", Variant("45")},
                              {"PSC", Variant("66401")},        {"Obec", Variant("Bílovice nad Svitavou")},
                              {"Posta", Variant("Brno")},       {"DenVstupu", Datum(2019, 9, 1)},
                              {"DenKonce", Datum(2025, 3, 31)}, {"Cinnost", Variant("1")},
                              {"MistoVyk", Variant("CZ")},      {"DNPodklady", Variant("1")},
                              {"DruhZamest", Variant("1")},     {"PojOd01", Datum(2019, 9, 1)},
                              {"PojDo01", Datum(2023, 12, 31)}, {"PojOd03", Datum(2024, 2, 1)},
                              {"PojDo02", Datum(2024, 1, 15)},  {"Odstupne", Variant(true)},
                              {"Odchodne", Variant(3)},         {"OdstupneVypl", Variant(true)},
                              {"PrumVydelek", Kc("38250")},     {"DuvodKonPP", Variant(52)}})};
}

// Builds a fresh dataset on each call, so a test that moves the cursor or changes rows leaves the
// others untouched.
std::unique_ptr<TClientDataSet> Priklad()
{
    return VytvorDataSet(PolePrihl(), PrikladRadky());
}

// Runs one generation and serializes the document. FDataSetPrihl must be set before Generuj.
// nastaveni goes to the generator; the decimal separator test varies it.
std::string Xml(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujPrihl22 generator(nastaveni);
    generator.FDataSetPrihl = &data;
    generator.Generuj();
    return generator.Dokument().SaveToString();
}

const std::string NamespaceONZ = NamespaceCSSZ("/ONZ2022");

} // namespace

TEST(UGenerujPrihl22, ExampleMatchesItsGoldenDocumentAndTheAuthoritySchema)
{
    auto data = Priklad();
    const std::string xml = Xml(*data);
    // An empty result means the document matches the stored golden file.
    EXPECT_EQ(CompareWithGolden(xml, "forms/social/Prihl-priklad.xml"), "");
    const TXmlSchema xsd(Schema("ONZ2022_20230616.xsd"), NamespaceONZ);
    const auto chyba = xsd.Validate(xml);
    // The streamed message is evaluated only when the expectation fails, that is, only when chyba
    // holds a value.
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;
    // Generation leaves the cursor past the last row.
    EXPECT_TRUE(data->Eof());
}

TEST(UGenerujPrihl22, ExamplePacketHoldsTheExampleRows)
{
    auto definice = Priklad();
    // Compares the stored example packet with the rows built here, so PrikladRadky and that packet
    // have to agree.
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("Prihl") + "Prihl.cds", *definice);
}

TEST(UGenerujPrihl22, AmountsDoNotDependOnTheDecimalSeparator)
{
    auto radky = PrikladRadky();
    // Replaces the second row's 38250 with an amount that has a fraction.
    radky[1].push_back({"PrumVydelek", Kc("25431.5")});
    auto data = VytvorDataSet(PolePrihl(), radky);
    // Both separators must give identical text, and the amount is written with a dot whatever the
    // settings say.
    const std::string sCarkou = Xml(*data, testcssz::SOddelovacem(','));
    EXPECT_EQ(sCarkou, Xml(*data, testcssz::SOddelovacem('.')));
    EXPECT_NE(sCarkou.find("avgmonear=\"25431.5\""), std::string::npos);
}

TEST(UGenerujPrihl22, ValuesFollowTheirRules)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny; // on the second example row
        const char* cesta;   // below the second "employee"
        std::optional<std::string> hodnota;
    };
    // An empty zmeny checks the second example row as it stands. std::nullopt means the attribute,
    // or for a path without '@' the element, must be absent.
    const Case cases[] = {
        {"action without its padding zero", {{"Akce", Variant("02")}}, "@act", "2"},
        {"action 00 written empty", {{"Akce", Variant("00")}}, "@act", ""},
        {"no start date: no fro", {}, "@fro", std::nullopt},
        {"start date", {{"DatumOd", Datum(2025, 3, 1)}}, "@fro", "2025-03-01"},
        {"pension type 0: no pension", {}, "pens", std::nullopt},
        {"empty pension type: no pension", {{"DuchodTyp", Variant(" ")}}, "pens", std::nullopt},
        {"pension", {{"DuchodTyp", Variant("S")}, {"DuchodOd", Datum(2020, 1, 1)}}, "pens@tak", "2020-01-01"},
        {"house number abroad of blanks: no block",
         {{"CPCR", Variant("  ")}, {"UliceCR", Variant("Lidická")}},
         "client/fdr",
         std::nullopt},
        {"house number abroad",
         {{"CPCR", Variant("7")}, {"UliceCR", Variant("Lidická")}},
         "client/fdr@str",
         "Lidická"},
        {"contact house number of blanks: no block", {{"CPKon", Variant(" ")}}, "client/cdr", std::nullopt},
        {"no street: no attribute", {}, "client/adr@str", std::nullopt},
        {"employer's number keeps its zero", {}, "comp@id", "04718267"},
        {"no end: no benefit data", {{"DenKonce", Variant()}}, "unemplcomp", std::nullopt},
        {"no end: no end on the job", {{"DenKonce", Variant()}}, "job@to", std::nullopt},
        {"end on the job", {}, "job@to", "2025-03-31"},
        {"zero average earning written", {{"PrumVydelek", Kc("0")}}, "unemplcomp@avgmonear", "0"},
        {"reason with its leading blank", {{"DNPodklady", Variant(" 1")}}, "unemplcomp@rsn", " 1"},
        {"reason of blanks left out", {{"DNPodklady", Variant("  ")}}, "unemplcomp@rsn", std::nullopt},
        {"severance pay belongs", {}, "unemplcomp@belong", "A"},
        {"departure pay", {}, "unemplcomp@mltincomeA", "3"},
        {"no departure pay at 0", {{"Odchodne", Variant(0)}}, "unemplcomp@mltincomeA", std::nullopt},
        {"no departure pay when negative",
         {{"Odchodne", Variant(-2)}},
         "unemplcomp@mltincomeA",
         std::nullopt},
        {"reason for ending the employment", {}, "unemplcomp@rsnterempl", "52"},
        {"no reason for ending the relation at 0", {}, "unemplcomp@rsnterrel", std::nullopt},
        {"first insurance period", {}, "unemplcomp/pensionperiod@fro", "2019-09-01"},
        {"small scale", {{"MalyRozsah", Variant(true)}}, "job@sme", "A"},
        {"sequence from the field", {}, "@sqnr", "2"},
        {"sex as it stands", {{"Pohlavi", Variant("M ")}}, "client/stat@mal", "M "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        auto radky = PrikladRadky();
        // The changes go after the row's own values and so replace them; e.g. Odchodne -2 replaces
        // 3, and mltincomeA disappears.
        radky[1].insert(radky[1].end(), c.zmeny.begin(), c.zmeny.end());
        auto data = VytvorDataSet(PolePrihl(), radky);
        // Built without format settings, unlike in Xml().
        TGenerujPrihl22 generator;
        generator.FDataSetPrihl = data.get();
        generator.Generuj();
        const auto zamestnanci = testcssz::Prvky(generator.Dokument().DocumentElement(), "employee");
        // Two example rows give two employee elements; index 1 is the row that was changed.
        ASSERT_EQ(zamestnanci.size(), 2u);
        EXPECT_EQ(testcssz::Atribut(zamestnanci[1], c.cesta), c.hodnota);
    }
}

TEST(UGenerujPrihl22, InsurancePeriodsSkipThoseWithoutAStartAndOpenOnesHaveNoEnd)
{
    auto radky = PrikladRadky();
    // Clearing PojDo03 leaves period 3 open. Period 2 has an end of 2024-01-15 but no start, so
    // only periods 1 and 3 should remain.
    radky[1].push_back({"PojDo03", Variant()});
    auto data = VytvorDataSet(PolePrihl(), radky);
    TGenerujPrihl22 generator;
    generator.FDataSetPrihl = data.get();
    generator.Generuj();
    const TXmlNode unemplcomp =
        testcssz::Prvky(generator.Dokument().DocumentElement(), "employee")[1].FindChild("unemplcomp");
    const auto obdobi = testcssz::Prvky(unemplcomp, "pensionperiod");
    ASSERT_EQ(obdobi.size(), 2u);
    // Period 1 runs from 2019-09-01 to 2023-12-31; period 3 starts on 2024-02-01 and has no "to".
    EXPECT_EQ(obdobi[0].Attribute("to"), "2023-12-31");
    EXPECT_EQ(obdobi[1].Attribute("fro"), "2024-02-01");
    EXPECT_FALSE(obdobi[1].HasAttribute("to"));
    const TXmlSchema xsd(Schema("ONZ2022_20230616.xsd"), NamespaceONZ);
    // An open period without "to" still passes the schema.
    EXPECT_FALSE(xsd.Validate(generator.Dokument().SaveToString()).has_value());
}

TEST(UGenerujPrihl22, WhatTheSchemaRefusesIsRefusedNamingRowAndFieldAndAMissingFieldSavesNothing)
{
    // The schema requires an employee and these dates; without them the save stops before any file.
    struct Case
    {
        THodnotyRadku zmeny; // on the second example row
        std::string chyba;
    };
    // The message names the row, counted from 1, and the field. A zero date from
    // Variant::FromDate(0) is refused like a missing one, and with pension type "S" a missing
    // DuchodOd is refused.
    const Case cases[] = {
        {{{"Datum", Variant()}}, "Řádek 2: pole \"Datum\" neobsahuje datum"},
        {{{"Narozen", Variant::FromDate(0)}}, "Řádek 2: pole \"Narozen\" neobsahuje datum"},
        {{{"DenVstupu", Variant()}}, "Řádek 2: pole \"DenVstupu\" neobsahuje datum"},
        {{{"DuchodTyp", Variant("S")}, {"DuchodOd", Variant()}},
         "Řádek 2: pole \"DuchodOd\" neobsahuje datum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        auto radky = PrikladRadky();
        radky[1].insert(radky[1].end(), c.zmeny.begin(), c.zmeny.end());
        auto data = VytvorDataSet(PolePrihl(), radky);
        EXPECT_EQ(testcssz::Chyba([&] { Xml(*data); }), c.chyba);
    }
    TTempFolder folder;
    // Saving the empty dataset and reopening it as a packet gives it a file name, which the
    // message for a dataset without rows quotes.
    VytvorDataSet(PolePrihl(), {})->SaveToFile(folder.File("Prihl.cds"));
    auto prazdna = testcssz::OtevriPaket(folder.File("Prihl.cds"));
    EXPECT_EQ(testcssz::Chyba([&] { Xml(*prazdna); }),
              "Soubor " + folder.File("Prihl.cds") + " neobsahuje žádný řádek");

    std::vector<TPoleDef> pole = PolePrihl();
    // The remaining row is otherwise valid. Without MistoVyk, generation ends in EDatabaseError
    // rather than in a row and field message.
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "MistoVyk"; });
    auto bezPole = VytvorDataSet(pole, {});
    PridejRadek(*bezPole, {{"Akce", Variant("1")},
                           {"Datum", Datum(2025, 3, 1)},
                           {"Narozen", Datum(1990, 3, 15)},
                           {"DenVstupu", Datum(2025, 3, 1)}});
    EXPECT_THROW(Xml(*bezPole), EDatabaseError);
}

TEST(UTiskoveSloupcePrihl, ActionAndCheckBoxes)
{
    struct Case
    {
        const char* akce;
        bool malyRozsah, odstupne, vyplaceno;
        const char* uprAkce;
        const char* krizky; // the six columns in order, "." for empty
    };
    // Each flag fills a pair of columns, with X under Je when set and under Neni when not: true,
    // false, true gives "X.", ".X", "X.", that is "X..XX.".
    const Case cases[] = {
        {"01", true, false, true, "1", "X..XX."},
        {"2", false, true, false, "2", ".XX..X"},
        {"00", false, false, false, "", ".X.X.X"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.akce);
        auto radky = PrikladRadky();
        // Appended to the first row, these replace its Akce "01" and MalyRozsah true from
        // PrikladRadky.
        radky[0].push_back({"Akce", Variant(c.akce)});
        radky[0].push_back({"MalyRozsah", Variant(c.malyRozsah)});
        radky[0].push_back({"Odstupne", Variant(c.odstupne)});
        radky[0].push_back({"OdstupneVypl", Variant(c.vyplaceno)});
        auto data = testcssz::SeSloupci(*VytvorDataSet(PolePrihl(), radky), TiskoveSloupcePrihl, folder);
        std::string krizky;
        for (const char* pole : {"KrizekJeMalyRozsah", "KrizekNeniMalyRozsah", "KrizekJeOdstupne",
                                 "KrizekNeniOdstupne", "KrizekJeVyplaceno", "KrizekNeniVyplaceno"}) {
            const std::string hodnota = data->FieldByName(pole)->AsString();
            // An empty column shows as "." so each case reads as a six-character pattern.
            krizky += hodnota.empty() ? "." : hodnota;
        }
        EXPECT_EQ(krizky, c.krizky);
        // UprAkce drops the padding zero and turns "00" into an empty string, as @act does in the
        // XML.
        EXPECT_EQ(data->FieldByName("UprAkce")->AsString(), c.uprAkce);
    }
}

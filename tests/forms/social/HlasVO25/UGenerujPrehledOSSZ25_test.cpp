/*
 * Checks the generator of the 2025 monthly social-insurance statement. Its XML is compared with a
 * golden document, validated against the authority's schema, compared under both decimal profiles
 * and read path by path; the test also checks the messages for refused values and the
 * bank-connection print column. Each test builds two in-memory data sets, the one-row statement
 * and the discount rows, and hands them to TGenerujPrehledOSSZ25 through FDataSetOSSZ and
 * FDataSetSlevySP before Generuj. Variants are made by appending changed pairs after the example's
 * own values.
 */
#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/HlasVO25/UTiskoveSloupceHlasVO25.h"
#include "frame/UValidaceXML.h"
#include "platform/core/types/Exception.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

using testcssz::Text;

// Target namespace passed with PVPOJ25.xsd when the saved file is validated.
const char* const NamespacePVPOJ = "http://schemas.cssz.cz/POJ/PVPOJ2025";

// Fields of the statement data set. Amounts are currency fields and the bank code is text, so
// "0800" keeps its leading zero in the output.
std::vector<TPoleDef> PoleHlasVO()
{
    using enum TFieldType;
    return {{"KodOSSZ", ftString, 3},
            {"OSSZ", ftString, 40},
            {"Mesic", ftInteger},
            {"Rok", ftInteger},
            {"VarSym", ftString, 10},
            {"ICO", ftString, 10},
            {"Firma", ftString, 100},
            {"Ulice", ftString, 38},
            {"CisDomu", ftString, 10},
            {"Obec", ftString, 48},
            {"PSC", ftString, 10},
            {"Stat", ftString, 2},
            {"ZakladSocA", ftCurrency},
            {"SocPojPodA", ftCurrency},
            {"ZakladSocB", ftCurrency},
            {"SocPojPodB", ftCurrency},
            {"ZakladSocC", ftCurrency},
            {"SocPojPodC", ftCurrency},
            {"SocPojPodCelk", ftCurrency},
            {"SocPoj", ftCurrency},
            {"SocPojCelk", ftCurrency},
            {"ZaklSocSlevaFir", ftCurrency},
            {"SocPojSlevaFir", ftCurrency},
            {"PocetSlevaZam", ftInteger},
            {"ZaklSocSlevaZam", ftCurrency},
            {"SocPojSlevaZam", ftCurrency},
            {"RozdilPojist", ftCurrency},
            {"BankUcet", ftString, 20},
            {"KBanky", ftString, 4},
            {"SestJmeno", ftString, 20},
            {"SestPrijmeni", ftString, 36},
            {"SestTelefon", ftString, 14},
            {"SestEmail", ftString, 60},
            {"DenVyplneni", ftDate}};
}

// Fields of the discount data set, one row per employee. PracDoba is currency so hours can carry
// decimals; the generator accepts at most two places, as the tests below check.
std::vector<TPoleDef> PoleSlevySP()
{
    using enum TFieldType;
    return {{"Jmeno", ftString, 20},      {"Prijmeni", ftString, 36}, {"DatumNarozeni", ftDate},
            {"RodneCislo", ftString, 10}, {"ZakladSoc", ftCurrency},  {"DuvodSlevy", ftString, 1},
            {"PracDoba", ftCurrency}};
}

// The example of examples/HlasVO25/: March 2025 with discounts for two employees and a third without base.
THodnotyRadku PrikladPrehled()
{
    // Amounts are whole crowns unless a test changes them. The account carries surrounding spaces
    // that both the XML and the print column drop.
    return {{"KodOSSZ", Variant("132")},
            {"OSSZ", Variant("OSSZ Brno-venkov")},
            {"Mesic", Variant(3)},
            {"Rok", Variant(2025)},
            {"VarSym", Variant("1234567890")},
            {"ICO", Variant("04512345")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"Ulice", Variant("Lipová")},
            {"CisDomu", Variant("12/3a")},
            {"Obec", Variant("Kuřim")},
            {"PSC", Variant("66434")},
            {"Stat", Variant("CZ")},
            {"ZakladSocA", Kc("250000")},
            {"SocPojPodA", Kc("62000")},
            {"ZakladSocB", Kc("0")},
            {"SocPojPodB", Kc("0")},
            {"ZakladSocC", Kc("0")},
            {"SocPojPodC", Kc("0")},
            {"SocPojPodCelk", Kc("62000")},
            {"SocPoj", Kc("17750")},
            {"SocPojCelk", Kc("79750")},
            {"ZaklSocSlevaFir", Kc("60000")},
            {"SocPojSlevaFir", Kc("3000")},
            {"PocetSlevaZam", Variant(2)},
            {"ZaklSocSlevaZam", Kc("60000")},
            {"SocPojSlevaZam", Kc("3000")},
            {"RozdilPojist", Kc("73750")},
            {"BankUcet", Variant(" 123456789 ")},
            {"KBanky", Variant("0800")},
            {"SestJmeno", Variant("Eva")},
            {"SestPrijmeni", Variant("Malá")},
            {"SestTelefon", Variant("541000111")},
            {"SestEmail", Variant("mzdy@dub.cz")},
            {"DenVyplneni", Datum(2025, 4, 15)}};
}

// Three employees in this order: Jana with a base and lower-case reason "s", Petr with base 0, and
// Marie with a base and 20.5 hours. Petr is the one left out of the list, so two rows have a base.
std::vector<THodnotyRadku> PrikladSlevy()
{
    return {{{"Jmeno", Variant("Jana")},
             {"Prijmeni", Variant("Novotná")},
             {"DatumNarozeni", Datum(1960, 5, 1)},
             {"RodneCislo", Variant("6055011237")},
             {"ZakladSoc", Kc("35000")},
             {"DuvodSlevy", Variant("s")},
             {"PracDoba", Kc("0")}},
            {{"Jmeno", Variant("Petr")},
             {"Prijmeni", Variant("Svoboda")},
             {"DatumNarozeni", Datum(1958, 2, 3)},
             {"RodneCislo", Variant("5802031235")},
             {"ZakladSoc", Kc("0")},
             {"DuvodSlevy", Variant("S")},
             {"PracDoba", Kc("0")}},
            {{"Jmeno", Variant("Marie")},
             {"Prijmeni", Variant("Dvořáková")},
             {"DatumNarozeni", Datum(1990, 8, 20)},
             {"RodneCislo", Variant("9058201240")},
             {"ZakladSoc", Kc("25000")},
             {"DuvodSlevy", Variant("K")},
             {"PracDoba", Kc("20.5")}}};
}

// Owns both data sets, so they outlive the generator that reads them through raw pointers.
struct TData
{
    std::unique_ptr<TClientDataSet> HlasVO, SlevySP;
};

// Builds the example statement with the changes appended as its only row, plus the given discount
// rows, which default to the example's.
TData Data(const THodnotyRadku& zmeny = {}, std::vector<THodnotyRadku> slevy = PrikladSlevy())
{
    THodnotyRadku prehled = PrikladPrehled();
    prehled.insert(prehled.end(), zmeny.begin(), zmeny.end());
    return {VytvorDataSet(PoleHlasVO(), {prehled}), VytvorDataSet(PoleSlevySP(), slevy)};
}

// Generates with the given format settings, then parses the saved text into a new document, so
// tests read the paths of the text that would actually be saved.
TXmlDocument Generuj(const TData& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujPrehledOSSZ25 generator(nastaveni);
    generator.FDataSetOSSZ = data.HlasVO.get();
    generator.FDataSetSlevySP = data.SlevySP.get();
    generator.Generuj();
    TXmlDocument dokument;
    dokument.LoadFromString(generator.Dokument().SaveToString());
    return dokument;
}

// Returns the message the generation throws.
std::string Chyba(const TData& data)
{
    return testcssz::Chyba([&] { Generuj(data); });
}

// Saves the document through Uloz into a temporary folder and validates that file against the
// schema; an empty string means it passed.
std::string ChybaSchematu(const TData& data)
{
    TTempFolder folder;
    TGenerujPrehledOSSZ25 generator;
    generator.FDataSetOSSZ = data.HlasVO.get();
    generator.FDataSetSlevySP = data.SlevySP.get();
    generator.Generuj();
    generator.Uloz(folder.File("HlasVO25.xml"));
    std::string chyba;
    ZvalidujXML(folder.File("HlasVO25.xml"), Schema("PVPOJ25.xsd"), NamespacePVPOJ, chyba);
    return chyba;
}

} // namespace

TEST(UGenerujPrehledOSSZ25, ExampleMatchesItsGoldenDocument)
{
    EXPECT_EQ(CompareWithGolden(Generuj(Data()).SaveToString(), "forms/social/HlasVO25-priklad.xml"), "");
}

// The packets under examples/HlasVO25/ must hold the same rows that Data() builds, keeping the
// example files and these tests in step.
TEST(UGenerujPrehledOSSZ25, ExamplePacketsHoldTheExample)
{
    TData definice = Data();
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("HlasVO25") + "HlasVO.cds", *definice.HlasVO);
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("HlasVO25") + "SlevySP.cds", *definice.SlevySP);
}

TEST(UGenerujPrehledOSSZ25, ExampleAndItsVariantsAreValidAgainstTheAuthoritySchema)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny;
        std::vector<THodnotyRadku> slevy;
    };
    // ZakladSoc set to 0 on every row leaves no employee who qualifies, the case where the list is
    // left out.
    std::vector<THodnotyRadku> bezZakladu = PrikladSlevy();
    for (THodnotyRadku& radek : bezZakladu)
        radek.push_back({"ZakladSoc", Kc("0")});
    // Two decimal places of hours are the most the generator accepts; three are refused further
    // down.
    std::vector<THodnotyRadku> dveDesetinyHodin = PrikladSlevy();
    dveDesetinyHodin[2].push_back({"PracDoba", Kc("20.25")});
    // Each variant must still give a document the schema accepts, including one without discounts,
    // one whose bank code 0000 drops the payment details and one with no listed employee.
    const Case cases[] = {
        {"hours with two decimals", {}, dveDesetinyHodin},
        {"example", {}, PrikladSlevy()},
        {"no discounts", {{"SocPojSlevaFir", Kc("0")}, {"SocPojSlevaZam", Kc("0")}}, {}},
        {"bank code 0000", {{"KBanky", Variant("0000")}}, PrikladSlevy()},
        {"no qualifying discount row", {}, bezZakladu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        EXPECT_EQ(ChybaSchematu(Data(c.zmeny, c.slevy)), "");
    }
}

TEST(UGenerujPrehledOSSZ25, SameDocumentUnderPointAndCommaProfiles)
{
    const std::string sCarkou = Generuj(Data(), testcssz::SOddelovacem(',')).SaveToString();
    EXPECT_EQ(sCarkou, Generuj(Data(), testcssz::SOddelovacem('.')).SaveToString());
    // The hours 20.5 are written with a point under both profiles.
    EXPECT_NE(sCarkou.find("<kratsiPracovniDoba>20.5</kratsiPracovniDoba>"), std::string::npos);
}

TEST(UGenerujPrehledOSSZ25, BlocksAndValuesFollowTheirRules)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny;
        std::vector<THodnotyRadku> slevy;
        const char* cesta; // below "prehled"
        std::optional<std::string> hodnota;
    };
    std::vector<THodnotyRadku> bezZakladu = PrikladSlevy();
    for (THodnotyRadku& radek : bezZakladu)
        radek.push_back({"ZakladSoc", Kc("0")});
    // Both discounts zero, the case where their blocks are not written.
    const THodnotyRadku bezSlev = {{"SocPojSlevaFir", Kc("0")}, {"SocPojSlevaZam", Kc("0")}};
    // A lower-case Czech reason, to check that it is upper-cased like an ASCII one.
    std::vector<THodnotyRadku> duvodCesky = PrikladSlevy();
    duvodCesky[0].push_back({"DuvodSlevy", Variant("č")});
    // The employer block's pocetZamestnancu counts discount rows with a non-zero base, 2 in the
    // example; the employees' block copies PocetSlevaZam as given. Zero discounts drop both
    // discount blocks but keep the employee list. Bank code 0000 or blank drops the payment
    // details; otherwise the trimmed account and the code are joined with "/". Base B is left out
    // at 0, while base A and the total are written at 0. The payment may be negative, and the
    // reason is upper-cased.
    const Case cases[] = {
        {"employer discount counts rows with a base",
         {},
         PrikladSlevy(),
         "slevaZamestnavatele/pocetZamestnancu",
         "2"},
        {"no rows with a base", {}, bezZakladu, "slevaZamestnavatele/pocetZamestnancu", "0"},
        {"no rows", {}, {}, "slevaZamestnavatele/pocetZamestnancu", "0"},
        {"no qualifying row: no list", {}, bezZakladu, "slevaZamestnanci", std::nullopt},
        {"no discounts: no employer block", bezSlev, PrikladSlevy(), "slevaZamestnavatele", std::nullopt},
        {"no discounts: no employees' block", bezSlev, PrikladSlevy(), "slevyZamestnancu", std::nullopt},
        {"list without the discounts", bezSlev, PrikladSlevy(), "slevaZamestnanci/zamestnanec/jmeno", "Jana"},
        {"employees' count as given", {}, PrikladSlevy(), "slevyZamestnancu/pocetZamestnancu", "2"},
        {"bank code 0000", {{"KBanky", Variant("0000")}}, PrikladSlevy(), "platebniUdaje", std::nullopt},
        {"bank code blank", {{"KBanky", Variant("  ")}}, PrikladSlevy(), "platebniUdaje", std::nullopt},
        {"account", {}, PrikladSlevy(), "platebniUdaje/bankaCisloUctu", "123456789/0800"},
        {"B left out at 0", {}, PrikladSlevy(), "pojistne/zakladZamestnavateleB", std::nullopt},
        {"B written", {{"ZakladSocB", Kc("1000")}}, PrikladSlevy(), "pojistne/zakladZamestnavateleB", "1000"},
        {"A written at 0", {{"ZakladSocA", Kc("0")}}, PrikladSlevy(), "pojistne/zakladZamestnavateleA", "0"},
        {"total written at 0", {{"SocPojCelk", Kc("0")}}, PrikladSlevy(), "pojistne/pojistneCelkem", "0"},
        {"payment may be negative", {{"RozdilPojist", Kc("-150")}}, PrikladSlevy(), "pojistneUhrada", "-150"},
        {"payment", {}, PrikladSlevy(), "pojistneUhrada", "73750"},
        {"month as its number", {}, PrikladSlevy(), "obdobi/mesic", "3"},
        {"filled on", {}, PrikladSlevy(), "datumVyplneni", "2025-04-15"},
        {"empty ICO left out", {{"ICO", Variant("")}}, PrikladSlevy(), "zamestnavatel/IC", std::nullopt},
        {"house number", {}, PrikladSlevy(), "zamestnavatel/adresa/cisloDomu", "12/3a"},
        {"reason in upper case", {}, PrikladSlevy(), "slevaZamestnanci/zamestnanec/duvodSlevy", "S"},
        {"reason in upper case also when Czech",
         {},
         duvodCesky,
         "slevaZamestnanci/zamestnanec/duvodSlevy",
         "Č"},
        {"birth date", {}, PrikladSlevy(), "slevaZamestnanci/zamestnanec/datumNarozeni", "1960-05-01"},
        {"empty clerk's name left out",
         {{"SestJmeno", Variant(" ")}},
         PrikladSlevy(),
         "pracovnik/jmeno",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        const TXmlDocument dokument = Generuj(Data(c.zmeny, c.slevy));
        EXPECT_EQ(Text(dokument.DocumentElement().FindChild("prehled"), c.cesta), c.hodnota);
    }
    // Only rows with a base are listed, in data-set order.
    const TXmlDocument dokument = Generuj(Data());
    std::vector<std::string> jmena;
    for (TXmlNode z : testcssz::Prvky(
             dokument.DocumentElement().FindChild("prehled").FindChild("slevaZamestnanci"), "zamestnanec"))
        jmena.push_back(*Text(z, "prijmeni"));
    EXPECT_EQ(jmena, (std::vector<std::string>{"Novotná", "Dvořáková"}));
}

TEST(UGenerujPrehledOSSZ25, StatementIsReadFromTheFirstRowWhereverTheCursorStands)
{
    THodnotyRadku druhy = PrikladPrehled();
    druhy.push_back({"Mesic", Variant(4)});
    TData data{VytvorDataSet(PoleHlasVO(), {PrikladPrehled(), druhy}),
               VytvorDataSet(PoleSlevySP(), PrikladSlevy())};
    // The second row has month 4 and the cursor stands on it, yet month 3 is written, so the
    // statement is read from the first row.
    data.HlasVO->Last();
    EXPECT_EQ(Text(Generuj(data).DocumentElement(), "prehled/obdobi/mesic"), "3");
}

TEST(UGenerujPrehledOSSZ25, BadValuesAreRefusedWithTheirMessage)
{
    struct Case
    {
        THodnotyRadku zmeny;
        std::vector<THodnotyRadku> slevy;
        std::string chyba;
    };
    std::vector<THodnotyRadku> bezDataNarozeni = PrikladSlevy();
    bezDataNarozeni[2].push_back({"DatumNarozeni", Variant()});
    std::vector<THodnotyRadku> zlomekZakladu = PrikladSlevy();
    zlomekZakladu[2].push_back({"ZakladSoc", Kc("100.5")});
    std::vector<THodnotyRadku> triDesetinyHodin = PrikladSlevy();
    triDesetinyHodin[2].push_back({"PracDoba", Kc("20.125")});
    // Row numbers count from 1 within the data set that holds the value, so Marie is row 3 and the
    // statement is row 1. Amounts in messages use a decimal comma and a thin space U+2009 between
    // thousands: 1234.5 appears as "1 234,5". SocPoj is refused for any negative amount, while
    // RozdilPojist accepts -150 and refuses -0.5 only as not whole crowns.
    const Case cases[] = {
        {{{"DenVyplneni", Variant()}}, PrikladSlevy(), "Řádek 1: pole \"DenVyplneni\" neobsahuje datum"},
        {{}, bezDataNarozeni, "Řádek 3: pole \"DatumNarozeni\" neobsahuje datum"},
        {{}, zlomekZakladu, "Řádek 3: pole \"ZakladSoc\" neobsahuje celé koruny: 100,5"},
        {{}, triDesetinyHodin, "Řádek 3: pole \"PracDoba\" má víc než dvě desetinná místa: 20,125"},
        {{{"ZakladSocA", Kc("1234.5")}},
         PrikladSlevy(),
         "Řádek 1: pole \"ZakladSocA\" neobsahuje celé koruny: 1\u2009234,5"},
        {{{"SocPoj", Kc("-1")}}, PrikladSlevy(), "Řádek 1: pole \"SocPoj\" obsahuje zápornou částku: -1"},
        {{{"SocPoj", Kc("-1.5")}}, PrikladSlevy(), "Řádek 1: pole \"SocPoj\" obsahuje zápornou částku: -1,5"},
        {{{"RozdilPojist", Kc("-0.5")}},
         PrikladSlevy(),
         "Řádek 1: pole \"RozdilPojist\" neobsahuje celé koruny: -0,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        EXPECT_EQ(Chyba(Data(c.zmeny, c.slevy)), c.chyba);
    }

    // An empty statement packet is saved and reopened from its file, and the expected message
    // names that file.
    TTempFolder folder;
    VytvorDataSet(PoleHlasVO(), {})->SaveToFile(folder.File("HlasVO.cds"));
    TData prazdna{testcssz::OtevriPaket(folder.File("HlasVO.cds")), VytvorDataSet(PoleSlevySP(), {})};
    EXPECT_EQ(Chyba(prazdna), "Soubor " + folder.File("HlasVO.cds") + " neobsahuje žádný řádek");
}

TEST(UTiskoveSloupceHlasVO25, BankConnectionOfTrimmedAccountAndCode)
{
    TTempFolder folder;
    THodnotyRadku prehled = PrikladPrehled();
    auto data = testcssz::SeSloupci(*VytvorDataSet(PoleHlasVO(), {prehled}), TiskoveSloupceHlasVO25, folder);
    // The print column joins the trimmed account and code with " / ", with spaces around the
    // slash, unlike the XML's "123456789/0800".
    EXPECT_EQ(data->FieldByName("BankSpojeni")->AsString(), "123456789 / 0800");
}

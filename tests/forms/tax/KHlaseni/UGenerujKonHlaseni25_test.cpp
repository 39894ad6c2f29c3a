/*
 * Tests the control statement generator on data sets built in memory. Data builds the company,
 * header and row packets, and Generuj hands them to a generator subclass that owns them and then
 * runs generation. Dokument, Vety and NazvyVet parse the written text back into sentences and
 * their attributes. Odmitnuti runs the same path but returns only a refusal's message. The cases
 * cover the example against its golden file and schema, each section's sentence, the A5/B3 sums
 * and section C totals, section and code checks, tax ID handling, amount limits, long document
 * labels, an empty statement, the statement type and refusals.
 */
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"

#include "forms/tax/KHlaseni/DataKHlaseni.h"
#include "forms/tax/PaketyPrikladu.h"
#include "forms/tax/VetyPisemnosti.h"
#include "frame/UValidaceXML.h"
#include "frame/UZaznamPuvodu.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using testdph::TAtributy;
using testdph::THodnoty;

// Owns the three packets that the generator reads through raw pointers.
struct TDataKHl
{
    std::unique_ptr<TClientDataSet> UdFirmy, HlavaDPH, Radky;
};

// The company row is always the example company. The header defaults to the example's monthly
// header for March 2025.
TDataKHl Data(const std::vector<THodnoty>& radky, const THodnoty& hlava = testdph::PrikladHlavaKHl())
{
    return {testdph::VytvorDataSet(testdph::PoleUdFirmy(), {testdph::PrikladUdFirmy()}),
            testdph::VytvorDataSet(testdph::PoleHlavaKHl(), {hlava}),
            testdph::VytvorDataSet(testdph::PoleRadkyKHl(), radky)};
}

// The generator with its data sets, which it reads again when the statement is written.
struct TGeneratorSDaty : TGenerujKonHlaseni25
{
    TDataKHl FData;
};

void Generuj(TGeneratorSDaty& generator, TDataKHl data)
{
    // The pointers are taken from FData after the move. They therefore point at sets owned by the
    // generator object, which live as long as it does and remain available to Xml() and Uloz()
    // later.
    generator.FData = std::move(data);
    generator.FDataSetUdFirmy = generator.FData.UdFirmy.get();
    generator.FDataSetHlavaDPH = generator.FData.HlavaDPH.get();
    generator.FDataSetRadkyHlaseni = generator.FData.Radky.get();
    // May throw. The data sets stay in FData either way.
    generator.Generuj();
}

// The statement as it is written, parsed back.
TXmlDocument Dokument(const TGenerujKonHlaseni25& generator)
{
    TXmlDocument dokument;
    // Parsing the text back lets the tests compare attributes rather than bytes.
    dokument.LoadFromString(generator.Xml());
    return dokument;
}

std::vector<TAtributy> Vety(const TGenerujKonHlaseni25& generator, const std::string& nazev)
{
    // Returns one attribute map for each sentence of that name under the DPHKH1 element.
    return testdph::VetyNazvem(Dokument(generator), "DPHKH1", nazev);
}

std::vector<std::string> NazvyVet(const TGenerujKonHlaseni25& generator)
{
    // Returns sentence names with repeats, so two A4 rows give VetaA4 twice.
    return testdph::Vety(Dokument(generator), "DPHKH1");
}

// The refusal's message, or "" when the statement is built.
std::string Odmitnuti(const std::vector<THodnoty>& radky)
{
    TGeneratorSDaty generator;
    // ExceptionMessage reports "(no exception)" when nothing was thrown. Mapping that to "" lets
    // the cases write "" for a statement that is built.
    const std::string zprava = ExceptionMessage([&] { Generuj(generator, Data(radky)); });
    return zprava == "(no exception)" ? "" : zprava;
}

} // namespace

TEST(UGenerujKonHlaseni25, ExampleMatchesItsGoldenDocumentAndTheAuthoritySchema)
{
    TGeneratorSDaty generator;
    Generuj(generator, Data(testdph::PrikladRadkyKHl()));
    EXPECT_EQ(CompareWithGolden(generator.Xml(), "forms/tax/KHlaseni-priklad.xml"), "");
    // Compares the root element's whole attribute set, not just a subset.
    EXPECT_EQ(Dokument(generator).DocumentElement().Attributes(),
              (TAtributy{{"nazevSW", "VORTAN"}, {"verzeSW", "2019.09.30"}}));
    // A1 to A4, B1 and B2 give one sentence per row, so the two A4 rows give two VetaA4. The two
    // A5 rows and the one B3 row each collapse into a single summed sentence. VetaD and VetaP
    // lead, and VetaC closes.
    EXPECT_EQ(NazvyVet(generator),
              (std::vector<std::string>{"VetaD", "VetaP", "VetaA1", "VetaA2", "VetaA3", "VetaA4", "VetaA4",
                                        "VetaA5", "VetaB1", "VetaB2", "VetaB3", "VetaC"}));
    const std::string xsd = Schema("dphkh1_epo2.xsd");
    TTempFolder folder;
    const std::string soubor = folder.File("KHlaseni.xml");
    // Writes the same text to disk so that the file itself can be compared and validated.
    generator.Uloz(soubor);
    // The file holds the golden bytes as they stand, indentation included.
    EXPECT_EQ(ReadFile(soubor), ReadFile(KALVEX_GOLDEN_DIR "/forms/tax/KHlaseni-priklad.xml"));
    std::string chyba;
    // Validates the saved file, not the text held in memory.
    EXPECT_TRUE(ZvalidujXML(soubor, xsd, "", chyba)) << chyba;
}

TEST(UGenerujKonHlaseni25, EachSectionsSentenceFromItsRow)
{
    struct Case
    {
        THodnoty radek;
        const char* veta;
        TAtributy atributy;
    };
    // Worked mappings from these cases. " FV1 " is trimmed to "FV1". CZ12345678 is filed as
    // dic_odb "12345678". A1 files no dan1 even though DPH1 is given. DE123456789 is split into
    // k_stat "DE" and vatid_dod. KodDPH "01" gives kod_rezim_pl "1". IsKraceny True or False gives
    // pomer "A" or "N". Empty fields give no attribute.
    const Case cases[] = {
        {{{"OddilDPH", "A1"},
          {"DokladKH", " FV1 "},
          {"DIC", "CZ12345678"},
          {"DatumKH", "05.03.2025"},
          {"KodDPH", "4"},
          {"Zaklad1", "-1500.25"},
          {"DPH1", "99"}},
         "VetaA1",
         {{"c_evid_dd", "FV1"},
          {"dic_odb", "12345678"},
          {"duzp", "05.03.2025"},
          {"kod_pred_pl", "4"},
          {"zakl_dane1", "-1500.25"}}},
        {{{"OddilDPH", "A2"},
          {"DokladKH", "PF2"},
          {"DIC", "DE123456789"},
          {"DatumKH", "10.03.2025"},
          {"Zaklad1", "100"},
          {"Zaklad2", "50.5"},
          {"DPH1", "21"},
          {"DPH2", "6.06"}},
         "VetaA2",
         {{"c_evid_dd", "PF2"},
          {"dan1", "21"},
          {"dan2", "6.06"},
          {"dppd", "10.03.2025"},
          {"k_stat", "DE"},
          {"vatid_dod", "123456789"},
          {"zakl_dane1", "100"},
          {"zakl_dane2", "50.5"}}},
        {{{"OddilDPH", "A3"},
          {"DokladKH", "FV3"},
          {"DIC", "SK2020123456"},
          {"DatumKH", "12.03.2025"},
          {"DatumNarozeni", "01.02.1970"},
          {"JmenoFirma", "Tomáš Kováč "},
          {"MistoPobytu", "Bratislava"},
          {"Zaklad1", "18000"}},
         "VetaA3",
         {{"c_evid_dd", "FV3"},
          {"d_narozeni", "01.02.1970"},
          {"dup", "12.03.2025"},
          {"jm_prijm_obch", "Tomáš Kováč"},
          {"k_stat", "SK"},
          {"m_pobytu_sidlo", "Bratislava"},
          {"osv_plneni", "18000"},
          {"vatid_odb", "2020123456"}}},
        {{{"OddilDPH", "A4"},
          {"DokladKH", "DV4"},
          {"DIC", "CZ25596641"},
          {"DatumKH", "20.03.2025"},
          {"KodDPH", "01"},
          {"Zaklad1", "-2500.5"},
          {"DPH1", "-525.11"},
          {"Insolvence", "N"}},
         "VetaA4",
         {{"c_evid_dd", "DV4"},
          {"dan1", "-525.11"},
          {"dic_odb", "25596641"},
          {"dppd", "20.03.2025"},
          {"kod_rezim_pl", "1"},
          {"zakl_dane1", "-2500.5"},
          {"zdph_44", "N"}}},
        {{{"OddilDPH", "A4"}, {"DokladKH", "FV5"}, {"KodDPH", "02"}, {"Zaklad2", "10"}},
         "VetaA4",
         {{"c_evid_dd", "FV5"}, {"kod_rezim_pl", "2"}, {"zakl_dane2", "10"}}},
        {{{"OddilDPH", "B1"},
          {"DokladKH", "PF6"},
          {"DIC", "CZ60193531"},
          {"DatumKH", "03.03.2025"},
          {"KodDPH", "12"},
          {"Zaklad1", "30000"},
          {"DPH1", "6300"},
          {"Zaklad2", "0.01"}},
         "VetaB1",
         {{"c_evid_dd", "PF6"},
          {"dan1", "6300"},
          {"dic_dod", "60193531"},
          {"duzp", "03.03.2025"},
          {"kod_pred_pl", "12"},
          {"zakl_dane1", "30000"},
          {"zakl_dane2", "0.01"}}},
        {{{"OddilDPH", "B2"},
          {"DokladKH", "PF7"},
          {"DIC", "CZ45272956"},
          {"DatumKH", "18.03.2025"},
          {"Zaklad1", "64000"},
          {"DPH1", "13440"},
          {"IsKraceny", "True"},
          {"Insolvence", "N"}},
         "VetaB2",
         {{"c_evid_dd", "PF7"},
          {"dan1", "13440"},
          {"dic_dod", "45272956"},
          {"dppd", "18.03.2025"},
          {"pomer", "A"},
          {"zakl_dane1", "64000"},
          {"zdph_44", "N"}}},
        {{{"OddilDPH", "B2"}, {"DokladKH", "PF8"}, {"IsKraceny", "False"}},
         "VetaB2",
         {{"c_evid_dd", "PF8"}, {"pomer", "N"}}},
    };
    for (const Case& c : cases) {
        // Every case has a distinct DokladKH, so the trace names the case; at() would throw if one
        // lacked it.
        SCOPED_TRACE(c.radek.at("DokladKH"));
        TGeneratorSDaty generator;
        Generuj(generator, Data({c.radek}));
        // Expects exactly one sentence of that name, and any extra or missing attribute fails.
        EXPECT_EQ(Vety(generator, c.veta), std::vector<TAtributy>{c.atributy});
    }
}

// A worked example of sums. VetaA5 gives zakl_dane1 99.5+0.25=99.75. obrat23 is A4+A5 Zaklad1,
// 1000+250.5+99.75=1350.25, and obrat5 is 40-10=30. pln23 is B2+B3, 2000-80.75=1919.25.
// pln_rez_pren takes A1's Zaklad1 of 700 and not its Zaklad2 of 9. celk_zd_a2 is 100+50. A3's 5000
// appears in no total.
TEST(UGenerujKonHlaseni25, SumsOfA5AndB3AndTheEightTotals)
{
    const std::vector<THodnoty> radky = {
        {{"OddilDPH", "A1"}, {"KodDPH", "4"}, {"Zaklad1", "700"}, {"Zaklad2", "9"}},
        {{"OddilDPH", "A2"}, {"Zaklad1", "100"}, {"Zaklad2", "50"}},
        {{"OddilDPH", "A3"}, {"Zaklad1", "5000"}, {"Zaklad2", "5000"}},
        {{"OddilDPH", "A4"}, {"KodDPH", "00"}, {"Zaklad1", "1000"}, {"Zaklad2", "40"}},
        {{"OddilDPH", "A4"}, {"KodDPH", "00"}, {"Zaklad1", "250.5"}},
        {{"OddilDPH", "A5"}, {"Zaklad1", "99.5"}, {"DPH1", "20.9"}, {"Zaklad2", "-10"}, {"DPH2", "-1.2"}},
        {{"OddilDPH", "A5"}, {"Zaklad1", "0.25"}, {"DPH1", "0.05"}},
        {{"OddilDPH", "B1"}, {"KodDPH", "1"}, {"Zaklad1", "300"}, {"Zaklad2", "30"}},
        {{"OddilDPH", "B2"}, {"Zaklad1", "2000"}, {"Zaklad2", "200"}},
        {{"OddilDPH", "B3"}, {"Zaklad1", "-80.75"}, {"DPH1", "-16.96"}},
        // A row that holds nothing at all is no row of the statement.
        {{"OddilDPH", ""}},
    };
    TGeneratorSDaty generator;
    Generuj(generator, Data(radky));
    EXPECT_EQ(Vety(generator, "VetaA5"),
              (std::vector<TAtributy>{
                  {{"dan1", "20.95"}, {"dan2", "-1.2"}, {"zakl_dane1", "99.75"}, {"zakl_dane2", "-10"}}}));
    // The single B3 row still gives its own summed sentence, with the same values.
    EXPECT_EQ(Vety(generator, "VetaB3"),
              (std::vector<TAtributy>{{{"dan1", "-16.96"}, {"zakl_dane1", "-80.75"}}}));
    EXPECT_EQ(Vety(generator, "VetaC"), (std::vector<TAtributy>{{{"celk_zd_a2", "150"},
                                                                 {"obrat23", "1350.25"},
                                                                 {"obrat5", "30"},
                                                                 {"pln23", "1919.25"},
                                                                 {"pln5", "200"},
                                                                 {"pln_rez_pren", "700"},
                                                                 {"rez_pren23", "300"},
                                                                 {"rez_pren5", "30"}}}));
}

TEST(UGenerujKonHlaseni25, SectionCodesAreComparedTrimmedAndUpperCased)
{
    struct Case
    {
        const char* kod;
        const char* veta; // nullptr: the row stays out
        const char* chyba;
    };
    // The section code is trimmed and upper-cased before comparison. A blank section on a row with
    // content is refused and lists the filled fields, and unknown codes such as A6 are refused by
    // name.
    const Case cases[] = {
        {"a1", "VetaA1", ""},
        {" A1", "VetaA1", ""},
        {"b2 ", "VetaB2", ""},
        // A row without a section would drop its amounts: refused like an unknown section.
        {"", nullptr,
         "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2 (doklad FV9), řádek přitom má "
         "vyplněna pole \"DokladKH\", \"Zaklad1\", \"Zaklad2\""},
        {"  ", nullptr,
         "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2 (doklad FV9), řádek přitom má "
         "vyplněna pole \"DokladKH\", \"Zaklad1\", \"Zaklad2\""},
        {"X9", nullptr, "Neznámý oddíl kontrolního hlášení \"X9\" na řádku 2 (doklad FV9)"},
        {"A6", nullptr, "Neznámý oddíl kontrolního hlášení \"A6\" na řádku 2 (doklad FV9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("OddilDPH \"") + c.kod + "\"");
        // A fixed A3 first row makes the varied row row 2 and gives the statement content even
        // when row 2 is refused.
        const std::vector<THodnoty> radky = {{{"OddilDPH", "A3"}, {"DokladKH", "FV1"}},
                                             {{"OddilDPH", c.kod},
                                              {"DokladKH", "FV9"},
                                              {"KodDPH", "4"},
                                              {"Zaklad1", "10"},
                                              {"Zaklad2", "10"}}};
        EXPECT_EQ(Odmitnuti(radky), c.chyba);
        // A refused statement has no sentences to check.
        if (*c.chyba)
            continue;
        TGeneratorSDaty generator;
        Generuj(generator, Data(radky));
        // VetaA5 and VetaB3 are listed even without A5 or B3 rows. An accepted VetaA1 is inserted
        // before VetaA3, and VetaB2 between VetaA5 and VetaB3.
        std::vector<std::string> ocekavane = {"VetaD", "VetaP", "VetaA3", "VetaA5", "VetaB3", "VetaC"};
        if (c.veta)
            ocekavane.insert(std::string(c.veta) == "VetaA1" ? ocekavane.begin() + 2 : ocekavane.begin() + 4,
                             c.veta);
        EXPECT_EQ(NazvyVet(generator), ocekavane);
        // VetaC gains attributes only from the varied row: A1 and B2 amounts feed its totals,
        // while the A3 row's do not.
        EXPECT_EQ(Vety(generator, "VetaC").at(0).empty(), c.veta == nullptr);
    }
}

TEST(UGenerujKonHlaseni25, ARowWithoutASectionIsSkippedOnlyWhenItHoldsNothingAtAll)
{
    struct Case
    {
        const char* popis;
        THodnoty radek;
        const char* chyba; // "" when the row stays out and the statement is built
    };
    // The shared start of every refusal. A case's suffix adds "(doklad …)" only when DokladKH is
    // filled, and then names the filled fields.
    const char* const zacatek = "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2";
    // Blanks and zero amounts count as empty, while -0.01 counts as filled. One filled field gives
    // the singular "vyplněno pole", and several give "vyplněna pole".
    const Case cases[] = {
        {"nothing at all", {{"OddilDPH", ""}}, ""},
        {"blanks and zeros only",
         {{"OddilDPH", " "}, {"DokladKH", "  "}, {"DIC", " "}, {"Zaklad1", "0"}, {"DPH2", "0"}},
         ""},
        {"a document, a tax ID and a date, amounts 0",
         {{"OddilDPH", ""},
          {"DokladKH", "FV7"},
          {"DIC", "CZ12345678"},
          {"DatumKH", "05.03.2025"},
          {"Zaklad1", "0"}},
         " (doklad FV7), řádek přitom má vyplněna pole \"DokladKH\", \"DIC\", \"DatumKH\""},
        {"a document only",
         {{"OddilDPH", ""}, {"DokladKH", "FV7"}},
         " (doklad FV7), řádek přitom má vyplněno pole \"DokladKH\""},
        {"a tax ID only",
         {{"OddilDPH", ""}, {"DIC", "CZ12345678"}},
         ", řádek přitom má vyplněno pole \"DIC\""},
        {"a date only",
         {{"OddilDPH", ""}, {"DatumKH", "05.03.2025"}},
         ", řádek přitom má vyplněno pole \"DatumKH\""},
        {"a tax only", {{"OddilDPH", ""}, {"DPH2", "-0.01"}}, ", řádek přitom má vyplněno pole \"DPH2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popis);
        const std::vector<THodnoty> radky = {{{"OddilDPH", "A3"}, {"DokladKH", "FV1"}}, c.radek};
        EXPECT_EQ(Odmitnuti(radky), *c.chyba ? zacatek + std::string(c.chyba) : "");
        if (*c.chyba)
            continue;
        TGeneratorSDaty generator;
        Generuj(generator, Data(radky));
        // The first row still gives its VetaA3, so the skipped row did not cut the statement
        // short.
        EXPECT_EQ(Vety(generator, "VetaA3").size(), 1u);
    }
}

TEST(UGenerujKonHlaseni25, SubjectCodeOfA1AndB1AndRegimeOfA4AreThereOrRefused)
{
    struct Case
    {
        const char* oddil;
        const char* kod;
        const char* vysledek; // "kod_pred_pl" or the refusal
    };
    // Leading blanks are trimmed (" 12" gives "12"). Empty, non-numeric, zero and negative codes
    // are refused, and a lower-case "b1" is reported as B1. A4's regime is KodDPH's second
    // character, so a one-character or empty code is refused.
    const Case cases[] = {
        {"A1", "4", "4"},
        {"B1", " 12", "12"},
        {"A1", "", "Neplatný kód předmětu plnění \"\" na řádku 1 (oddíl A1, doklad FV1)"},
        {"B1", "x", "Neplatný kód předmětu plnění \"x\" na řádku 1 (oddíl B1, doklad FV1)"},
        {"A1", "0", "Neplatný kód předmětu plnění \"0\" na řádku 1 (oddíl A1, doklad FV1)"},
        {"b1", "-3", "Neplatný kód předmětu plnění \"-3\" na řádku 1 (oddíl B1, doklad FV1)"},
        {"A4", "1",
         "Chybí kód režimu plnění (druhý znak pole KodDPH \"1\") na řádku 1 (oddíl A4, doklad FV1)"},
        {"A4", "", "Chybí kód režimu plnění (druhý znak pole KodDPH \"\") na řádku 1 (oddíl A4, doklad FV1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oddil) + " \"" + c.kod + "\"");
        const std::vector<THodnoty> radky = {{{"OddilDPH", c.oddil}, {"DokladKH", "FV1"}, {"KodDPH", c.kod}}};
        const std::string chyba = Odmitnuti(radky);
        if (!chyba.empty()) {
            EXPECT_EQ(chyba, c.vysledek);
            continue;
        }
        TGeneratorSDaty generator;
        Generuj(generator, Data(radky));
        const std::string veta = std::string("Veta") + c.oddil;
        // Only the accepted cases reach this point, and all of them have upper-case A1 or B1, so
        // "Veta" + c.oddil names the real sentence.
        EXPECT_EQ(testdph::Hodnota(Vety(generator, veta).at(0), "kod_pred_pl"), c.vysledek);
    }
}

// The statement files a partner's tax ID without its first two characters: an ID without its country code
// is refused before anything is written, in every section that files one and in no other.
TEST(UGenerujKonHlaseni25, PartnerTaxIdWithoutItsCountryCodeIsRefusedWhereItIsFiled)
{
    const std::string bezKodu = "pole „DIC“: DIČ „25596641“ nezačíná kódem státu (například CZ12345678).";
    struct Case
    {
        const char* oddil;
        std::string vysledek; // "" when the statement is built
    };
    // The first row is always a valid A4 row, so the refusal concerns row 2. The A5 and B3 rows
    // carry no partner tax ID, so "25596641" passes there.
    const Case cases[] = {
        {"A1", "Řádek 2, " + bezKodu},
        {"A2", "Řádek 2, " + bezKodu},
        {"A4", "Řádek 2, " + bezKodu},
        {"B1", "Řádek 2, " + bezKodu},
        {"B2", "Řádek 2, " + bezKodu},
        {"A5", ""},
        {"B3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oddil);
        const std::vector<THodnoty> radky = {
            {{"OddilDPH", "A4"}, {"DokladKH", "FV1"}, {"KodDPH", "1P"}, {"DIC", "CZ25596641"}},
            {{"OddilDPH", c.oddil}, {"DokladKH", "FV2"}, {"KodDPH", "1P"}, {"DIC", "25596641"}}};
        EXPECT_EQ(Odmitnuti(radky), c.vysledek);
    }
}

TEST(UGenerujKonHlaseni25, TheCountryCodeOfATaxIdIsFiledInUpperCase)
{
    // The authority's list of countries is upper case: a tax ID typed "de811234567" is Germany's.
    struct Case
    {
        const char* oddil;
        const char* dic;
        const char* stat;
        const char* cislo; // the tax ID without its code, as typed
    };
    // Only the two-letter prefix is upper-cased, and the rest stays as typed: "atU12345678" gives
    // AT and U12345678.
    const Case cases[] = {
        {"A2", "de811234567", "DE", "811234567"}, {"A2", "De811234567", "DE", "811234567"},
        {"A2", "DE811234567", "DE", "811234567"}, {"A3", "sk2020123456", "SK", "2020123456"},
        {"A3", "atU12345678", "AT", "U12345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dic);
        const std::vector<THodnoty> radky = {{{"OddilDPH", c.oddil},
                                              {"DokladKH", "PF-25-117"},
                                              {"DIC", c.dic},
                                              {"DatumKH", "10.03.2025"},
                                              {"JmenoFirma", "Tomáš Kováč"},
                                              {"MistoPobytu", "Bratislava"},
                                              {"Zaklad1", "42000"}}};
        TGeneratorSDaty generator;
        Generuj(generator, Data(radky));
        const auto vety = Vety(generator, std::string("Veta") + c.oddil);
        ASSERT_EQ(vety.size(), 1u);
        EXPECT_EQ(testdph::Hodnota(vety[0], "k_stat"), c.stat);
        // A2 files the supplier's number as vatid_dod, and A3 files the customer's as vatid_odb.
        EXPECT_EQ(testdph::Hodnota(vety[0], std::string(c.oddil) == "A2" ? "vatid_dod" : "vatid_odb"),
                  c.cislo);
        std::string chyba;
        // Validates the in-memory text against the authority's schema, so an upper-cased code must
        // also be one the schema accepts.
        EXPECT_TRUE(ZvalidujXMLText(generator.Xml(), Schema("dphkh1_epo2.xsd"), "",
                                    [&chyba](const std::string& text) { chyba = text; }))
            << chyba;
    }
}

TEST(UGenerujKonHlaseni25, ASumPastTheLargestAmountIsRefusedNamingTheRowTheFieldAndTheTotal)
{
    // The limit equals 9223372036854775807 ten-thousandths, the largest signed 64-bit count of
    // ten-thousandths, written with thin spaces and a decimal comma.
    const std::string nejvic = " by s tímto řádkem přesáhl největší částku "
                               "922\u2009337\u2009203\u2009685\u2009477,5807. Zkontrolujte částky pole „";
    // One Velka fits under the limit, but two together (1.8e15) exceed it in either sign.
    constexpr const char* Velka = "900000000000000";
    constexpr const char* VelkaZaporna = "-900000000000000";
    struct Case
    {
        const char* nazev;
        std::vector<THodnoty> radky;
        std::string zprava; // "" when the statement is built
    };
    // The refusal names the row at which a sum first overflows. In the A5 case, 1 + 9e14 still
    // fits at row 2 and row 3 overflows. For pln23 the message names row 1, the B3 row, even
    // though it comes first in the packet.
    const Case cases[] = {
        {"the sum of A5",
         {{{"OddilDPH", "A5"}, {"Zaklad1", "1"}},
          {{"OddilDPH", "A5"}, {"DPH1", Velka}},
          {{"OddilDPH", "A5"}, {"DPH1", Velka}}},
         "Řádek 3 (oddíl A5), pole „DPH1“: součet oddílu A5" + nejvic + "DPH1“ v oddílu A5."},
        {"obrat23 of A4 and A5",
         {{{"OddilDPH", "A4"},
           {"DokladKH", "FV1"},
           {"DIC", "CZ25596641"},
           {"KodDPH", "1P"},
           {"Zaklad1", Velka}},
          {{"OddilDPH", "A5"}, {"Zaklad1", Velka}}},
         "Řádek 2 (oddíl A5), pole „Zaklad1“: celkový součet „obrat23“ věty C" + nejvic +
             "Zaklad1“ v oddílech A4 a A5."},
        {"celk_zd_a2 of both rates of one row",
         {{{"OddilDPH", "A2"},
           {"DokladKH", "PF1"},
           {"DIC", "DE811234567"},
           {"Zaklad1", Velka},
           {"Zaklad2", Velka}}},
         "Řádek 1 (oddíl A2, doklad PF1), pole „Zaklad2“: celkový součet „celk_zd_a2“ věty C" + nejvic +
             "Zaklad2“ v oddílu A2."},
        {"pln23 of B2 and B3 below the least amount",
         {{{"OddilDPH", "B3"}, {"Zaklad1", VelkaZaporna}},
          {{"OddilDPH", "B2"}, {"DokladKH", "PF2"}, {"DIC", "CZ45272956"}, {"Zaklad1", VelkaZaporna}}},
         "Řádek 1 (oddíl B3), pole „Zaklad1“: celkový součet „pln23“ věty C" + nejvic +
             "Zaklad1“ v oddílech B2 a B3."},
        // A3 feeds no total: its large amounts are filed row by row.
        {"A3 sums nothing",
         {{{"OddilDPH", "A3"}, {"DokladKH", "FV1"}, {"DIC", "SK2020123456"}, {"Zaklad1", Velka}},
          {{"OddilDPH", "A3"}, {"DokladKH", "FV2"}, {"DIC", "SK2020123456"}, {"Zaklad1", Velka}}},
         ""},
        {"up to the largest amount",
         {{{"OddilDPH", "A5"}, {"Zaklad1", Velka}}, {{"OddilDPH", "A5"}, {"Zaklad1", "22337203685477"}}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        EXPECT_EQ(Odmitnuti(c.radky), c.zprava);
    }
    // Totals near the limit are written exactly.
    TGeneratorSDaty generator;
    // cases[5] is the "up to the largest amount" case, so reordering the array changes what this
    // checks.
    Generuj(generator, Data(cases[5].radky));
    // 900000000000000 + 22337203685477 = 922337203685477, the limit's integer part, which is
    // written in full with no exponent.
    EXPECT_EQ(testdph::Hodnota(Vety(generator, "VetaA5").at(0), "zakl_dane1"), "922337203685477");
    EXPECT_EQ(testdph::Hodnota(Vety(generator, "VetaC").at(0), "obrat23"), "922337203685477");
}

TEST(UGenerujKonHlaseni25, AnAmountBeyondWhatAnAmountHoldsIsRefusedNamingItsRowAndField)
{
    // A packet may store an amount as a floating-point number of any size.
    std::vector<TPoleDef> pole = testdph::PoleRadkyKHl();
    // Only Zaklad1 becomes ftFloat, so that it can hold 1e20, far past what a currency field
    // holds.
    for (TPoleDef& p : pole)
        if (std::string(p.Nazev) == "Zaklad1")
            p.Typ = TFieldType::ftFloat;
    TDataKHl data = Data({});
    data.Radky = testdph::VytvorDataSet(
        pole, {{{"OddilDPH", "A3"}, {"DokladKH", "FV1"}, {"DIC", "SK2020123456"}, {"Zaklad1", "1e20"}}});
    // The message names only the file's base name, "RadkyKHl.cds", and not the folder.
    data.Radky->SetFileName("/data/RadkyKHl.cds");
    TGeneratorSDaty generator;
    // The row is A3, which feeds no total, so this refusal comes from the single value's limit and
    // not from a sum.
    EXPECT_EQ(
        ExceptionMessage([&] { Generuj(generator, std::move(data)); }),
        "Řádek 1 souboru RadkyKHl.cds (oddíl A3, doklad FV1), pole „Zaklad1“: hodnota „1E20“ není částka, "
        "nejvýše 922\u2009337\u2009203\u2009685\u2009477,5807. Opravte ji na tomto řádku.");
}

TEST(UGenerujKonHlaseni25, ALongDocumentNumberIsCutInRowLabelsAsInEveryMessage)
{
    // A document number of 20,266 characters once made a row label of as many.
    std::vector<TPoleDef> pole = testdph::PoleRadkyKHl();
    for (TPoleDef& p : pole)
        if (std::string(p.Nazev) == "DokladKH")
            p.Delka = 30000;
    // 2 + 20264 gives the 20,266 characters.
    const std::string doklad = "FV" + std::string(20264, '7');
    // The label keeps 59 characters and then an ellipsis.
    const std::string popis = "FV" + std::string(57, '7') + "…";
    // Each call builds a one-row packet that differs only in KodDPH.
    const auto radky = [&](const char* kod) {
        return testdph::VytvorDataSet(pole, {{{"OddilDPH", "A1"},
                                              {"DokladKH", doklad},
                                              {"DIC", "CZ12345678"},
                                              {"DatumKH", "05.03.2025"},
                                              {"KodDPH", kod},
                                              {"Zaklad1", "150000"}}});
    };
    // In a refusal.
    TDataKHl data = Data({});
    // "x" is an invalid subject code, so the refusal's label carries the long document number.
    data.Radky = radky("x");
    TGeneratorSDaty odmitnuty;
    EXPECT_EQ(ExceptionMessage([&] { Generuj(odmitnuty, std::move(data)); }),
              "Neplatný kód předmětu plnění \"x\" na řádku 1 (oddíl A1, doklad " + popis + ")");
    // In the row's origin, which a finding of the schema names.
    data = Data({});
    data.Radky = radky("4");
    TZaznamPuvodu puvod;
    // While aktivni exists, the writing below records each sentence's source row in puvod.
    const TAktivniZaznamPuvodu aktivni(puvod);
    TGeneratorSDaty generator;
    Generuj(generator, std::move(data));
    // Called for its effect alone: the origins are looked up only after the text is written.
    generator.Xml();
    // ASSERT guards the dereference on the next line.
    ASSERT_NE(puvod.Najdi("VetaA1", 0), nullptr);
    EXPECT_EQ(puvod.Najdi("VetaA1", 0)->Radek, "Řádek 1 (oddíl A1, doklad " + popis + ")");
}

TEST(UGenerujKonHlaseni25, NoRowsLeaveTheSummarySentencesEmpty)
{
    THodnoty hlava = testdph::PrikladHlavaKHl();
    // A quarterly statement (Mesic 0, Ctvrt 1) of type N, with a call number padded by blanks.
    hlava["Mesic"] = "0";
    hlava["Ctvrt"] = "1";
    hlava["TypKHl"] = "N";
    hlava["VyzvaFU"] = " 123-45 ";
    TGeneratorSDaty generator;
    Generuj(generator, Data({}, hlava));
    // VetaA5, VetaB3 and VetaC are written even with no rows, each as an empty sentence.
    EXPECT_EQ(NazvyVet(generator), (std::vector<std::string>{"VetaD", "VetaP", "VetaA5", "VetaB3", "VetaC"}));
    for (const char* veta : {"VetaA5", "VetaB3", "VetaC"})
        EXPECT_EQ(Vety(generator, veta), std::vector<TAtributy>{TAtributy{}}) << veta;
    // The blanks around VyzvaFU are trimmed. Mesic 0 gives no month attribute, Datum becomes
    // d_poddp, and dokument and k_uladis are fixed values.
    EXPECT_EQ(Vety(generator, "VetaD"), (std::vector<TAtributy>{{{"c_jed_vyzvy", "123-45"},
                                                                 {"ctvrt", "1"},
                                                                 {"d_poddp", "24.04.2025"},
                                                                 {"dokument", "KH1"},
                                                                 {"k_uladis", "DPH"},
                                                                 {"khdph_forma", "N"},
                                                                 {"rok", "2025"}}}));
    // VetaP is filled from the company packet alone, with no rows needed.
    EXPECT_FALSE(Vety(generator, "VetaP").at(0).empty());
}

TEST(UGenerujKonHlaseni25, TypeRBecomesB)
{
    // Only R is rewritten (to B), while O and N pass through unchanged.
    for (const auto& [typ, forma] : {std::pair{"R", "B"}, std::pair{"O", "O"}, std::pair{"N", "N"}}) {
        THodnoty hlava = testdph::PrikladHlavaKHl();
        hlava["TypKHl"] = typ;
        TGeneratorSDaty generator;
        Generuj(generator, Data({}, hlava));
        EXPECT_EQ(testdph::Hodnota(Vety(generator, "VetaD").at(0), "khdph_forma"), forma) << typ;
    }
}

TEST(UGenerujKonHlaseni25, RefusalWritesNothingOverTheEarlierFile)
{
    TTempFolder folder;
    const std::string soubor = folder.File("KHlaseni.xml");
    WriteFile(soubor, "earlier");
    std::vector<THodnoty> radky = testdph::PrikladRadkyKHl();
    // C1 is not a section, so generation must refuse.
    radky.push_back({{"OddilDPH", "C1"}, {"DokladKH", "X"}});
    TGeneratorSDaty generator;
    EXPECT_THROW(Generuj(generator, Data(radky)), Exception);
    // The file's earlier content must survive the refusal byte for byte.
    EXPECT_EQ(ReadFile(soubor), "earlier");
}

TEST(UGenerujKonHlaseni25, ExamplePacketsHoldTheExampleStatement)
{
    // EXAMPLES_UPDATE=1 writes examples/KHlaseni/ again from the definitions in DataKHlaseni.h.
    const TDataKHl definice = Data(testdph::PrikladRadkyKHl());
    // Each example packet file name is paired with the data set built from its definition, and
    // OverPaketyPrikladu compares every pair against the example folder.
    const std::vector<std::pair<std::string, const TClientDataSet*>> pakety = {
        {"UdFirmy.cds", definice.UdFirmy.get()},
        {"HlavaDPH.cds", definice.HlavaDPH.get()},
        {"RadkyKHl.cds", definice.Radky.get()}};
    testdph::OverPaketyPrikladu(testdph::SlozkaPrikladuKHlaseni(), pakety);
}

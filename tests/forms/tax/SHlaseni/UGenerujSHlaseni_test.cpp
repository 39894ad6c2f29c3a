/*
 * Checks the EC sales list's XML generator. Data builds the company, header and row data sets from
 * value maps, Generuj hands their pointers to TGenerujSHlaseni and runs it, and Vety reads back
 * the attributes of the sentences under DPHSHV. There VetaD holds the header, VetaP the taxpayer,
 * and each row of RadkySHl gives one VetaR. The tests cover the example against its golden file
 * and the authority's schema, each row's attributes and cancellation flag, the refusal of
 * incomplete rows, monthly and quarterly headers, and the taxpayer sentence.
 */
#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"

#include "forms/tax/PaketyPrikladu.h"
#include "forms/tax/SHlaseni/DataSHlaseni.h"
#include "forms/tax/VetyPisemnosti.h"
#include "frame/UValidaceXML.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdph::TAtributy;
using testdph::THodnoty;

// Owns the three data sets; the generator only gets raw pointers to them, so a TDataSHl must
// outlive each Generuj call that uses it.
struct TDataSHl
{
    std::unique_ptr<TClientDataSet> UdFirmy, HlavaSHl, RadkySHl;
};

TDataSHl Data(const std::vector<THodnoty>& radky, const THodnoty& hlava = testdph::PrikladHlavaSHl(),
              const THodnoty& firma = testdph::PrikladUdFirmy())
{
    return {testdph::VytvorDataSet(testdph::PoleUdFirmySHl(), {firma}),
            testdph::VytvorDataSet(testdph::PoleHlavaSHl(), {hlava}),
            testdph::VytvorDataSet(testdph::PoleRadkySHl(), radky)};
}

void Generuj(TGenerujSHlaseni& generator, const TDataSHl& data)
{
    generator.FDataSetUdFirmy = data.UdFirmy.get();
    generator.FDataSetHlavaSHl = data.HlavaSHl.get();
    generator.FDataSetRadkySHl = data.RadkySHl.get();
    generator.Generuj();
}

// The attributes of each sentence named nazev under DPHSHV, in document order.
std::vector<TAtributy> Vety(const TGenerujSHlaseni& generator, const std::string& nazev)
{
    return testdph::VetyNazvem(generator.Dokument(), "DPHSHV", nazev);
}

// A row with a count of 1 and a value of 100, not cancelled unless storno is given.
THodnoty Radek(const char* stat, const char* vat, const char* kod, const char* storno = "False")
{
    return {{"KStat", stat},     {"CVat", vat},     {"KPlnEU", kod},
            {"KStorno", storno}, {"PlnPocet", "1"}, {"PlnHodnota", "100"}};
}

} // namespace

TEST(UGenerujSHlaseni, ExampleMatchesItsGoldenDocumentAndTheAuthoritySchema)
{
    TGenerujSHlaseni generator;
    const TDataSHl data = Data(testdph::PrikladRadkySHl());
    Generuj(generator, data);
    // CompareWithGolden returns an empty string when the saved document matches the golden file.
    EXPECT_EQ(CompareWithGolden(generator.Dokument().SaveToString(), "forms/tax/SHlaseni-priklad.xml"), "");
    EXPECT_EQ(testdph::Vety(generator.Dokument(), "DPHSHV"),
              (std::vector<std::string>{"VetaD", "VetaP", "VetaR", "VetaR", "VetaR"}));
    // The rows are left on their last row.
    EXPECT_TRUE(data.RadkySHl->Eof());
    // The document is saved and validated against the schema; chyba receives the validator's
    // message, printed if validation fails.
    const std::string xsd = Schema("dphshv_epo2.xsd");
    TTempFolder folder;
    const std::string soubor = folder.File("SHlaseni.xml");
    generator.Uloz(soubor);
    std::string chyba;
    EXPECT_TRUE(ZvalidujXML(soubor, xsd, "", chyba)) << chyba;
}

TEST(UGenerujSHlaseni, RowAttributesInTheirOrderTrimmedWithTheCancellationOnlyInAFollowUpList)
{
    struct Case
    {
        const char* typ;
        std::optional<std::string> stornoAno;
        std::optional<std::string> stornoNe;
    };
    // Only TypSHl "N" writes k_storno, "A" for the cancelled row and "N" for the other. Lower-case
    // "n", "R" and an empty type write none, while shvies_forma repeats the type exactly as given.
    const Case cases[] = {{"N", "A", "N"}, {"n", {}, {}}, {"R", {}, {}}, {"", {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TypSHl \"") + c.typ + "\"");
        THodnoty hlava = testdph::PrikladHlavaSHl();
        hlava["TypSHl"] = c.typ;
        // The VAT number's trailing spaces must be gone from c_vat.
        THodnoty zruseny = Radek("SK", "2020123456    ", "3", "True");
        zruseny["PlnPocet"] = "0";
        zruseny["PlnHodnota"] = "-42000";
        TGenerujSHlaseni generator;
        Generuj(generator, Data({zruseny, Radek("DE", "811234567", "0")}, hlava));
        const std::vector<TAtributy> vety = Vety(generator, "VetaR");
        ASSERT_EQ(vety.size(), 2u);
        // TAtributy compares in order, so this fixes the sequence k_stat, c_vat, k_pln_eu,
        // k_storno where written, pln_pocet, pln_hodnota.
        TAtributy prvni = {{"k_stat", "SK"}, {"c_vat", "2020123456"}, {"k_pln_eu", "3"}};
        if (c.stornoAno)
            prvni.push_back({"k_storno", *c.stornoAno});
        prvni.insert(prvni.end(), {{"pln_pocet", "0"}, {"pln_hodnota", "-42000"}});
        EXPECT_EQ(vety[0], prvni);
        // Hodnota gives an empty optional where the sentence has no such attribute.
        EXPECT_EQ(testdph::Hodnota(vety[1], "k_storno"), c.stornoNe);
        EXPECT_EQ(testdph::Hodnota(Vety(generator, "VetaD").at(0), "shvies_forma"), c.typ);
    }
}

TEST(UGenerujSHlaseni, TheCustomersCountryIsFiledInUpperCase)
{
    // The country of the customer's VAT number, typed in lower case, as the authority's list writes it.
    TGenerujSHlaseni generator;
    Generuj(generator, Data({Radek("de", "811234567", "0"), Radek("sK", "2020123456", "0")}));
    const std::vector<TAtributy> vety = Vety(generator, "VetaR");
    ASSERT_EQ(vety.size(), 2u);
    EXPECT_EQ(testdph::Hodnota(vety[0], "k_stat"), "DE");
    EXPECT_EQ(testdph::Hodnota(vety[1], "k_stat"), "SK");
    // The VAT number is left as typed.
    EXPECT_EQ(testdph::Hodnota(vety[0], "c_vat"), "811234567");
}

TEST(UGenerujSHlaseni, ARowWithoutStateVatNumberOrKindIsRefused)
{
    struct Case
    {
        THodnoty radek;
        const char* chyba;
    };
    // The valid row comes first, so each message names row 2; a CVat of spaces alone counts as
    // missing.
    const Case cases[] = {
        {Radek("", "811234567", "0"), "Souhrnné hlášení, řádek 2: chybí kód státu (KStat)"},
        {Radek("DE", "   ", "0"), "Souhrnné hlášení, řádek 2: chybí DIČ odběratele (CVat)"},
        {Radek("DE", "811234567", ""), "Souhrnné hlášení, řádek 2: chybí kód plnění (KPlnEU)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        TGenerujSHlaseni generator;
        const TDataSHl data = Data({Radek("AT", "U12345678", "3"), c.radek});
        // ExceptionMessage runs the lambda and returns the text of the exception it throws.
        EXPECT_EQ(ExceptionMessage([&] { Generuj(generator, data); }), c.chyba);
    }
}

TEST(UGenerujSHlaseni, HeaderOfMonthlyAndQuarterlyListsAndAnEmptyDate)
{
    struct Case
    {
        THodnoty hlava;
        TAtributy vetaD;
    };
    // A month other than "00" writes mesic with no ctvrt, Mesic "00" writes ctvrt instead, and a
    // header without Datum writes no d_poddp. The expected attributes are in name order.
    const Case cases[] = {
        {{{"Mesic", "04"}, {"Ctvrt", "0"}, {"Rok", "2025"}, {"Datum", "12.05.2025"}, {"TypSHl", "R"}},
         {{"d_poddp", "12.05.2025"},
          {"dokument", "SHV"},
          {"k_uladis", "DPH"},
          {"mesic", "04"},
          {"rok", "2025"},
          {"shvies_forma", "R"}}},
        {{{"Mesic", "00"}, {"Ctvrt", "2"}, {"Rok", "2025"}, {"TypSHl", "N"}},
         {{"ctvrt", "2"}, {"dokument", "SHV"}, {"k_uladis", "DPH"}, {"rok", "2025"}, {"shvies_forma", "N"}}},
    };
    for (const Case& c : cases) {
        TGenerujSHlaseni generator;
        Generuj(generator, Data({}, c.hlava));
        EXPECT_EQ(Vety(generator, "VetaD"), std::vector<TAtributy>{c.vetaD});
        // With no rows the document holds only VetaD and VetaP.
        EXPECT_EQ(testdph::Vety(generator.Dokument(), "DPHSHV"),
                  (std::vector<std::string>{"VetaD", "VetaP"}));
    }
}

TEST(UGenerujSHlaseni, TaxpayerSentenceWithoutContactsAndWithTheAdditionalName)
{
    THodnoty firma = testdph::PrikladUdFirmy();
    firma["Dodatek"] = "pobočka ";
    TGenerujSHlaseni generator;
    Generuj(generator, Data({}, testdph::PrikladHlavaSHl(), firma));
    const TAtributy vetaP = Vety(generator, "VetaP").at(0);
    std::vector<std::string> nazvy;
    for (const auto& [nazev, hodnota] : vetaP)
        nazvy.push_back(nazev);
    // The exact set of names, in name order: an extra or missing attribute fails the test.
    EXPECT_EQ(nazvy, (std::vector<std::string>{"c_orient",      "c_pop",        "c_pracufo",  "c_ufo",
                                               "dic",           "dodobchjm",    "naz_obce",   "opr_jmeno",
                                               "opr_postaveni", "opr_prijmeni", "psc",        "sest_jmeno",
                                               "sest_prijmeni", "sest_telef",   "typ_ds",     "ulice",
                                               "zast_ic",       "zast_kod",     "zast_nazev", "zast_typ",
                                               "zkrobchjm"}));
    // Dodatek is written as dodobchjm with its trailing space kept.
    EXPECT_EQ(testdph::Hodnota(vetaP, "dodobchjm"), "pobočka ");
    // zast_ic keeps the company's leading zeros.
    EXPECT_EQ(testdph::Hodnota(vetaP, "zast_ic"), "0025596641");
}

TEST(UGenerujSHlaseni, ExamplePacketsHoldTheExampleList)
{
    // EXAMPLES_UPDATE=1 writes examples/SHlaseni/ again from the definitions in DataSHlaseni.h.
    const TDataSHl definice = Data(testdph::PrikladRadkySHl());
    const std::vector<std::pair<std::string, const TClientDataSet*>> pakety = {
        {"UdFirmy.cds", definice.UdFirmy.get()},
        {"HlavaSHl.cds", definice.HlavaSHl.get()},
        {"RadkySHl.cds", definice.RadkySHl.get()}};
    // OverPaketyPrikladu compares the packets in examples/SHlaseni/ with these definitions.
    testdph::OverPaketyPrikladu(testdph::SlozkaPrikladuSHlaseni(), pakety);
}

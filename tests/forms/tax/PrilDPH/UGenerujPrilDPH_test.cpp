/*
 * Tests the reverse-charge listing generator on data sets built in memory. Each test builds the
 * company, header and row data sets through Data, and Generuj points the generator's three
 * data-set fields at them and runs it. The test then reads the sentences under the document's
 * "DPHEVD" element. The cases cover the example against its golden file, how one row becomes a
 * VetaE sentence, the refusal of a tax ID without a country code, a header with no rows, and the
 * bundled example packets.
 */
#include "forms/tax/PrilDPH/UGenerujPrilDPH.h"

#include "forms/tax/PaketyPrikladu.h"
#include "forms/tax/PrilDPH/DataPrilDPH.h"
#include "forms/tax/VetyPisemnosti.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using testdph::TAtributy;
using testdph::THodnoty;

// Owns the three data sets. The generator is given only raw pointers into them, so a TDataPrilDPH
// must outlive every use of the generator that reads them.
struct TDataPrilDPH
{
    std::unique_ptr<TClientDataSet> UdFirmy, HlavaDPH, PrilDPH;
};

// Only the rows vary from test to test. The company is always the example company, and the header
// is the example's second-quarter header unless another is passed.
TDataPrilDPH Data(const std::vector<THodnoty>& radky, const THodnoty& hlava = testdph::PrikladHlavaPrilDPH())
{
    return {testdph::VytvorDataSet(testdph::PoleUdFirmy(), {testdph::PrikladUdFirmy()}),
            testdph::VytvorDataSet(testdph::PoleHlavaPrilDPH(), {hlava}),
            testdph::VytvorDataSet(testdph::PoleRadkyPrilDPH(), radky)};
}

// All three fields are set before Generuj runs. The generator is returned so that a caller can
// read Dokument() straight away.
TGenerujPrilDPH& Generuj(TGenerujPrilDPH& generator, const TDataPrilDPH& data)
{
    generator.FDataSetUdFirmy = data.UdFirmy.get();
    generator.FDataSetHlavaDPH = data.HlavaDPH.get();
    generator.FDataSetPrilDPH = data.PrilDPH.get();
    generator.Generuj();
    return generator;
}

} // namespace

TEST(UGenerujPrilDPH, ExampleMatchesItsGoldenDocument)
{
    TGenerujPrilDPH generator;
    Generuj(generator, Data(testdph::PrikladRadkyPrilDPH()));
    // CompareWithGolden returns an empty string when the document matches the golden file.
    EXPECT_EQ(CompareWithGolden(generator.Dokument().SaveToString(), "forms/tax/PrilDPH-priklad.xml"), "");
    // The example's four rows give one VetaD, then one VetaP, then four VetaE sentences in row
    // order.
    EXPECT_EQ(testdph::Vety(generator.Dokument(), "DPHEVD"),
              (std::vector<std::string>{"VetaD", "VetaP", "VetaE", "VetaE", "VetaE", "VetaE"}));
    // No schema exists for "DPHEVD": the saved file is checked as the bytes it must begin with.
    TTempFolder folder;
    generator.Uloz(folder.File("PrilDPH.xml"));
    EXPECT_EQ(ReadFile(folder.File("PrilDPH.xml")).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0),
              0u);
}

TEST(UGenerujPrilDPH, RowSentenceFromQuantityUnitDateAndBase)
{
    struct Case
    {
        THodnoty radek;
        TAtributy vetaE;
    };
    // The first case shows that quantity "0" writes no roz_pl, while "ks" still writes roz_pl_j.
    // The second keeps "kg  " with its trailing spaces. The third has no date and no code, so
    // d_uskut_pl is left out and kod_pred_pl is empty. It shows that "CZ" alone gives an empty
    // dic_dod, and that quantity -3 and a unit of spaces write neither roz_pl nor roz_pl_j.
    const Case cases[] = {
        {{{"Datum", "04.04.2025"},
          {"DIC", "CZ25596641"},
          {"Kod", "4"},
          {"Mnozstvi", "0"},
          {"MJ", "ks"},
          {"ZakladDPH", "100"}},
         {{"d_uskut_pl", "04.04.2025"},
          {"dic_dod", "25596641"},
          {"kod_pred_pl", "4"},
          {"roz_pl_j", "ks"},
          {"zakl_dane", "100"}}},
        {{{"Datum", "20.06.2025"},
          {"DIC", "CZ45272956"},
          {"Kod", "11"},
          {"Mnozstvi", "12"},
          {"MJ", "kg  "},
          {"ZakladDPH", "96000"}},
         {{"d_uskut_pl", "20.06.2025"},
          {"dic_dod", "45272956"},
          {"kod_pred_pl", "11"},
          {"roz_pl", "12"},
          {"roz_pl_j", "kg  "},
          {"zakl_dane", "96000"}}},
        {{{"DIC", "CZ"}, {"Mnozstvi", "-3"}, {"MJ", "   "}, {"ZakladDPH", "-50"}},
         {{"dic_dod", ""}, {"kod_pred_pl", ""}, {"zakl_dane", "-50"}}},
    };
    for (const Case& c : cases) {
        TGenerujPrilDPH generator;
        Generuj(generator, Data({c.radek}));
        EXPECT_EQ(testdph::VetyNazvem(generator.Dokument(), "DPHEVD", "VetaE"),
                  std::vector<TAtributy>{c.vetaE});
    }
}

TEST(UGenerujPrilDPH, TaxIdWithoutCountryCodeIsRefusedNamingTheRow)
{
    // The listing files the ID without its first two characters: they must be the country code, or the
    // ID's first digits would be filed away. An empty ID is written empty.
    struct Case
    {
        const char* dic;
        std::string vysledek; // "dic_dod", or the message
    };
    // Lowercase "cz" is accepted and stripped. A leading space, a single character and "Č" are
    // refused. The message says row 2 because the test changes radky[1].
    const Case cases[] = {
        {"CZ25596641", "25596641"},
        {"cz699001234", "699001234"},
        {"", ""},
        {"CZ", ""},
        {"25596641", "Řádek 2, pole „DIC“: DIČ „25596641“ nezačíná kódem státu (například CZ12345678)."},
        {" CZ25596641",
         "Řádek 2, pole „DIC“: DIČ „ CZ25596641“ nezačíná kódem státu (například CZ12345678)."},
        {"C", "Řádek 2, pole „DIC“: DIČ „C“ nezačíná kódem státu (například CZ12345678)."},
        {"ČZ25596641", "Řádek 2, pole „DIC“: DIČ „ČZ25596641“ nezačíná kódem státu (například CZ12345678)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dic);
        std::vector<THodnoty> radky = testdph::PrikladRadkyPrilDPH();
        radky[1]["DIC"] = c.dic;
        TGenerujPrilDPH generator;
        const TDataPrilDPH data = Data(radky);
        const std::string zprava = ExceptionMessage([&] { Generuj(generator, data); });
        // An expected result that starts with "Řádek" is the message the case must throw. Any
        // other result is the dic_dod value that the second VetaE must carry.
        if (c.vysledek.rfind("Řádek", 0) == 0) {
            EXPECT_EQ(zprava, c.vysledek);
        } else {
            // ExceptionMessage gives "(no exception)" when the generator throws nothing.
            ASSERT_EQ(zprava, "(no exception)");
            const auto vety = testdph::VetyNazvem(generator.Dokument(), "DPHEVD", "VetaE");
            // All four example rows are written, so vety[1] is the sentence of the changed row.
            ASSERT_EQ(vety.size(), 4u);
            const auto dic = std::find_if(vety[1].begin(), vety[1].end(),
                                          [](const auto& atribut) { return atribut.first == "dic_dod"; });
            ASSERT_NE(dic, vety[1].end());
            EXPECT_EQ(dic->second, c.vysledek);
        }
    }
}

TEST(UGenerujPrilDPH, HeaderOfAQuarterlyListingAndNoRows)
{
    TGenerujPrilDPH generator;
    // With no rows, only the header sentences remain. VetaD takes ctvrt, rok, d_poddp and
    // typ_vypisu from the example header. The header's Mesic "00" becomes no attribute.
    Generuj(generator, Data({}));
    EXPECT_EQ(testdph::Vety(generator.Dokument(), "DPHEVD"), (std::vector<std::string>{"VetaD", "VetaP"}));
    EXPECT_EQ(testdph::VetyNazvem(generator.Dokument(), "DPHEVD", "VetaD"),
              (std::vector<TAtributy>{{{"ctvrt", "2"},
                                       {"d_poddp", "24.07.2025"},
                                       {"dokument", "EVD"},
                                       {"k_uladis", "DPH"},
                                       {"rok", "2025"},
                                       {"typ_vypisu", "D"}}}));
}

TEST(UGenerujPrilDPH, ExamplePacketsHoldTheExampleListing)
{
    // EXAMPLES_UPDATE=1 writes examples/PrilDPH/ again from the definitions in DataPrilDPH.h.
    const TDataPrilDPH definice = Data(testdph::PrikladRadkyPrilDPH());
    const std::vector<std::pair<std::string, const TClientDataSet*>> pakety = {
        {"UdFirmy.cds", definice.UdFirmy.get()},
        {"HlavaDPH.cds", definice.HlavaDPH.get()},
        {"RadkyPr.cds", definice.PrilDPH.get()}};
    // Compares each packet byte for byte against the data set. The packets are written first when
    // EXAMPLES_UPDATE is set.
    testdph::OverPaketyPrikladu(testdph::SlozkaPrikladuPrilDPH(), pakety);
}

/*
 * Tests the two ways of filling the "VetaP" taxpayer sentence from a one-row "UdFirmy" dataset:
 * SlozVetaPSpolecna writes values as stored, and SlozVetaPTypova reads some as numbers and trims
 * others. The helpers build a fresh document for each call and return the attributes in written
 * order. Hodnota then tells an attribute that was left out from one written empty.
 */
#include "forms/tax/UVetaP.h"

#include "forms/tax/DPH/DataDPH.h"

#include <gtest/gtest.h>

namespace {

using TAtributy = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<TClientDataSet> Firma(const testdph::THodnoty& hodnoty)
{
    return testdph::VytvorDataSet(testdph::PoleUdFirmy(), {hodnoty});
}

TAtributy Spolecna(const testdph::THodnoty& hodnoty)
{
    auto firma = Firma(hodnoty);
    TXmlDocument doc;
    TXmlNode veta = doc.CreateDocumentElement("VetaP");
    SlozVetaPSpolecna(veta, *firma);
    return veta.Attributes();
}

TAtributy Typova(const testdph::THodnoty& hodnoty)
{
    auto firma = Firma(hodnoty);
    TXmlDocument doc;
    TXmlNode veta = doc.CreateDocumentElement("VetaP");
    SlozVetaPTypova(veta, *firma);
    return veta.Attributes();
}

// Gives nullopt when the attribute was not written at all, which the tests use to show a value was
// left out rather than written empty.
std::optional<std::string> Hodnota(const TAtributy& atributy, const std::string& nazev)
{
    for (const auto& [n, v] : atributy)
        if (n == nazev)
            return v;
    return std::nullopt;
}

} // namespace

TEST(UVetaP, EmptyTaxpayerGivesAnEmptySentence)
{
    // An empty "zast_ic" is left out: the schemas take it as optional and refuse it empty.
    EXPECT_EQ(Spolecna({}), TAtributy{});
    // The office codes are "0" because the typed style reads them as whole numbers, yet zero codes
    // still produce no attribute.
    EXPECT_EQ(Typova({{"CPracUFO", "0"}, {"CUFO", "0"}}), TAtributy{});
}

TEST(UVetaP, RepresentativeIdAndTaxIdInBothStyles)
{
    struct Case
    {
        const char* pole;
        const char* hodnota;
        const char* atribut;
        std::optional<std::string> spolecna;
        std::optional<std::string> typova;
    };
    // An ID of zeros, empty or blanks is left out in both styles; otherwise the direct style keeps
    // the leading zeros and the typed one drops them. A tax ID loses its "CZ", and nothing or only
    // blanks after it means no attribute.
    const Case cases[] = {
        {"ZastIC", "0000000000", "zast_ic", std::nullopt, std::nullopt},
        {"ZastIC", "", "zast_ic", std::nullopt, std::nullopt},
        {"ZastIC", "   ", "zast_ic", std::nullopt, std::nullopt},
        {"ZastIC", "0001234567", "zast_ic", "0001234567", "1234567"},
        {"ZastIC", "25596641", "zast_ic", "25596641", "25596641"},
        {"DIC", "CZ12345678", "dic", "12345678", "12345678"},
        {"DIC", "CZ", "dic", std::nullopt, std::nullopt},
        {"DIC", "", "dic", std::nullopt, std::nullopt},
        {"DIC", "CZ   ", "dic", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pole) + "=" + c.hodnota);
        testdph::THodnoty hodnoty = {{c.pole, c.hodnota}, {"CPracUFO", "0"}, {"CUFO", "0"}};
        EXPECT_EQ(Hodnota(Spolecna(hodnoty), c.atribut), c.spolecna);
        EXPECT_EQ(Hodnota(Typova(hodnoty), c.atribut), c.typova);
    }
}

TEST(UVetaP, TrailingBlanksStayInTheDirectStyleOnly)
{
    const testdph::THodnoty hodnoty = {
        {"Misto", "Praha 4  "}, {"NazUlice", "  "}, {"CPracUFO", "0"}, {"CUFO", "0"}};
    const TAtributy spolecna = Spolecna(hodnoty);
    // The direct style keeps the town's trailing blanks but still leaves out the all-blank street;
    // the typed style trims the town.
    EXPECT_EQ(Hodnota(spolecna, "naz_obce"), "Praha 4  ");
    EXPECT_EQ(Hodnota(spolecna, "ulice"), std::nullopt);
    EXPECT_EQ(Hodnota(Typova(hodnoty), "naz_obce"), "Praha 4");
}

TEST(UVetaP, FullTaxpayerInTableOrder)
{
    testdph::THodnoty hodnoty = testdph::PrikladUdFirmy();
    hodnoty["JmenoFO"] = "Karel";
    hodnoty["PrijmeniFO"] = "Novák";
    hodnoty["TitulFO"] = "Ing.";
    hodnoty["ZastDatNar"] = "03.04.1970";
    hodnoty["ZastEvCislo"] = "KDP 471";
    hodnoty["ZastJmeno"] = "Eva";
    hodnoty["ZastPrijmeni"] = "Novotná";
    const TAtributy atributy = Spolecna(hodnoty);
    std::vector<std::string> nazvy;
    for (const auto& [n, v] : atributy)
        nazvy.push_back(n);
    std::vector<std::string> ocekavane;
    for (const TAtributPole& a : VetaPSpolecnaAtributy())
        ocekavane.push_back(a.Atribut);
    // With every field filled, all 30 attributes of VetaPSpolecnaAtributy must be written in that
    // table's order.
    EXPECT_EQ(nazvy, ocekavane);
    EXPECT_EQ(ocekavane.size(), 30u);
    EXPECT_EQ(Hodnota(atributy, "zast_dat_nar"), "03.04.1970");
    EXPECT_EQ(Hodnota(atributy, "zkrobchjm"), "Pekárna Vltava s.r.o.");

    const TAtributy typova = Typova(hodnoty);
    EXPECT_EQ(Hodnota(typova, "c_pop"), "1543");
    EXPECT_EQ(Hodnota(typova, "c_ufo"), "451");
    EXPECT_EQ(Hodnota(typova, "zast_dat_nar"), "03.04.1970");
}

TEST(UVetaP, TypedVariantTakesHouseNumberAsWholeNumber)
{
    struct Case
    {
        const char* cp;
        std::optional<std::string> c_pop;
    };
    // "0", a number with letters and an empty house number are all left out.
    const Case cases[] = {{"1543", "1543"}, {"0", std::nullopt}, {"12a", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp);
        EXPECT_EQ(Hodnota(Typova({{"CP", c.cp}, {"CPracUFO", "0"}, {"CUFO", "0"}}), "c_pop"), c.c_pop);
    }
}

TEST(UVetaP, MissingFieldFails)
{
    auto firma = testdph::VytvorDataSet({{"DIC", TFieldType::ftString, 14}}, {{{"DIC", "CZ1"}}});
    TXmlDocument doc;
    // A dataset lacking the other columns makes the field lookup throw EDatabaseError instead of
    // skipping them.
    EXPECT_THROW(SlozVetaPSpolecna(doc.CreateDocumentElement("VetaP"), *firma), EDatabaseError);
}

TEST(UVetaP, TypedVariantRefusesAnOfficeCodeThatIsNoNumber)
{
    // The writer style reads the office codes as whole numbers; a text there is the data's fault.
    EXPECT_THROW(Typova({{"CPracUFO", "0"}, {"CUFO", "45x"}}), Exception);
    // The direct style writes the code as text and does not throw.
    EXPECT_NO_THROW(Spolecna({{"CUFO", "45x"}}));
}

#include "forms/social/RELDP/UGenerujRELDP.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/RELDP/DataRELDP.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

using namespace testreldp;

// The two data sets opened as the manager opens them: both sorted by "Poradi", the lines linked to the sheet.
struct TListyRadky
{
    std::unique_ptr<TClientDataSet> Listy;
    std::unique_ptr<TClientDataSet> Radky;
};

TListyRadky Otevri(const std::vector<THodnotyRadku>& listy, const std::vector<THodnotyRadku>& radky,
                   std::vector<TPoleDef> poleListu = PoleListu())
{
    TListyRadky data{VytvorDataSet(poleListu, listy), VytvorDataSet(PoleRadku(), radky)};
    data.Listy->SetIndexFieldNames("Poradi");
    data.Radky->SetIndexFieldNames("Poradi");
    data.Radky->SetMasterSource(data.Listy.get());
    data.Radky->SetMasterFields("Poradi");
    data.Listy->First();
    return data;
}

TXmlNode Generuj(TGenerujRELDP& generator, TListyRadky& data)
{
    generator.FDataSetRELDP = data.Listy.get();
    generator.FDataSetRadkyRELDP = data.Radky.get();
    generator.Generuj();
    return generator.Dokument().DocumentElement();
}

} // namespace

TEST(UGenerujRELDP, ExampleMatchesItsGoldenDocument)
{
    auto data = Otevri(PrikladListy(), PrikladRadky());
    TGenerujRELDP generator(testcssz::SOddelovacem(','));
    Generuj(generator, data);
    EXPECT_EQ(CompareWithGolden(generator.Dokument().SaveToString(), "forms/social/RELDP-priklad.xml"), "");
}

TEST(UGenerujRELDP, SheetsInTheirOrderWithTheirOwnNumberedLines)
{
    auto data = Otevri(PrikladListy(), PrikladRadky());
    TGenerujRELDP generator;
    const TXmlNode koren = Generuj(generator, data);
    EXPECT_EQ(koren.LocalName(), "RELDP");
    EXPECT_EQ(koren.NamespaceURI(), NamespaceCSSZ("/ELDP09"));
    EXPECT_EQ(koren.Attribute("version"), "2009,1");
    const auto listy = testcssz::Prvky(koren, "eldp09");
    ASSERT_EQ(listy.size(), 2u);
    EXPECT_EQ(listy[0].Attribute("sqnr"), "1");
    EXPECT_EQ(testcssz::Atribut(listy[0], "client/name@sur"), "Černá");
    EXPECT_EQ(listy[1].Attribute("sqnr"), "2");

    struct Ocekavane
    {
        std::string coun, sinc, sdex;
        std::vector<std::pair<std::string, std::string>> radky; // row, cod
    };
    const Ocekavane ocekavane[] = {{"2", "480000", "", {{"1", "1"}, {"2", "P"}}},
                                   {"3", "540000", "", {{"1", "1"}, {"2", "B"}, {"3", "1"}}}};
    for (size_t i = 0; i < listy.size(); ++i) {
        SCOPED_TRACE(i);
        const TXmlNode items = listy[i].FindChild("items");
        EXPECT_EQ(items.Attribute("coun"), ocekavane[i].coun);
        EXPECT_EQ(items.Attribute("sinc"), ocekavane[i].sinc);
        EXPECT_EQ(items.Attribute("sdex"), ocekavane[i].sdex);
        EXPECT_EQ(items.Attribute("sdar"), "");
        const auto radky = testcssz::Prvky(items, "t1");
        ASSERT_EQ(radky.size(), ocekavane[i].radky.size());
        for (size_t r = 0; r < radky.size(); ++r) {
            EXPECT_EQ(radky[r].Attribute("row"), ocekavane[i].radky[r].first);
            EXPECT_EQ(radky[r].Attribute("cod"), ocekavane[i].radky[r].second);
        }
    }
}

TEST(UGenerujRELDP, ValuesFollowTheirRules)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku list;  // changes of the only sheet
        THodnotyRadku radek; // changes of its only line
        const char* cesta;   // below "eldp09"
        std::string hodnota;
    };
    const Case cases[] = {
        {"year without leading zeros", {{"Rok", Variant(" 02025 ")}}, {}, "@yer", "2025"},
        {"district without leading zeros", {}, {}, "@dep", "702"},
        {"district of zeros empty", {{"Okres", Variant("000")}}, {}, "@dep", ""},
        {"district name trimmed only", {{"NazevOkresu", Variant(" 0Brno ")}}, {}, "@nam", "0Brno"},
        {"type raw", {{"TypELDP", Variant(" 01 ")}}, {}, "@typ", " 01 "},
        {"sheet number 0 empty", {{"Poradi", Variant(0)}}, {{"Poradi", Variant(0)}}, "@sqnr", ""},
        {"no correction date empty", {}, {}, "@dre", ""},
        {"correction date", {{"DenOpravy", Datum(2026, 2, 3)}}, {}, "@dre", "2026-02-03"},
        {"birth number trimmed with its zeros", {}, {}, "client@bno", "0061011236"},
        {"postcode keeps its zero", {}, {}, "client/adr@pnu", "01001"},
        {"house number 0 kept", {{"CP", Variant("0")}}, {}, "client/adr@num", "0"},
        {"title empty", {}, {}, "client/name@tit", ""},
        {"birth date", {}, {}, "client/birth@dat", "2000-11-01"},
        {"employer's number keeps its zeros", {{"ICO", Variant("004718267")}}, {}, "comp@id", "004718267"},
        {"variable symbol keeps its zeros", {}, {}, "comp@vs", "0012345678"},
        {"company name keeps its zero", {{"Firma", Variant(" 0 s.r.o. ")}}, {}, "comp@nam", "0 s.r.o."},
        {"created", {}, {}, "comp@cre", "2026-01-20"},
        {"valid from", {}, {}, "comp@fro", "2025-01-01"},
        {"line code without leading zeros", {}, {{"Kod", Variant(" 001 ")}}, "items/t1@cod", "1"},
        {"month without leading zeros", {}, {{"M03", Variant("05")}}, "items/t1@m3", "5"},
        {"month of zeros empty", {}, {{"M12", Variant("00")}}, "items/t1@m12", ""},
        {"thirteenth month empty", {}, {}, "items/t1@m13", ""},
        {"small scale", {}, {{"MalyRozsah", Variant(true)}}, "items/t1@sre", "A"},
        {"not small scale", {}, {}, "items/t1@sre", "N"},
        {"no days empty", {}, {{"Dny", Variant(0)}}, "items/t1@din", ""},
        {"line dates", {}, {}, "items/t1@to", "2025-12-31"},
        {"excluded periods", {}, {{"VylDoby", Variant(12)}}, "items/t1@dex", "12"},
        {"their sum", {}, {{"VylDoby", Variant(12)}}, "items@sdex", "12"},
        {"deducted periods", {}, {{"DobyOdect", Variant(4)}}, "items@sdar", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        THodnotyRadku list = List(1, "Černá");
        list.insert(list.end(), c.list.begin(), c.list.end());
        THodnotyRadku radek = Radek(1, "1", 365, 480000, 0);
        radek.insert(radek.end(), c.radek.begin(), c.radek.end());
        auto data = Otevri({list}, {radek});
        TGenerujRELDP generator;
        const auto listy = testcssz::Prvky(Generuj(generator, data), "eldp09");
        ASSERT_EQ(listy.size(), 1u);
        EXPECT_EQ(testcssz::Atribut(listy[0], c.cesta), c.hodnota);
    }
}

TEST(UGenerujRELDP, ASheetWithoutLinesHasEmptySums)
{
    auto data = Otevri({List(1, "Černá"), List(2, "Novák")}, {Radek(2, "1", 10, 100, 1)});
    TGenerujRELDP generator;
    const TXmlNode items = testcssz::Prvky(Generuj(generator, data), "eldp09")[0].FindChild("items");
    for (const char* atribut : {"coun", "sdex", "sinc", "sdar"})
        EXPECT_EQ(testcssz::Atribut(items, std::string("@") + atribut), "") << atribut;
    EXPECT_TRUE(items.ChildElements().empty());
}

TEST(UGenerujRELDP, ADateBefore1900IsRefusedNamingTheSheetTheLineTheFileAndTheField)
{
    struct Case
    {
        int list;  // index in the example's sheets, which stand out of order
        int radek; // index in the example's lines, which are interleaved; -1 for none
        const char* pole;
        std::string zprava;
    };
    const Case cases[] = {
        {0, -1, "DenNarozeni",
         "Evidenční list 2 (soubor EVLISTY.CDS), pole „DenNarozeni“ obsahuje neplatné datum 01.01.1800"},
        {1, -1, "DenVyhotov",
         "Evidenční list 1 (soubor EVLISTY.CDS), pole „DenVyhotov“ obsahuje neplatné datum 01.01.1800"},
        // The fifth line given is the third of sheet 2, the fourth the second of sheet 1.
        {0, 4, "Od",
         "Evidenční list 2, řádek 3 (soubor RADKYEL.CDS), pole „Od“ obsahuje neplatné datum 01.01.1800"},
        {0, 3, "Do",
         "Evidenční list 1, řádek 2 (soubor RADKYEL.CDS), pole „Do“ obsahuje neplatné datum 01.01.1800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zprava);
        auto listy = PrikladListy();
        auto radky = PrikladRadky();
        (c.radek < 0 ? listy[c.list] : radky[c.radek]).push_back({c.pole, Datum(1800, 1, 1)});
        auto data = Otevri(listy, radky);
        data.Listy->SetFileName("/data/EVLISTY.CDS");
        data.Radky->SetFileName("/data/RADKYEL.CDS");
        TGenerujRELDP generator;
        EXPECT_EQ(testcssz::Chyba([&] { Generuj(generator, data); }), c.zprava);
    }
}

TEST(UGenerujRELDP, AMissingFieldIsNamed)
{
    std::vector<TPoleDef> pole = PoleListu();
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "MistoNar"; });
    auto data = Otevri({{{"Poradi", Variant(1)}}}, {}, pole);
    TGenerujRELDP generator;
    EXPECT_NE(testcssz::Chyba([&] { Generuj(generator, data); }).find("MistoNar"), std::string::npos);
}

TEST(UGenerujRELDP, ExamplePacketsHoldTheExampleRows)
{
    auto listy = VytvorDataSet(PoleListu(), PrikladListy());
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("RELDP") + "EVLISTY.CDS", *listy);
    auto radky = VytvorDataSet(PoleRadku(), PrikladRadky());
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("RELDP") + "RADKYEL.CDS", *radky);
}

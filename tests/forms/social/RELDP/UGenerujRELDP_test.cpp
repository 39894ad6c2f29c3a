/*
 * Tests of TGenerujRELDP, which turns a data set of record sheets and a data set of their lines
 * into an XML document. Each test builds both sets from helper rows and links the lines to the
 * sheets through Otevri. Generuj then hands the two sets to the generator's fields and runs it.
 * The tests read the document back and check it against a golden file, element order and
 * numbering, the value rules of single attributes, empty sums, 64-bit sum limits, refused dates, a
 * missing field and the installed example packets.
 */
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
    // Declared before Radky, so it is destroyed after the lines set that uses it as its master.
    std::unique_ptr<TClientDataSet> Listy;
    std::unique_ptr<TClientDataSet> Radky;
};

// Field definitions default to the helpers' full sets; a test may pass trimmed ones to leave a
// field out.
TListyRadky Otevri(const std::vector<THodnotyRadku>& listy, const std::vector<THodnotyRadku>& radky,
                   std::vector<TPoleDef> poleListu = PoleListu(),
                   std::vector<TPoleDef> poleRadku = PoleRadku())
{
    TListyRadky data{VytvorDataSet(poleListu, listy), VytvorDataSet(poleRadku, radky)};
    data.Listy->SetIndexFieldNames("Poradi");
    // The lines' index on "Poradi" is what the master link filters on, so only lines whose
    // "Poradi" equals the current sheet's number show through Radky.
    data.Radky->SetIndexFieldNames("Poradi");
    data.Radky->SetMasterSource(data.Listy.get());
    data.Radky->SetMasterFields("Poradi");
    // Stands on the first sheet in index order, so the linked lines are already filtered when
    // generation starts.
    data.Listy->First();
    return data;
}

// The generator gets pointers it does not own, so data must outlive the call. The returned root
// belongs to the generator's document and is read while the generator lives.
TXmlNode Generuj(TGenerujRELDP& generator, TListyRadky& data)
{
    generator.FDataSetRELDP = data.Listy.get();
    generator.FDataSetRadkyRELDP = data.Radky.get();
    generator.Generuj();
    return generator.Dokument().DocumentElement();
}

} // namespace

// The whole example document compared byte for byte with the stored golden file; an empty string
// from CompareWithGolden means no difference.
TEST(UGenerujRELDP, ExampleMatchesItsGoldenDocument)
{
    auto data = Otevri(PrikladListy(), PrikladRadky());
    TGenerujRELDP generator(testcssz::SOddelovacem(','));
    Generuj(generator, data);
    EXPECT_EQ(CompareWithGolden(generator.Dokument().SaveToString(), "forms/social/RELDP-priklad.xml"), "");
}

// Checks the root, then each sheet's numbering and its lines. Lines are numbered from 1 again in
// each sheet rather than across the document.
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
    // The first sheet has two lines summing to 480000 and the second has three summing to 540000.
    // "coun" follows the line count, and "sdex" stays empty.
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

// Each case changes one field of a single sheet with a single line and reads one attribute. The
// path is given as elements separated by "/" with the attribute after "@".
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
    // The rules differ by field. " 02025 " is trimmed and loses its leading zeros to "2025", while
    // "000" loses all of them and is emitted empty. Birth numbers, postcodes, company numbers and
    // names keep their zeros, and the type is passed through untrimmed.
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
        // The case's changes are appended after the default sheet's values.
        list.insert(list.end(), c.list.begin(), c.list.end());
        // The line's first argument is 1, which is the "Poradi" that links it to sheet 1.
        THodnotyRadku radek = Radek(1, "1", 365, 480000, 0);
        radek.insert(radek.end(), c.radek.begin(), c.radek.end());
        auto data = Otevri({list}, {radek});
        TGenerujRELDP generator;
        const auto listy = testcssz::Prvky(Generuj(generator, data), "eldp09");
        ASSERT_EQ(listy.size(), 1u);
        EXPECT_EQ(testcssz::Atribut(listy[0], c.cesta), c.hodnota);
    }
}

// Sheet 1 gets no line, because the only line carries "Poradi" 2. Its four sums come out as empty
// strings rather than "0", and "items" has no children.
TEST(UGenerujRELDP, ASheetWithoutLinesHasEmptySums)
{
    auto data = Otevri({List(1, "Černá"), List(2, "Novák")}, {Radek(2, "1", 10, 100, 1)});
    TGenerujRELDP generator;
    const TXmlNode items = testcssz::Prvky(Generuj(generator, data), "eldp09")[0].FindChild("items");
    for (const char* atribut : {"coun", "sdex", "sinc", "sdar"})
        EXPECT_EQ(testcssz::Atribut(items, std::string("@") + atribut), "") << atribut;
    EXPECT_TRUE(items.ChildElements().empty());
}

// Worked sums: 2,000,000,000 twice gives 4,000,000,000, past the 32-bit range. INT32_MAX +
// INT32_MAX + INT32_MIN gives 2147483646. (Max−1) + (−1) + 3 reaches Max+1 on the third line and
// is refused there. −Max + (−2) passes the lower limit on the second line.
TEST(UGenerujRELDP, ASheetsSumsAreMadeIn64BitsAndASumPastThemIsRefusedNamingTheLine)
{
    // The lines' numbers as 32-bit fields, as the legacy application writes them, or as 64-bit ones.
    const auto poleRadku = [](TFieldType typ) {
        // The line definitions with only the base and excluded-period fields switched to the given
        // type, the rest as the helper defines them.
        std::vector<TPoleDef> pole = PoleRadku();
        for (TPoleDef& p : pole)
            if (std::string(p.Nazev) == "VymZaklad" || std::string(p.Nazev) == "VylDoby")
                p.Typ = typ;
        return pole;
    };
    constexpr std::int64_t Max = INT64_MAX;
    // The refusal's fixed tail; the limit is printed with thin spaces between digit groups.
    const std::string zaMaximem =
        "“: součet za list přesahuje "
        "9\u2009223\u2009372\u2009036\u2009854\u2009775\u2009807; opravte hodnotu na "
        "tomto řádku.";
    struct Case
    {
        const char* nazev;
        TFieldType typ;
        std::vector<std::int64_t> zaklady; // "VymZaklad" of the sheet's lines, each its "VylDoby" too
        std::string sinc;                  // or the refusal
    };
    const Case cases[] = {
        {"two bases of 2,000,000,000", TFieldType::ftInteger, {2'000'000'000, 2'000'000'000}, "4000000000"},
        {"the 32-bit extremes", TFieldType::ftInteger, {INT32_MAX, INT32_MAX, INT32_MIN}, "2147483646"},
        {"up to the 64-bit limit", TFieldType::ftLargeint, {Max - 1, 1}, std::to_string(Max)},
        {"down to the 64-bit limit", TFieldType::ftLargeint, {-Max, -1}, std::to_string(-Max - 1)},
        {"past it on the third line",
         TFieldType::ftLargeint,
         {Max - 1, -1, 3, 5},
         "Evidenční list 1, řádek 3 (soubor RADKYEL.CDS), pole „VymZaklad" + zaMaximem},
        {"below it on the second line",
         TFieldType::ftLargeint,
         {-Max, -2},
         "Evidenční list 1, řádek 2 (soubor RADKYEL.CDS), pole „VymZaklad" + zaMaximem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // A case is a refusal when its expected text starts with "Evidenční list"; rfind at
        // position 0 tests that prefix.
        const bool odmitnuto = c.sinc.rfind("Evidenční list", 0) == 0;
        std::vector<THodnotyRadku> radky;
        for (const std::int64_t zaklad : c.zaklady) {
            THodnotyRadku radek = Radek(1, "1", 365, 0, 0);
            radek.push_back({"VymZaklad", Variant(zaklad)});
            // The excluded periods sum alike; they stay 0 where the base alone is to pass the limit.
            radek.push_back({"VylDoby", Variant(odmitnuto ? std::int64_t{0} : zaklad)});
            radky.push_back(radek);
        }
        auto data = Otevri({List(1, "Černá")}, radky, PoleListu(), poleRadku(c.typ));
        // Only the file's name, not its folder, is expected in the message.
        data.Radky->SetFileName("/data/RADKYEL.CDS");
        TGenerujRELDP generator;
        // Chyba yields the thrown message, or "no error" when nothing is thrown.
        const std::string chyba = testcssz::Chyba([&] { Generuj(generator, data); });
        if (odmitnuto) {
            EXPECT_EQ(chyba, c.sinc);
            continue;
        }
        ASSERT_EQ(chyba, "no error");
        const TXmlNode items =
            testcssz::Prvky(generator.Dokument().DocumentElement(), "eldp09")[0].FindChild("items");
        // Each line's excluded periods equal its base here, so both sums must match the same
        // expected value.
        EXPECT_EQ(items.Attribute("sinc"), c.sinc);
        EXPECT_EQ(items.Attribute("sdex"), c.sinc);
        const auto t1 = testcssz::Prvky(items, "t1");
        ASSERT_EQ(t1.size(), c.zaklady.size());
        for (std::size_t i = 0; i < t1.size(); ++i)
            EXPECT_EQ(t1[i].Attribute("inc"), std::to_string(c.zaklady[i])) << i;
    }
}

// A date before 1900 stops generation. The message names the sheet by its number, the line by its
// place within that sheet, then the file, the field and the date as dd.mm.yyyy.
TEST(UGenerujRELDP, ADateBefore1900IsRefusedNamingTheSheetTheLineTheFileAndTheField)
{
    struct Case
    {
        int list;  // index in the example's sheets, which stand out of order
        int radek; // index in the example's lines, which are interleaved; -1 for none
        const char* pole;
        std::string zprava;
    };
    // Index 0 of the example's sheets is sheet 2 and index 1 is sheet 1, so the message carries
    // the "Poradi" value, not the position.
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
        // Both file names are set, since a sheet-level date names EVLISTY.CDS and a line-level one
        // RADKYEL.CDS.
        data.Listy->SetFileName("/data/EVLISTY.CDS");
        data.Radky->SetFileName("/data/RADKYEL.CDS");
        TGenerujRELDP generator;
        EXPECT_EQ(testcssz::Chyba([&] { Generuj(generator, data); }), c.zprava);
    }
}

// The sheet definitions lose "MistoNar", and the error only has to mention that field somewhere in
// its text.
TEST(UGenerujRELDP, AMissingFieldIsNamed)
{
    std::vector<TPoleDef> pole = PoleListu();
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "MistoNar"; });
    // One sheet holding only its number, and no lines.
    auto data = Otevri({{{"Poradi", Variant(1)}}}, {}, pole);
    TGenerujRELDP generator;
    EXPECT_NE(testcssz::Chyba([&] { Generuj(generator, data); }).find("MistoNar"), std::string::npos);
}

// The example packet files on disk are checked against data sets built from the same helper rows
// the other tests use.
TEST(UGenerujRELDP, ExamplePacketsHoldTheExampleRows)
{
    auto listy = VytvorDataSet(PoleListu(), PrikladListy());
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("RELDP") + "EVLISTY.CDS", *listy);
    auto radky = VytvorDataSet(PoleRadku(), PrikladRadky());
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("RELDP") + "RADKYEL.CDS", *radky);
}

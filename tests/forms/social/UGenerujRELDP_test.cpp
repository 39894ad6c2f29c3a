/*
 * Checks the RELDP generator. Sheets and their lines go in as two client data sets, both sorted by
 * "Poradi" and linked so that the line set follows the current sheet. They come out as one
 * "eldp09" element per sheet, each with an "items" element that holds numbered "t1" lines and
 * their sums. Helpers build one example sheet and one example line whose fields a test may
 * override, open the two sets the way the generator reads them, and assign both to the generator
 * before calling Generuj. The tests compare the whole document with a stored golden file, check
 * sheet order and line numbering, trace the formatting rule of each field, and check the
 * empty-sheet and missing-field cases.
 */
#include "forms/social/UGenerujRELDP.h"

#include "DataCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

// Sheet fields in the groups testcssz::PoleDleTypu takes: text fields first, then "Poradi", then
// the dates, with the last two groups empty. "DenOpravy" and "Titul" are declared, but List gives
// them no value, and the empty-date and empty-title cases rely on that.
std::vector<TPoleDef> PoleListu()
{
    return testcssz::PoleDleTypu({"Rok", "TypELDP", "Okres", "NazevOkresu", "RodneCislo", "Prijmeni", "Jmeno",
                                  "Titul", "Ulice", "CP", "PSC", "Obec", "Posta", "Stat", "RPrijmeni", "MistoNar",
                                  "VarSym", "ICO", "Firma"},
                                 {"Poradi"}, {"DenOpravy", "DenNarozeni", "DenVCOd", "DenVyhotov"}, {}, {});
}

// Line fields. "MalyRozsah" is the only field in the fourth group. "M13" is declared, but Radek
// never fills it, so the thirteenth month stays empty.
std::vector<TPoleDef> PoleRadku()
{
    return testcssz::PoleDleTypu({"Kod", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10",
                                  "M11", "M12", "M13"},
                                 {"Poradi", "Dny", "VymZaklad", "VylDoby", "DobyOdect"}, {"Od", "Do"},
                                 {"MalyRozsah"}, {});
}

// Builds one sheet with the given number and surname; the surname is also used for "RPrijmeni".
// Several values carry spaces or leading zeros (" 0051011234 ", "01001", "0012345678", "04718267")
// so that the trimming and zero-stripping rules show in the output.
THodnotyRadku List(int poradi, const char* prijmeni)
{
    return {{"Poradi", Variant(poradi)},
            {"Rok", Variant("2025")},
            {"TypELDP", Variant("01")},
            {"Okres", Variant("0702")},
            {"NazevOkresu", Variant("Brno-město")},
            {"RodneCislo", Variant(" 0051011234 ")},
            {"Prijmeni", Variant(prijmeni)},
            {"Jmeno", Variant("Jana")},
            {"Ulice", Variant("Lidická")},
            {"CP", Variant("12")},
            {"PSC", Variant("01001")},
            {"Obec", Variant("Žilina")},
            {"Posta", Variant("Žilina")},
            {"Stat", Variant("SK")},
            {"DenNarozeni", Datum(2000, 11, 1)},
            {"RPrijmeni", Variant(prijmeni)},
            {"MistoNar", Variant("Brno")},
            {"VarSym", Variant("0012345678")},
            {"ICO", Variant("04718267")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"DenVCOd", Datum(2025, 1, 1)},
            {"DenVyhotov", Datum(2026, 1, 20)}};
}

// Builds one line of sheet poradi. It covers the whole of 2025, is not small scale and has no
// deducted periods.
THodnotyRadku Radek(int poradi, const char* kod, int dny, int zaklad, int vylouceneDoby)
{
    THodnotyRadku radek{{"Poradi", Variant(poradi)},       {"Kod", Variant(kod)},
                        {"MalyRozsah", Variant(false)},    {"Od", Datum(2025, 1, 1)},
                        {"Do", Datum(2025, 12, 31)},       {"Dny", Variant(dny)},
                        {"VymZaklad", Variant(zaklad)},    {"VylDoby", Variant(vylouceneDoby)},
                        {"DobyOdect", Variant(0)}};
    // Names the months M01 to M12. For mesic 3 the name is "M" + "0" + "3" = "M03", and for 12 it
    // is "M12". Each month gets "X".
    for (int mesic = 1; mesic <= 12; ++mesic)
        radek.push_back({"M" + std::string(mesic < 10 ? "0" : "") + std::to_string(mesic), Variant("X")});
    return radek;
}

// Two sheets given out of order; the lines of both interleaved.
std::vector<THodnotyRadku> PrikladListy()
{
    return {List(2, "Novák"), List(1, "Černá")};
}

std::vector<THodnotyRadku> PrikladRadky()
{
    // Sheet 1 gets lines "01" and "P", whose bases add to 480000 + 0 = 480000. Sheet 2 gets "1",
    // "B" and "1", whose bases add to 300000 + 150000 + 90000 = 540000. These are the "sinc"
    // totals the order test expects.
    return {Radek(2, "1", 200, 300000, 0), Radek(1, "01", 365, 480000, 0), Radek(2, "B", 100, 150000, 0),
            Radek(1, "P", 0, 0, 0), Radek(2, "1", 65, 90000, 0)};
}

// The two data sets opened as the manager opens them: both sorted by "Poradi", the lines linked to the sheet.
struct TListyRadky
{
    // The line set takes this set as its master source, so the two are kept together in one value.
    std::unique_ptr<TClientDataSet> Listy;
    std::unique_ptr<TClientDataSet> Radky;
};

// The default poleListu lets a test drop a sheet field. Indexing both sets on "Poradi" makes the
// output order independent of the order in which the rows were given.
TListyRadky Otevri(const std::vector<THodnotyRadku>& listy, const std::vector<THodnotyRadku>& radky,
                   std::vector<TPoleDef> poleListu = PoleListu())
{
    TListyRadky data{VytvorDataSet(poleListu, listy), VytvorDataSet(PoleRadku(), radky)};
    data.Listy->SetIndexFieldNames("Poradi");
    data.Radky->SetIndexFieldNames("Poradi");
    // Linking on "Poradi" shows only the lines of the current sheet. A line whose number matches
    // no sheet is never reached.
    data.Radky->SetMasterSource(data.Listy.get());
    data.Radky->SetMasterFields("Poradi");
    // Moves to the sheet with the lowest "Poradi" before generating.
    data.Listy->First();
    return data;
}

TXmlNode Generuj(TGenerujRELDP& generator, TListyRadky& data)
{
    // Both data sets must be assigned before Generuj. The root returned is read from the
    // generator's own document.
    generator.FDataSetRELDP = data.Listy.get();
    generator.FDataSetRadkyRELDP = data.Radky.get();
    generator.Generuj();
    return generator.Dokument().DocumentElement();
}

} // namespace

TEST(UGenerujRELDP, ExampleMatchesItsGoldenDocument)
{
    auto data = Otevri(PrikladListy(), PrikladRadky());
    // This test builds the generator with SOddelovacem(',') and compares against the golden file;
    // the other tests use the default constructor. CompareWithGolden returns an empty string when
    // the texts match.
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
    // The sheet numbered 1 ("Černá") comes first, although it was given second.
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
    // For each sheet the test expects the line count, the sum of bases, and an empty "sdex"
    // because every line has 0 excluded periods. Lines are numbered from 1 within each sheet, and
    // their codes lose leading zeros, so "01" becomes "1".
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
    // The cases show these rules. Year, district, line code and months lose leading zeros, and an
    // all-zero value becomes empty. Birth number, postcode, IČO, variable symbol and company name
    // are only trimmed. The type is written raw. Dates are written as year-month-day. The
    // small-scale flag becomes "A" or "N". Zero days become empty.
    const Case cases[] = {
        {"year without leading zeros", {{"Rok", Variant(" 02025 ")}}, {}, "@yer", "2025"},
        {"district without leading zeros", {}, {}, "@dep", "702"},
        {"district of zeros empty", {{"Okres", Variant("000")}}, {}, "@dep", ""},
        {"district name trimmed only", {{"NazevOkresu", Variant(" 0Brno ")}}, {}, "@nam", "0Brno"},
        {"type raw", {{"TypELDP", Variant(" 01 ")}}, {}, "@typ", " 01 "},
        {"sheet number 0 empty", {{"Poradi", Variant(0)}}, {{"Poradi", Variant(0)}}, "@sqnr", ""},
        {"no correction date empty", {}, {}, "@dre", ""},
        {"correction date", {{"DenOpravy", Datum(2026, 2, 3)}}, {}, "@dre", "2026-02-03"},
        {"birth number trimmed with its zeros", {}, {}, "client@bno", "0051011234"},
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
    // Each case starts from one sheet and one line, both numbered 1, and appends its changes after
    // the base values. The "sheet number 0" case changes both numbers so the line stays linked to
    // its sheet.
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
    // Sheet 1 has no line, because the only line belongs to sheet 2. Its "items" element therefore
    // has empty sums, not zeros, and no children.
    auto data = Otevri({List(1, "Černá"), List(2, "Novák")}, {Radek(2, "1", 10, 100, 1)});
    TGenerujRELDP generator;
    const TXmlNode items = testcssz::Prvky(Generuj(generator, data), "eldp09")[0].FindChild("items");
    for (const char* atribut : {"coun", "sdex", "sinc", "sdar"})
        EXPECT_EQ(testcssz::Atribut(items, std::string("@") + atribut), "") << atribut;
    EXPECT_TRUE(items.ChildElements().empty());
}

TEST(UGenerujRELDP, AMissingFieldIsNamed)
{
    // Drops "MistoNar" from the sheet fields. The single sheet carries only its number, and the
    // error text must name the missing field.
    std::vector<TPoleDef> pole = PoleListu();
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "MistoNar"; });
    auto data = Otevri({{{"Poradi", Variant(1)}}}, {}, pole);
    TGenerujRELDP generator;
    EXPECT_NE(testcssz::Chyba([&] { Generuj(generator, data); }).find("MistoNar"), std::string::npos);
}

/*
 * Checks the print columns that the reverse-charge listing's header computes over its rows: the
 * two type crosses, the printed month, quarter and year, and SumaPlneni, the sum of the rows'
 * ZakladDPH. OtevriHlavu saves one header row to a packet and reopens it with the columns set
 * first, bound to a rows data set that the caller keeps alive while the header is read. The sum
 * tests also call SumaPlneni directly. They check that it leaves the rows' cursor (RecNo, Eof and
 * Bof) where it found it, and that a total beyond 32 bits stays exact.
 */
#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"

#include "forms/tax/PrilDPH/DataPrilDPH.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The header saved as a packet and opened again with its print columns over the rows, as the manager does.
std::unique_ptr<TClientDataSet> OtevriHlavu(const TTempFolder& folder, const testdph::THodnoty& hodnoty,
                                            TClientDataSet& radky)
{
    const std::string soubor = folder.File("HlavaDPH.cds");
    testdph::VytvorDataSet(testdph::PoleHlavaPrilDPH(), {hodnoty})->SaveToFile(soubor);
    auto hlava = std::make_unique<TClientDataSet>();
    // The columns are set while the data set is still closed, before the file name and Open, and
    // they are given radky, which must already hold its rows.
    NastavTiskoveSloupce(*hlava, TiskoveSloupcePrilDPHHlava(radky));
    hlava->SetFileName(soubor);
    hlava->Open();
    return hlava;
}

// One row per string, each with only ZakladDPH set; {"100", "250", "-50"} gives three rows.
std::vector<testdph::THodnoty> Zaklady(std::initializer_list<const char*> zaklady)
{
    std::vector<testdph::THodnoty> radky;
    for (const char* zaklad : zaklady)
        radky.push_back({{"ZakladDPH", zaklad}});
    return radky;
}

} // namespace

TEST(UTiskoveSloupcePrilDPH, CrossesAndPeriodOfTheHeader)
{
    struct Case
    {
        testdph::THodnoty hlava;
        const char* odberatel;
        const char* dodavatel;
        const char* mesic;
        const char* ctvrtleti;
    };
    // TypSHL "D" crosses the supplier, "O" crosses the customer and an empty type crosses neither.
    // Mesic "00" leaves the month blank and prints Ctvrt, while Ctvrt "0" leaves the quarter
    // blank. With no rows the sum is a zero Currency.
    const Case cases[] = {
        {{{"TypSHL", "D"}, {"Mesic", "00"}, {"Ctvrt", "2"}, {"Rok", "2025"}}, " ", "X", "", "2"},
        {{{"TypSHL", "O"}, {"Mesic", "05"}, {"Ctvrt", "0"}, {"Rok", "2025"}}, "X", " ", "05", ""},
        {{{"TypSHL", ""}, {"Mesic", "05"}, {"Ctvrt", "0"}, {"Rok", "0000"}}, " ", " ", "05", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hlava.at("TypSHL"));
        TTempFolder folder;
        auto radky = testdph::VytvorDataSet(testdph::PoleRadkyPrilDPH(), {});
        auto hlava = OtevriHlavu(folder, c.hlava, *radky);
        EXPECT_EQ(hlava->FieldByName("KrizekOdberatel")->AsString(), c.odberatel);
        EXPECT_EQ(hlava->FieldByName("KrizekDodavatel")->AsString(), c.dodavatel);
        EXPECT_EQ(hlava->FieldByName("TiskMesic")->AsString(), c.mesic);
        EXPECT_EQ(hlava->FieldByName("TiskCtvrtleti")->AsString(), c.ctvrtleti);
        // Only the year "0000" prints blank; every other case files 2025.
        EXPECT_EQ(hlava->FieldByName("TiskRok")->AsString(), c.hlava.at("Rok") == "0000" ? "" : "2025");
        EXPECT_EQ(hlava->FieldByName("SumaPlneni")->AsCurrency(), Currency());
    }
}

TEST(UTiskoveSloupcePrilDPH, SumOfTheBasesLeavesTheRowsWhereTheyWere)
{
    auto radky = testdph::VytvorDataSet(testdph::PoleRadkyPrilDPH(), Zaklady({"100", "250", "-50"}));
    TTempFolder folder;
    auto hlava = OtevriHlavu(folder, testdph::PrikladHlavaPrilDPH(), *radky);
    EXPECT_EQ(hlava->FieldByName("SumaPlneni")->AsCurrency(), Currency::FromInt(300));

    // A rows band half-way, at its last row and past its end: each place survives the sum.
    struct Case
    {
        int radek;
        bool zaKoncem;
    };
    // Row 3 followed by Next is past the end: Eof turns true while RecNo stays 3, and the sum must
    // keep both.
    for (const Case c : {Case{2, false}, Case{3, false}, Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(std::to_string(c.radek) + (c.zaKoncem ? " past the end" : ""));
        radky->SetRecNo(c.radek);
        if (c.zaKoncem)
            radky->Next();
        EXPECT_EQ(SumaPlneni(*radky), Currency::FromInt(300));
        EXPECT_EQ(radky->RecNo(), c.radek);
        EXPECT_EQ(radky->Eof(), c.zaKoncem);
    }
    // After First the data set is at Bof, which the sum must not clear; an empty rows set sums to
    // zero.
    radky->First();
    EXPECT_EQ(SumaPlneni(*radky), Currency::FromInt(300));
    EXPECT_TRUE(radky->Bof());
    EXPECT_EQ(SumaPlneni(*testdph::VytvorDataSet(testdph::PoleRadkyPrilDPH(), {})), Currency());
}

TEST(UTiskoveSloupcePrilDPH, SumOfTwoBillionCrownBasesDoesNotOverflow)
{
    // A 32-bit sum of these two rows printed -294 963 546.
    auto radky =
        testdph::VytvorDataSet(testdph::PoleRadkyPrilDPH(), Zaklady({"2000000000", "2000000000", "-1"}));
    TTempFolder folder;
    auto hlava = OtevriHlavu(folder, testdph::PrikladHlavaPrilDPH(), *radky);
    // 2 000 000 000 + 2 000 000 000 - 1 = 3 999 999 999, above both the signed and the unsigned
    // 32-bit range; AsString prints it without group separators.
    EXPECT_EQ(hlava->FieldByName("SumaPlneni")->AsCurrency(), Currency::FromInt(3'999'999'999));
    EXPECT_EQ(hlava->FieldByName("SumaPlneni")->AsString(), "3999999999");
}

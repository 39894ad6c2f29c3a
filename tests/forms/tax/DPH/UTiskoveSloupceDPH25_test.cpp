/*
 * Checks that the VAT 2025 header, opened with its print columns, derives the filing-type crosses
 * and the printed period from the stored fields. Each case writes one header row to a temporary
 * packet and attaches the print columns before the file is set and opened. It then reads the
 * derived fields back and compares them.
 */
#include "forms/tax/DPH/UTiskoveSloupceDPH25.h"

#include "forms/tax/DPH/DataDPH.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(UTiskoveSloupceDPH25, CrossesAndPeriodOfTheHeader)
{
    struct Case
    {
        const char* typ;
        const char* mesic;
        const char* ctvrt;
        const char* rok;
        const char* krizky; // Radne, Dodatecne, Opravne
        const char* tiskMesic;
        const char* tiskCtvrtleti;
        const char* tiskRok;
    };
    // Type R, D and O put an X in the first, second or third position, and an empty or other type
    // leaves all three blank. A month of 00, a quarter of 0 and a year of 0000 print as empty. The
    // printed year keeps a size of 4 in every case, including the empty one.
    const Case cases[] = {
        {"R", "03", "0", "2025", "X  ", "03", "", "2025"}, {"D", "00", "1", "2025", " X ", "", "1", "2025"},
        {"O", "12", "0", "0000", "  X", "12", "", ""},     {"", "03", "0", "2025", "   ", "03", "", "2025"},
        {"B", "03", "0", "2025", "   ", "03", "", "2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Typ ") + c.typ + " Mesic " + c.mesic);
        TTempFolder folder;
        const std::string soubor = folder.File("HlavaDPH.cds");
        testdph::VytvorDataSet(testdph::PoleHlavaDPH(),
                               {{{"Typ", c.typ}, {"Mesic", c.mesic}, {"Ctvrt", c.ctvrt}, {"Rok", c.rok}}})
            ->SaveToFile(soubor);
        TClientDataSet hlava;
        NastavTiskoveSloupce(hlava, TiskoveSloupceDPH25Hlava);
        hlava.SetFileName(soubor);
        hlava.Open();
        const std::string krizky = hlava.FieldByName("KrizekIsRadne")->AsString() +
                                   hlava.FieldByName("KrizekIsDodatecne")->AsString() +
                                   hlava.FieldByName("KrizekIsOpravne")->AsString();
        EXPECT_EQ(krizky, c.krizky);
        EXPECT_EQ(hlava.FieldByName("TiskMesic")->AsString(), c.tiskMesic);
        EXPECT_EQ(hlava.FieldByName("TiskCtvrtleti")->AsString(), c.tiskCtvrtleti);
        EXPECT_EQ(hlava.FieldByName("TiskRok")->AsString(), c.tiskRok);
        EXPECT_EQ(hlava.FieldByName("TiskRok")->Size(), 4);
    }
}

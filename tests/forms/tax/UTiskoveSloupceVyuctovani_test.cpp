/*
 * Tests the five calculated print columns of the tax-settlement dataset, starting from the example
 * row and changing only the fields each case names. The columns are appended after the stored
 * fields, so each one's position and name are checked along with its text.
 */
#include "forms/tax/UTiskoveSloupceVyuctovani.h"

#include "forms/tax/DataBonusVyuctovani.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdan::THodnoty;

std::unique_ptr<TClientDataSet> OtevriVyuctovani(const TTempFolder& folder, const THodnoty& zmeny)
{
    const THodnoty hodnoty = testdan::Zmenene(testdan::PrikladVyucSrazDane(), zmeny);
    return testdan::OtevriSTiskovymiSloupci(folder, testdan::PoleVyucSrazDane(), hodnoty,
                                            TiskoveSloupceVyuctovani);
}

} // namespace

TEST(UTiskoveSloupceVyuctovani, FiveColumnsAndTheirFallbacks)
{
    struct Case
    {
        THodnoty zmeny;
        std::vector<const char*> sloupce; // IdentZastupce, Zastupce, OpravOsoba, Sestavil, Sidlo
    };
    // Second case: the registration number beats the ID, a blank company name falls back to the
    // person, an empty position drops " / jednatelka", a blank title is left out, and an empty
    // orientation number drops " / 12". Third case: an all-zero ID falls back to the birth date,
    // and an empty company name with only a first name prints no representative.
    const Case cases[] = {
        {{},
         {"25596641", "Daňová kancelář Novotná s.r.o.", "Jana Dvořáková / jednatelka", "Ing. Petr Svoboda",
          "Na Pankráci 1543 / 12, 14000  Praha 4"}},
        {{{"ZastEvCislo", "KDP 471 "},
          {"ZastNazev", " "},
          {"ZastJmeno", "Eva"},
          {"ZastPrijmeni", "Nová"},
          {"OpravPostaveni", ""},
          {"SestTitul", " "},
          {"CisloOr", ""}},
         {"KDP 471 ", "Eva Nová", "Jana Dvořáková", "Petr Svoboda", "Na Pankráci 1543, 14000  Praha 4"}},
        {{{"ZastICO", "0000000000"}, {"ZastDatNar", "03.04.1970"}, {"ZastNazev", ""}, {"ZastJmeno", "Eva"}},
         {"03.04.1970", "", "Jana Dvořáková / jednatelka", "Ing. Petr Svoboda",
          "Na Pankráci 1543 / 12, 14000  Praha 4"}},
    };
    const char* nazvy[] = {"IdentZastupce", "Zastupce", "OpravOsoba", "Sestavil", "Sidlo"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        TTempFolder folder;
        auto vyuctovani = OtevriVyuctovani(folder, c.zmeny);
        const int prvni = static_cast<int>(testdan::PoleVyucSrazDane().size());
        // ASSERT stops the case before the loop indexes fields that might not exist.
        ASSERT_EQ(vyuctovani->FieldCount(), prvni + 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(vyuctovani->Fields()[prvni + i]->FieldName(), nazvy[i]);
            EXPECT_EQ(vyuctovani->Fields()[prvni + i]->AsString(), c.sloupce[i]) << nazvy[i];
        }
    }
}

/*
 * Checks the print columns TiskoveSloupceZadostBonus adds when a bonus data set is opened: fifteen
 * computed text columns placed after the bonus fields. Each data set is built from the example
 * values with per-case changes. One test reads all fifteen columns from the example, and the other
 * traces each column's fallbacks and its handling of blanks and zeros.
 */
#include "forms/tax/DBMes/UTiskoveSloupceZadostBonus.h"

#include "forms/tax/DataBonusVyuctovani.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdan::THodnoty;

// Opens the changed example in the temporary folder through OtevriSTiskovymiSloupci, which adds
// the computed columns.
std::unique_ptr<TClientDataSet> OtevriBonus(const TTempFolder& folder, const THodnoty& zmeny)
{
    const THodnoty hodnoty = testdan::Zmenene(testdan::PrikladBonus(), zmeny);
    return testdan::OtevriSTiskovymiSloupci(folder, testdan::PoleBonus(), hodnoty, TiskoveSloupceZadostBonus);
}

} // namespace

TEST(UTiskoveSloupceZadostBonus, TheExamplesFifteenColumns)
{
    TTempFolder folder;
    // ZastDatNar is set so that IdentZastupce shows the IČO still taking precedence over a birth
    // date.
    auto bonus = OtevriBonus(folder, {{"ZastDatNar", "03.04.1970"}});
    const std::vector<std::pair<const char*, const char*>> sloupce = {
        {"IdentZastupce", "25596641"},
        {"Zastupce", "Daňová kancelář Novotná s.r.o."},
        {"OpravOsoba", "Jana Dvořáková / jednatelka"},
        {"Sestavil", "Ing. Petr Svoboda"},
        {"Platce", "Pekárna Vltava s.r.o."},
        {"Sidlo", "Na Pankráci 1543 / 12, 14000  Praha 4"},
        {"Telefon", "602111222"},
        {"KodZastupce", "4c"},
        {"Postaveni", "jednatelka"},
        {"TypBezna", "X"},
        {"TypDodat", ""},
        {"Akban", "0800"},
        {"Abanka", "Česká spořitelna, a.s."},
        {"Aucet", "000019 - 2000145399"},
        {"aspesym", "2503"},
    };
    // The print columns follow the bonus fields in exactly this order, at index PoleBonus().size()
    // + i.
    ASSERT_EQ(bonus->FieldCount(), static_cast<int>(testdan::PoleBonus().size() + sloupce.size()));
    for (std::size_t i = 0; i < sloupce.size(); ++i) {
        const TField* pole = bonus->Fields()[static_cast<int>(testdan::PoleBonus().size() + i)];
        EXPECT_EQ(pole->FieldName(), sloupce[i].first);
        EXPECT_EQ(pole->AsString(), sloupce[i].second) << sloupce[i].first;
    }
}

TEST(UTiskoveSloupceZadostBonus, EdgeCasesOfTheComputedColumns)
{
    struct Case
    {
        THodnoty zmeny;
        const char* sloupec;
        const char* hodnota;
    };
    // IdentZastupce takes ZastEvCislo first, then ZastICO unless it is all zeros, then ZastDatNar,
    // and is otherwise empty. Zastupce falls back to name and surname only when both are given.
    // TypZad is compared case-sensitively, so "b" marks neither column. A blank or all-zero prefix
    // leaves Aucet as the bare account number. A blank orientation number drops " / 12" from
    // Sidlo.
    const Case cases[] = {
        {{{"TypZad", "D"}}, "TypDodat", "X"},
        {{{"TypZad", "D"}}, "TypBezna", ""},
        {{{"TypZad", "b"}}, "TypBezna", ""},
        {{{"TypZad", "b"}}, "TypDodat", ""},
        {{{"APredcisliUctu", "000000"}}, "Aucet", "2000145399"},
        {{{"APredcisliUctu", ""}}, "Aucet", "2000145399"},
        {{{"APredcisliUctu", " "}}, "Aucet", "2000145399"},
        {{{"CisloOr", " "}}, "Sidlo", "Na Pankráci 1543, 14000  Praha 4"},
        {{{"OpravPostaveni", " "}}, "OpravOsoba", "Jana Dvořáková"},
        {{{"SestTitul", ""}}, "Sestavil", "Petr Svoboda"},
        {{{"Firma", " "}, {"TitulFO", "Mgr."}, {"JmenoFO", "Eva"}, {"PrijmeniFO", "Malá"}},
         "Platce",
         "Mgr. Eva Malá"},
        {{{"Firma", ""}, {"JmenoFO", "Eva"}, {"PrijmeniFO", "Malá"}}, "Platce", "Eva Malá"},
        {{{"ZastNazev", ""}, {"ZastJmeno", "Eva"}, {"ZastPrijmeni", "Nová"}}, "Zastupce", "Eva Nová"},
        {{{"ZastNazev", ""}, {"ZastJmeno", "Eva"}}, "Zastupce", ""},
        {{{"ZastEvCislo", "KDP 471"}}, "IdentZastupce", "KDP 471"},
        {{{"ZastICO", "0000000000"}, {"ZastDatNar", "03.04.1970"}}, "IdentZastupce", "03.04.1970"},
        {{{"ZastICO", "0000000000"}}, "IdentZastupce", ""},
        {{{"SestTelefon", "777000111"}}, "Telefon", "777000111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        TTempFolder folder;
        auto bonus = OtevriBonus(folder, c.zmeny);
        EXPECT_EQ(bonus->FieldByName(c.sloupec)->AsString(), c.hodnota) << c.sloupec;
    }
}

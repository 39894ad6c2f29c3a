/*
 * Checks that CompareIndexText orders Czech texts. A list in the expected order is reversed,
 * stable-sorted with it and must come back unchanged. Single pairs show that only identical texts
 * compare equal, that lower case precedes upper case, and that "Ch" falls between "H" and "I".
 */
#include "platform/core/dataset/TCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(TCollation, SortsNamesInCzechAlphabeticalOrder)
{
    const std::vector<std::string> expected = {
        "",      " Z",    "10",     "9a",     "Ábel",  "Adam",   "Bára",  "cyril",   "Cyril",
        "Čapek", "čára",  "Ďáblík", "Dvořák", "Emil",  "Ěmil",   "Hana",  "Chalupa", "chata",
        "Ivan",  "Novák", "Ňuňo",   "Rada",   "Řehoř", "Sova",   "Šimon", "Ťápal",   "Tomáš",
        "Úl",    "Ůl",    "Urban",  "Zdeněk", "Žák",   "Žaneta", "Ӂ",
    };
    // Reversing first means two texts the comparison wrongly called equal would keep their
    // reversed order under stable_sort and fail the check.
    std::vector<std::string> sorted(expected.rbegin(), expected.rend());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return CompareIndexText(a, b) < 0; });
    EXPECT_EQ(sorted, expected);
}

TEST(TCollation, OnlyIdenticalTextsCompareEqual)
{
    EXPECT_EQ(CompareIndexText("Čeněk", "Čeněk"), 0);
    EXPECT_LT(CompareIndexText("Cenek", "Čeněk"), 0);
    EXPECT_LT(CompareIndexText("novák", "Novák"), 0);
    EXPECT_LT(CompareIndexText("Hz", "Ch"), 0);
    EXPECT_LT(CompareIndexText("Ch", "I"), 0);
}

// The reverse-charge listing's template templates/PrilDPH.fr3 prepared from the example's packets, opened
// as the manager opens them (rows before the header, whose sum reads them), through its three links.
#include "forms/tax/PaketyPrikladu.h"
#include "forms/tax/PrilDPH/DataPrilDPH.h"
#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"

#include <algorithm>

#include <gtest/gtest.h>

TEST(SablonaPrilDPH, PrintsEveryRowAndTheSumAtTheFootOfTheListing)
{
    TClientDataSet firma, radky, hlava;
    NastavTiskoveSloupce(firma, TiskoveSloupceFirmy);
    NastavTiskoveSloupce(hlava, TiskoveSloupcePrilDPHHlava(radky));
    TfrxReport report;
    const std::vector<std::string> texty =
        testdph::TextyTisku(report, "PrilDPH.fr3", testdph::SlozkaPrikladuPrilDPH(),
                            {{"UdFirmy", &firma, "UdFirmy.cds"},
                             {"PrilDPH", &radky, "RadkyPr.cds"},
                             {"HlavaDPH", &hlava, "HlavaDPH.cds"}});
    EXPECT_EQ(report.PreparedPageCount(), 1);
    for (const char* ocekavany :
         {"Pekárna Vltava s.r.o.", "Daňová kancelář Novotná s.r.o.", "25596641", "2", "2025", "X",
          "04.04.2025", "30.06.2025", "11", "ks", "1\u00a0250", "kg", "185\u00a0000", "-5\u00a0000",
          "284\u00a0750", "Jana Dvořáková / jednatelka"})
        EXPECT_NE(std::find(texty.begin(), texty.end(), ocekavany), texty.end()) << ocekavany;
    // Every row printed once: the header's sum did not end the rows band early.
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "CZ45272956"), 2);
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "CZ25596641"), 2);
}

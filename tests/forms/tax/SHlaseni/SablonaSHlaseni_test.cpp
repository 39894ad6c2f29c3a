// The EC sales list's template templates/SHlaseni.fr3 prepared from the example's packets, opened with the
// manager's print columns, through the three links the manager gives it.
#include "forms/tax/PaketyPrikladu.h"
#include "forms/tax/SHlaseni/DataSHlaseni.h"
#include "forms/tax/SHlaseni/UTiskoveSloupceSHlaseni.h"

#include <algorithm>

#include <gtest/gtest.h>

TEST(SablonaSHlaseni, PrintsTaxpayerRepresentativeAndEveryRow)
{
    TClientDataSet firma, hlava, radky;
    NastavTiskoveSloupce(firma, TiskoveSloupceSHlaseniFirma);
    TfrxReport report;
    const std::vector<std::string> texty =
        testdph::TextyTisku(report, "SHlaseni.fr3", testdph::SlozkaPrikladuSHlaseni(),
                            {{"UdFirmy", &firma, "UdFirmy.cds"},
                             {"HlavaSHl", &hlava, "HlavaSHl.cds"},
                             {"RadkySHl", &radky, "RadkySHl.cds"}});
    EXPECT_EQ(report.PreparedPageCount(), 1);
    for (const char* ocekavany :
         {"CZ27082440", "Pekárna Vltava s.r.o.", "Daňová kancelář Novotná s.r.o.", "25596641", "N",
          "811234567", "2020123456", "U12345678", "184\u00a0500", "-1\u00a0200", "X", "12.05.2025"})
        EXPECT_NE(std::find(texty.begin(), texty.end(), ocekavany), texty.end()) << ocekavany;
    // One cross: the cancelled row; the others print an empty box.
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "X"), 1);
}

// The reverse-charge listing's template templates/PrilDPH.fr3 prepared from the example's packets, opened
// as the manager opens them (rows before the header, whose sum reads them), through its three links.
#include "DataPrilDPH.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "forms/tax/UTiskoveSloupcePrilDPH.h"
#include "platform/gui/report/TfrxReport.h"

#include <gtest/gtest.h>

TEST(SablonaPrilDPH, PrintsEveryRowAndTheSumAtTheFootOfTheListing)
{
    TClientDataSet firma, radky, hlava;
    NastavTiskoveSloupce(firma, TiskoveSloupceFirmy);
    NastavTiskoveSloupce(hlava, TiskoveSloupcePrilDPHHlava(radky));
    for (auto [ds, soubor] : {std::pair{&firma, "UdFirmy.cds"}, std::pair{&radky, "RadkyPr.cds"},
                              std::pair{&hlava, "HlavaDPH.cds"}}) {
        ds->SetFileName(testdph::SlozkaPrikladuPrilDPH() + soubor);
        ds->Open();
    }
    TfrxReport report;
    report.AddDataSet("UdFirmy", firma);
    report.AddDataSet("HlavaDPH", hlava);
    report.AddDataSet("PrilDPH", radky);
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/PrilDPH.fr3")) << report.LoadError();
    report.PrepareReport();

    EXPECT_EQ(report.PreparedPageCount(), 1);
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    std::vector<std::string> texty;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            texty.push_back(item.Text.toStdString());
    for (const char* ocekavany :
         {"Pekárna Vltava s.r.o.", "Daňová kancelář Novotná s.r.o.", "25596641", "2", "2025", "X",
          "04.04.2025", "30.06.2025", "11", "ks", "1\u00a0250", "kg", "185\u00a0000", "-5\u00a0000",
          "284\u00a0750", "Jana Dvořáková / jednatelka"})
        EXPECT_NE(std::find(texty.begin(), texty.end(), ocekavany), texty.end()) << ocekavany;
    // Every row printed once: the header's sum did not end the rows band early.
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "CZ45272956"), 2);
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "CZ25596641"), 2);
}

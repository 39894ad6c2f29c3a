// The EC sales list's template templates/SHlaseni.fr3 prepared from the example's packets, opened with the
// manager's print columns, through the three links the manager gives it.
#include "DataSHlaseni.h"
#include "forms/tax/UTiskoveSloupceSHlaseni.h"
#include "platform/gui/report/TfrxReport.h"

#include <gtest/gtest.h>

TEST(SablonaSHlaseni, PrintsTaxpayerRepresentativeAndEveryRow)
{
    TClientDataSet firma, hlava, radky;
    NastavTiskoveSloupce(firma, TiskoveSloupceSHlaseniFirma);
    for (auto [ds, soubor] : {std::pair{&firma, "UdFirmy.cds"}, std::pair{&hlava, "HlavaSHl.cds"},
                              std::pair{&radky, "RadkySHl.cds"}}) {
        ds->SetFileName(testdph::SlozkaPrikladuSHlaseni() + soubor);
        ds->Open();
    }
    TfrxReport report;
    report.AddDataSet("UdFirmy", firma);
    report.AddDataSet("HlavaSHl", hlava);
    report.AddDataSet("RadkySHl", radky);
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/SHlaseni.fr3")) << report.LoadError();
    report.PrepareReport();

    EXPECT_EQ(report.PreparedPageCount(), 1);
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    std::vector<std::string> texty;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            texty.push_back(item.Text.toStdString());
    const auto obsahuje = [&texty](const std::string& text) {
        return std::find(texty.begin(), texty.end(), text) != texty.end();
    };
    for (const char* ocekavany :
         {"CZ27082440", "Pekárna Vltava s.r.o.", "Daňová kancelář Novotná s.r.o.", "25596641", "N",
          "811234567", "2020123456", "U12345678", "184\u00a0500", "-1\u00a0200", "X", "12.05.2025"})
        EXPECT_TRUE(obsahuje(ocekavany)) << ocekavany;
    // One cross: the cancelled row; the others print an empty box.
    EXPECT_EQ(std::count(texty.begin(), texty.end(), "X"), 1);
}

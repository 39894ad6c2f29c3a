// The VAT return's template templates/DPH.fr3 prepared from the example's packets, opened with the
// manager's print columns, through the three links the manager gives it.
#include "forms/tax/DPH/DataDPH.h"
#include "forms/tax/DPH/UTiskoveSloupceDPH25.h"
#include "forms/tax/TextSestavy.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "platform/gui/report/TfrxReport.h"

#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

const std::string Sablona = KALVEX_SOURCE_DIR "/templates/DPH.fr3";

struct TTiskovaData
{
    TClientDataSet UdFirmy, HlavaDPH, TabDPH;
    TTiskovaData()
    {
        NastavTiskoveSloupce(UdFirmy, TiskoveSloupceFirmy);
        NastavTiskoveSloupce(HlavaDPH, TiskoveSloupceDPH25Hlava);
        for (auto [ds, soubor] : {std::pair{&UdFirmy, "UdFirmy.cds"}, std::pair{&HlavaDPH, "HlavaDPH.cds"},
                                  std::pair{&TabDPH, "TabDPH.cds"}}) {
            ds->SetFileName(testdph::SlozkaPrikladu() + soubor);
            ds->Open();
        }
    }
};

} // namespace

TEST(SablonaDPH, PrintsTaxpayerPeriodAndEveryRowThroughTheThreeLinks)
{
    TTiskovaData data;
    TfrxReport report;
    report.AddDataSet("UdFirmy", data.UdFirmy);
    report.AddDataSet("HlavaDPH", data.HlavaDPH);
    report.AddDataSet("TabDPH", data.TabDPH);
    ASSERT_TRUE(report.LoadFromFile(Sablona)) << report.LoadError();
    report.PrepareReport();

    EXPECT_GE(report.PreparedPageCount(), 1);
    // Every field the template names exists in its link.
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    const QString text = VsechenText(report);
    for (const char* ocekavany :
         {"Pekárna Vltava s.r.o.", "CZ27082440", "451", "2025", "Daňová kancelář Novotná s.r.o.", "25596641",
          "Jana Dvořáková / jednatelka", "Petr Svoboda", "22.05.2025", "12.05.2025",
          "dodatečně zjištěná při kontrole dokladů za březen."}) {
        SCOPED_TRACE(ocekavany);
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany)));
    }
    // Amounts in whole crowns with grouped thousands; the period's cross and month.
    EXPECT_TRUE(text.contains(QString::fromUtf8("1\u00a0254\u00a0300"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("142\u00a0169")));
    EXPECT_TRUE(text.contains("\nX\n"));
    EXPECT_TRUE(text.contains("\n03\n"));

    if (const char* png = std::getenv("SABLONA_PNG")) {
        for (int i = 0; i < report.PreparedPageCount(); ++i)
            report.RenderPage(i, 96).save(QString::fromUtf8(png) + QString::number(i + 1) + ".png");
    }
}

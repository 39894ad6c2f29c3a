#include "platform/gui/report/TfrxReport.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrmReportPreview.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TfrxReport, LeavesAMissingTemplateEmptyWithoutRaising)
{
    TTempFolder folder;
    TfrxReport report;
    EXPECT_FALSE(report.LoadFromFile(folder.File("Neni.fr3")));
    EXPECT_EQ(report.FileName(), folder.File("Neni.fr3"));
    EXPECT_NE(report.LoadError().find("neexistuje"), std::string::npos);
    EXPECT_TRUE(report.Template().Pages().empty());
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
    EXPECT_EQ(report.Warnings().size(), 1u);
}

TEST(TfrxReport, KeepsItsFormerTemplateOutOfADamagedLoad)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    EXPECT_FALSE(report.LoadFromFile(TestData("report/wrong-root.fr3")));
    EXPECT_TRUE(report.Template().Pages().empty());
    EXPECT_NE(report.LoadError().find("wrong-root.fr3"), std::string::npos);
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
}

TEST(TfrxReport, RefusesASecondLinkOfTheSameName)
{
    TfrxReport report;
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"A"});
    report.AddDataSet("Report", data);
    EXPECT_THROW(report.AddDataSet("REPORT", data), Exception);
    EXPECT_THROW(report.AddDataSet("", data), Exception);
    report.AddDataSet("Hlava", data);
    EXPECT_EQ(report.DataSets().size(), 2u);
    EXPECT_TRUE(report.RemoveDataSet("report"));
    EXPECT_FALSE(report.RemoveDataSet("report"));
    EXPECT_EQ(report.DataSets().size(), 1u);
}

TEST(TfrxReport, PreparesAgainFromScratchEachTime)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 0; i < 60; ++i)
        data->AddRow({Variant("x"), Variant(1.0), Variant("F")});
    report.AddDataSet("Report", data);
    report.PrepareReport();
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 3);
}

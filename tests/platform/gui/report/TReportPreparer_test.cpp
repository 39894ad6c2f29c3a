#include "platform/gui/report/TReportPreparer.h"

#include "platform/gui/report/TReportTemplate.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr double Mm = ReportUnitsPerMm;

std::shared_ptr<TMemoryReportSource> Employees(int rows)
{
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 1; i <= rows; ++i)
        source->AddRow(
            {Variant("Zaměstnanec " + std::to_string(i)), Variant(1000.5 * i), Variant("Firma s.r.o.")});
    return source;
}

// Texts of the memos named so on one prepared page, in placing order.
std::vector<std::string> Texts(const TPreparedPage& page, const QString& name)
{
    std::vector<std::string> texts;
    for (const auto& item : page.Items)
        if (item.Def->Name == name)
            texts.push_back(item.Text.toStdString());
    return texts;
}

const TPreparedItem* Find(const TPreparedPage& page, const QString& name)
{
    for (const auto& item : page.Items)
        if (item.Def->Name == name)
            return &item;
    return nullptr;
}

// A template of one A4 page whose bands are given as XML.
std::unique_ptr<TfrxReport> ReportOf(const std::string& bands)
{
    auto report = std::make_unique<TfrxReport>();
    const std::string xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" "
        "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">" +
        bands + "</TfrxReportPage></TfrxReport>";
    EXPECT_TRUE(report->LoadFromBytes(QByteArray::fromStdString(xml))) << report->LoadError();
    report->SetClock([] { return EncodeDate(2026, 3, 14) + EncodeTime(9, 5, 7); });
    return report;
}

} // namespace

TEST(TReportPreparer, LaysSixtyRowsOverThreePagesInOrder)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    auto data = Employees(60);
    report.AddDataSet("Report", data);
    report.PrepareReport();
    const auto& pages = report.PreparedReport().Pages;

    // Page 1: title 60 + header 30 + column header 25 leave room for 30 rows of 30 above the page
    // footer; page 2 takes the other 30 rows and the footer; the summary (80) no longer fits: page 3.
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> names;
    for (const auto& page : pages)
        for (const auto& text : Texts(page, "MemoJmeno"))
            names.push_back(text);
    ASSERT_EQ(names.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(names[static_cast<size_t>(i)], "Zaměstnanec " + std::to_string(i + 1));
    EXPECT_EQ(Texts(pages[0], "MemoJmeno").size(), 30u);
    EXPECT_EQ(Texts(pages[1], "MemoJmeno").size(), 30u);

    EXPECT_EQ(Texts(pages[0], "Memo1"), std::vector<std::string>{"Přehled zaměstnanců: Firma s.r.o."});
    EXPECT_TRUE(Texts(pages[1], "Memo1").empty());
    EXPECT_EQ(Texts(pages[0], "Memo3").size(), 1u);
    EXPECT_TRUE(Texts(pages[1], "Memo3").empty());
    EXPECT_EQ(Texts(pages[1], "Memo4").size(), 1u);
    EXPECT_EQ(Texts(pages[2], "Memo5").size(), 1u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Texts(pages[static_cast<size_t>(p)], "Memo2").size(), 1u);
        EXPECT_EQ(Texts(pages[static_cast<size_t>(p)], "Memo6"),
                  std::vector<std::string>{"Strana " + std::to_string(p + 1) + " z 3"});
    }
    EXPECT_EQ(Texts(pages[0], "MemoCastka")[1], "2\u00A0001,00");
    EXPECT_TRUE(report.Warnings().empty());
}

TEST(TReportPreparer, PlacesMemosWhereTheTemplateSaysInMillimetres)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    report.AddDataSet("Report", Employees(60));
    report.PrepareReport();
    const auto& pages = report.PreparedReport().Pages;
    ASSERT_EQ(pages.size(), 3u);

    struct Case
    {
        int page;
        const char* memo;
        double leftMm, topMm;
    };
    const Case cases[] = {
        // Left margin 10 mm + memo Left 37.7953 (10 mm); top margin + title 60 + header 30 + column header
        // 25 + memo Top 3.77953 (1 mm).
        {0, "MemoJmeno", 20.0, 10.0 + 115.0 / Mm + 1.0},
        {0, "Memo1", 10.0, 10.0 + 10.0 / Mm},
        {1, "MemoJmeno", 20.0, 10.0 + 30.0 / Mm + 1.0},
        // The page footer sits on the bottom margin: 297 - 10 - 30 units, memo Top 5.
        {2, "Memo6", 10.0 + 500.0 / Mm, 287.0 - 30.0 / Mm + 5.0 / Mm},
        {2, "Memo5", 10.0, 10.0 + 30.0 / Mm + 5.0 / Mm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memo);
        const TPreparedItem* item = Find(pages[static_cast<size_t>(c.page)], c.memo);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->Rect.left() / Mm, c.leftMm, 0.5);
        EXPECT_NEAR(item->Rect.top() / Mm, c.topMm, 0.5);
    }
    EXPECT_NEAR(pages[0].WidthUnits() / Mm, 210.0, 0.01);
}

TEST(TReportPreparer, LeavesEveryLinkedDataSetOnItsRow)
{
    struct Case
    {
        std::int64_t recNo;
        bool eof;
    };
    const Case cases[] = {{17, false}, {60, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recNo);
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
        auto data = Employees(60);
        auto other = Employees(5);
        data->MoveTo(c.recNo, c.eof);
        other->MoveTo(3);
        report.AddDataSet("Report", data);
        report.AddDataSet("Jiny", other);
        report.PrepareReport();
        EXPECT_EQ(report.PreparedPageCount(), 3);
        EXPECT_EQ(data->RecNo(), c.recNo);
        EXPECT_EQ(data->Eof(), c.eof);
        EXPECT_EQ(other->RecNo(), 3);
    }
}

TEST(TReportPreparer, ListsMissingLinksAndFieldsOnceAndPrintsThemEmpty)
{
    auto report =
        ReportOf("<TfrxMasterData Name=\"MasterData1\" Height=\"20\" Top=\"100\" DataSetName=\"Report\">"
                 "<TfrxMemoView Name=\"M\" Width=\"300\" Height=\"20\" "
                 "Text=\"a[Report.&quot;Jmeno&quot;]b[Report.Neni]c[Chybi.&quot;X&quot;]d[Ucet]e\"/>"
                 "</TfrxMasterData>"
                 "<TfrxMasterData Name=\"MasterData2\" Height=\"20\" Top=\"200\" DataSetName=\"Nikde\">"
                 "<TfrxMemoView Name=\"N\" Width=\"300\" Height=\"20\" Text=\"nikdy\"/></TfrxMasterData>");
    report->AddDataSet("report", Employees(3));
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 1);
    EXPECT_EQ(Texts(report->PreparedReport().Pages[0], "M"),
              (std::vector<std::string>{"aZaměstnanec 1bcde", "aZaměstnanec 2bcde", "aZaměstnanec 3bcde"}));
    EXPECT_TRUE(Texts(report->PreparedReport().Pages[0], "N").empty());
    const auto warnings = report->Warnings();
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "Propojení „Report“ nemá pole „Neni“");
    EXPECT_EQ(warnings[1], "Výraz [Chybi.\"X\"] odkazuje na propojení „Chybi“, které v reportu není");
    EXPECT_EQ(warnings[2], "Výraz nelze vyhodnotit: [Ucet]");
    EXPECT_EQ(warnings[3], "Pás MasterData2 je vázán na propojení „Nikde“, které v reportu není");
}

TEST(TReportPreparer, ShowsDateTimeAndFieldsOutsideMasterBandsFromTheFirstRow)
{
    auto report = ReportOf("<TfrxReportTitle Name=\"T\" Height=\"20\" Top=\"10\">"
                           "<TfrxMemoView Name=\"M\" Width=\"300\" Height=\"20\" "
                           "Text=\"[Date] [Time] [Report.Jmeno]\"/></TfrxReportTitle>");
    auto data = Employees(4);
    data->MoveTo(4, true);
    report->AddDataSet("Report", data);
    report->PrepareReport();
    EXPECT_EQ(Texts(report->PreparedReport().Pages[0], "M"),
              std::vector<std::string>{"14.03.2026 09:05:07 Zaměstnanec 1"});
    EXPECT_EQ(data->RecNo(), 4);
    EXPECT_TRUE(data->Eof());
}

TEST(TReportPreparer, LeavesHeaderAndFooterOutForAnEmptyDataSet)
{
    auto report =
        ReportOf("<TfrxHeader Name=\"H\" Height=\"20\" Top=\"50\"><TfrxMemoView Name=\"HM\" Text=\"h\"/>"
                 "</TfrxHeader><TfrxMasterData Name=\"D\" Height=\"20\" Top=\"80\" DataSetName=\"Report\">"
                 "<TfrxMemoView Name=\"DM\" Text=\"[Report.Jmeno]\"/></TfrxMasterData>"
                 "<TfrxFooter Name=\"F\" Height=\"20\" Top=\"110\"><TfrxMemoView Name=\"FM\" Text=\"f\"/>"
                 "</TfrxFooter><TfrxReportSummary Name=\"S\" Height=\"20\" Top=\"140\">"
                 "<TfrxMemoView Name=\"SM\" Text=\"[Report.Jmeno]|\"/></TfrxReportSummary>");
    report->AddDataSet("Report", Employees(0));
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 1);
    const auto& page = report->PreparedReport().Pages[0];
    EXPECT_TRUE(Texts(page, "HM").empty());
    EXPECT_TRUE(Texts(page, "DM").empty());
    EXPECT_TRUE(Texts(page, "FM").empty());
    EXPECT_EQ(Texts(page, "SM"), std::vector<std::string>{"|"});
    EXPECT_TRUE(report->Warnings().empty());
}

TEST(TReportPreparer, RepeatsAColumnHeaderOnNewPagesWhenAskedAndHonoursRowCount)
{
    auto report = ReportOf("<TfrxHeader Name=\"H\" Height=\"20\" Top=\"50\" ReprintOnNewPage=\"True\">"
                           "<TfrxMemoView Name=\"HM\" Text=\"h\"/></TfrxHeader>"
                           "<TfrxMasterData Name=\"D\" Height=\"100\" Top=\"80\" RowCount=\"25\">"
                           "<TfrxMemoView Name=\"DM\" Text=\"[Page#]\"/></TfrxMasterData>");
    report->PrepareReport();
    // 1046.9 units per page: the header and 10 rows of 100 fit on each page.
    ASSERT_EQ(report->PreparedPageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(Texts(report->PreparedReport().Pages[static_cast<size_t>(p)], "HM").size(), 1u);
    EXPECT_EQ(Texts(report->PreparedReport().Pages[2], "DM").size(), 5u);
}

TEST(TReportPreparer, PlacesABandTallerThanThePageAloneRatherThanLooping)
{
    auto report = ReportOf("<TfrxMasterData Name=\"D\" Height=\"2000\" Top=\"80\" RowCount=\"2\">"
                           "<TfrxMemoView Name=\"DM\" Text=\"x\"/></TfrxMasterData>");
    report->PrepareReport();
    EXPECT_EQ(report->PreparedPageCount(), 2);
}

TEST(TReportPreparer, NeverRunsTheTemplateScript)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    report.AddDataSet("Report", Employees(1));
    report.PrepareReport();
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            EXPECT_FALSE(item.Text.contains("SCRIPT RAN"));
}

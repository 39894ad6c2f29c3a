/*
 * Tests that the report preparer lays a template's bands out into pages, memos and pictures as the
 * template's properties ask. Each test builds a template, either from a test data file or from XML
 * assembled by the helpers here, binds rows from in-memory data sources, calls PrepareReport, then
 * reads the prepared pages' items by the name of the object they came from. Several tests also
 * check that the data sets' cursors are put back and which notes end up in the warnings. Expected
 * texts follow Czech number formatting: a comma for decimals and a no-break space between
 * thousands.
 */
#include "platform/gui/report/TReportPreparer.h"

#include "platform/gui/report/TReportTemplate.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Report units per millimetre, about 3.78 as the case comments' 37.7953 units for 10 mm show; a
// position in units divided by Mm reads in millimetres.
constexpr double Mm = ReportUnitsPerMm;

// Rows are numbered from 1: name "Zaměstnanec i", amount 1000.5 * i, the same firm on each row.
// Row 2 thus carries 2001.0, which the first test expects printed as "2 001,00".
std::shared_ptr<TMemoryReportSource> Employees(int rows)
{
    // The column names must be in the same order as the values AddRow is given below.
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 1; i <= rows; ++i)
        source->AddRow(
            {Variant("Zaměstnanec " + std::to_string(i)), Variant(1000.5 * i), Variant("Firma s.r.o.")});
    // Returned as a shared pointer so a test can keep its own hold and read the cursor after
    // PrepareReport.
    return source;
}

// Texts of the memos named so on one prepared page, in placing order.
std::vector<std::string> Texts(const TPreparedPage& page, const QString& name)
{
    // Gives an empty vector when no item on the page came from that name, so the tests use
    // emptiness to say a band did not print there.
    std::vector<std::string> texts;
    for (const auto& item : page.Items)
        if (item.Def->Name == name)
            texts.push_back(item.Text.toStdString());
    return texts;
}

// Returns the first matching item or nullptr; the pointer points into page.Items and is valid only
// as long as the prepared report it came from.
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
    // A4 with 10 mm margins leaves 277 mm of body, the 1046.9 units the tests' comments count with
    // (277 * 3.7795).
    auto report = std::make_unique<TfrxReport>();
    const std::string xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" "
        "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">" +
        bands + "</TfrxReportPage></TfrxReport>";
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function; a bad template
    // is reported, but the report is still returned.
    EXPECT_TRUE(report->LoadFromBytes(QByteArray::fromStdString(xml))) << report->LoadError();
    // A fixed clock makes [Date] and [Time] print the same text on each run, which the date and
    // time test compares exactly.
    report->SetClock([] { return EncodeDate(2026, 3, 14) + EncodeTime(9, 5, 7); });
    return report;
}

} // namespace

// The template comes from test data and reads one data set named "Report"; the 60 rows must land
// in order, without a loss, on the page counts the comment below derives.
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
    // Collecting the names across all pages checks both the count and the order, so a row dropped
    // or repeated at a page break fails here.
    std::vector<std::string> names;
    for (const auto& page : pages)
        for (const auto& text : Texts(page, "MemoJmeno"))
            names.push_back(text);
    ASSERT_EQ(names.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(names[static_cast<size_t>(i)], "Zaměstnanec " + std::to_string(i + 1));
    EXPECT_EQ(Texts(pages[0], "MemoJmeno").size(), 30u);
    EXPECT_EQ(Texts(pages[1], "MemoJmeno").size(), 30u);

    // A memo expected only on page 1, one only on page 2 and one only on page 3 show bands that
    // print once; the two memos checked in the loop print on each page.
    EXPECT_EQ(Texts(pages[0], "Memo1"), std::vector<std::string>{"Přehled zaměstnanců: Firma s.r.o."});
    EXPECT_TRUE(Texts(pages[1], "Memo1").empty());
    EXPECT_EQ(Texts(pages[0], "Memo3").size(), 1u);
    EXPECT_TRUE(Texts(pages[1], "Memo3").empty());
    EXPECT_EQ(Texts(pages[1], "Memo4").size(), 1u);
    EXPECT_EQ(Texts(pages[2], "Memo5").size(), 1u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Texts(pages[static_cast<size_t>(p)], "Memo2").size(), 1u);
        // "Strana p z 3" on page 1 needs the total page count before the last page is laid out.
        EXPECT_EQ(Texts(pages[static_cast<size_t>(p)], "Memo6"),
                  std::vector<std::string>{"Strana " + std::to_string(p + 1) + " z 3"});
    }
    // The second row's amount is 2 * 1000.5 = 2001, shown with a no-break space for thousands and
    // two decimals.
    EXPECT_EQ(Texts(pages[0], "MemoCastka")[1], "2\u00A0001,00");
    // The only note expected for this template is that its script and events are not run.
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{"Skript a události šablony se nespouštějí"});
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
    // For the first case the top is 10 + 115 / 3.78 + 1, about 41.4 mm: the top margin, the three
    // bands above the rows and the memo's own 1 mm.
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
        // Half a millimetre of tolerance absorbs the rounding of the template's unit values.
        EXPECT_NEAR(item->Rect.left() / Mm, c.leftMm, 0.5);
        EXPECT_NEAR(item->Rect.top() / Mm, c.topMm, 0.5);
    }
    // The page's width is the paper width, margins included.
    EXPECT_NEAR(pages[0].WidthUnits() / Mm, 210.0, 0.01);
}

// Preparing must not move the caller's cursors: each case puts the main set on a row (one of them
// past its end) and the other set on row 3, then checks that both are back there afterwards.
TEST(TReportPreparer, LeavesEveryLinkedDataSetOnItsRow)
{
    struct Case
    {
        std::int64_t recNo;
        bool eof;
    };
    // 60 with eof true is the set's end; 17 and 1 are rows inside it.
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
        // Three pages whatever the starting row: preparing reads the set from its first row, not
        // from where the cursor stood.
        EXPECT_EQ(report.PreparedPageCount(), 3);
        EXPECT_EQ(data->RecNo(), c.recNo);
        EXPECT_EQ(data->Eof(), c.eof);
        EXPECT_EQ(other->RecNo(), 3);
    }
}

// The data set is added as "report" while the template names "Report"; the first field still
// prints, so the link is found regardless of case.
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
    // Each reference that cannot be resolved prints as nothing, so the letters between them close
    // up: "a" + name + "b" + "" + "c" + "" + "d" + "" + "e".
    EXPECT_EQ(Texts(report->PreparedReport().Pages[0], "M"),
              (std::vector<std::string>{"aZaměstnanec 1bcde", "aZaměstnanec 2bcde", "aZaměstnanec 3bcde"}));
    // The band bound to a link that is not in the report prints no row at all.
    EXPECT_TRUE(Texts(report->PreparedReport().Pages[0], "N").empty());
    const auto warnings = report->Warnings();
    // Four notes though the memo prints three times: each problem is noted once.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "Propojení „Report“ nemá pole „Neni“");
    EXPECT_EQ(warnings[1], "Výraz [Chybi.\"X\"] odkazuje na propojení „Chybi“, které v reportu není");
    EXPECT_EQ(warnings[2], "Výraz nelze vyhodnotit: [Ucet]");
    EXPECT_EQ(warnings[3], "Pás MasterData2 je vázán na propojení „Nikde“, které v reportu není");
}

// The data set stands past its last row, yet a field in the title shows the first row's value, and
// the cursor is put back where it was.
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

// With no row printed, the header, data and footer all stay out and only the summary prints.
TEST(TReportPreparer, LeavesHeaderAndFooterOutWhenNoRowPrints)
{
    struct Case
    {
        const char* what;
        const char* dataAttributes;
        int rows;
        const char* summary;
    };
    // The filter case compares against 1000000 while the largest of three amounts is 3001.5, so no
    // row passes; the summary then shows the first row's name but a count of 0.
    const Case cases[] = {
        {"an empty data set", "", 0, "|0"},
        {"a filter that passes no row", "Filter=\"&lt;Report.&quot;Castka&quot;&gt; &gt; 1000000\"", 3,
         "Zaměstnanec 1|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = ReportOf(
            "<TfrxHeader Name=\"H\" Height=\"20\" Top=\"50\"><TfrxMemoView Name=\"HM\" Text=\"h\"/>"
            "</TfrxHeader><TfrxMasterData Name=\"D\" Height=\"20\" Top=\"80\" DataSetName=\"Report\" " +
            std::string(c.dataAttributes) +
            "><TfrxMemoView Name=\"DM\" Text=\"[Report.Jmeno]\"/></TfrxMasterData>"
            "<TfrxFooter Name=\"F\" Height=\"20\" Top=\"110\"><TfrxMemoView Name=\"FM\" Text=\"f\"/>"
            "</TfrxFooter><TfrxReportSummary Name=\"S\" Height=\"20\" Top=\"140\">"
            "<TfrxMemoView Name=\"SM\" Text=\"[Report.Jmeno]|[COUNT(D)]\"/></TfrxReportSummary>");
        report->AddDataSet("Report", Employees(c.rows));
        report->PrepareReport();
        ASSERT_EQ(report->PreparedPageCount(), 1);
        const auto& page = report->PreparedReport().Pages[0];
        EXPECT_TRUE(Texts(page, "HM").empty());
        EXPECT_TRUE(Texts(page, "DM").empty());
        EXPECT_TRUE(Texts(page, "FM").empty());
        EXPECT_EQ(Texts(page, "SM"), std::vector<std::string>{c.summary});
        // No warnings: the filter and COUNT are both valid; they just match nothing.
        EXPECT_TRUE(report->Warnings().empty());
    }
}

// No data set: RowCount alone makes 25 rows. Header 20 + 10 rows of 100 = 1020 fits in 1046.9, an
// eleventh would reach 1120, so pages hold 10, 10 and 5 rows.
TEST(TReportPreparer, RepeatsAColumnHeaderOnNewPagesWhenAskedAndHonoursRowCount)
{
    auto report = ReportOf("<TfrxHeader Name=\"H\" Height=\"20\" Top=\"50\" ReprintOnNewPage=\"True\">"
                           "<TfrxMemoView Name=\"HM\" Text=\"h\"/></TfrxHeader>"
                           "<TfrxMasterData Name=\"D\" Height=\"100\" Top=\"80\" RowCount=\"25\">"
                           "<TfrxMemoView Name=\"DM\" Text=\"[Page#]\"/></TfrxMasterData>");
    // Each page, the last one too, must carry the reprinted header.
    report->PrepareReport();
    // 1046.9 units per page: the header and 10 rows of 100 fit on each page.
    ASSERT_EQ(report->PreparedPageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(Texts(report->PreparedReport().Pages[static_cast<size_t>(p)], "HM").size(), 1u);
    EXPECT_EQ(Texts(report->PreparedReport().Pages[2], "DM").size(), 5u);
}

// A 2000-unit row cannot fit on a 1046.9-unit page; it is continued on a following page instead of
// being retried forever.
TEST(TReportPreparer, CutsABandTallerThanThePageOverPagesRatherThanLooping)
{
    auto report = ReportOf("<TfrxMasterData Name=\"D\" Height=\"2000\" Top=\"80\" RowCount=\"2\">"
                           "<TfrxMemoView Name=\"DM\" Text=\"x\"/>"
                           "<TfrxMemoView Name=\"Dole\" Top=\"1500\" Width=\"100\" Height=\"20\" "
                           "Text=\"[Line#]\"/></TfrxMasterData>");
    report->PrepareReport();
    // Each row begins a page and goes on on the next: nothing is drawn past the bottom margin.
    const auto& pages = report->PreparedReport().Pages;
    // Two rows of two pages each make four. The memo at 1500 falls 453.1 units into the row's
    // second page, so it is found on pages 2 and 4.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(Texts(pages[1], "Dole"), std::vector<std::string>{"1"});
    EXPECT_EQ(Texts(pages[3], "Dole"), std::vector<std::string>{"2"});
    // 287 mm is the paper's 297 minus the 10 mm bottom margin.
    for (const auto& page : pages)
        for (const auto& item : page.Items)
            EXPECT_LE(item.Rect.bottom() / Mm, 287.01);
}

// No memo text may contain the marker text searched for below.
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

namespace {

// A payroll of (department, centre, name, amount) rows with the amount as Currency.
std::shared_ptr<TMemoryReportSource>
Payroll(const std::vector<std::tuple<std::string, std::string, std::string, int>>& rows)
{
    // The wage is stored as Currency from a whole number, so totals print without decimals unless
    // the result has a fraction, as the average "300,2" does.
    auto source =
        std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Odd", "Str", "Jmeno", "Mzda"});
    for (const auto& [odd, str, jmeno, mzda] : rows)
        source->AddRow({Variant(odd), Variant(str), Variant(jmeno), Variant(Currency::FromInt(mzda))});
    return source;
}

// Every memo text of every page in placing order: bands print one memo each, so this is the band order.
std::vector<std::vector<std::string>> PageTexts(const TfrxReport& report)
{
    // One inner vector per page, even for a page with no items, so page counts stay comparable.
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : report.PreparedReport().Pages) {
        pages.emplace_back();
        for (const auto& item : page.Items)
            pages.back().push_back(item.Text.toStdString());
    }
    return pages;
}

// A band of the given element, name and height holding one memo with the text (XML-escaped by the caller).
std::string Band(const std::string& element, const std::string& name, double top, double height,
                 const std::string& text, const std::string& attributes = {})
{
    // The memo's height is capped at 18 by std::min, so a band lower than 18 gets a memo no taller
    // than itself; the memo is named "M" plus the band's name.
    return "<" + element + " Name=\"" + name + "\" Top=\"" + std::to_string(top) + "\" Height=\"" +
           std::to_string(height) + "\" " + attributes + "><TfrxMemoView Name=\"M" + name +
           "\" Width=\"300\" Height=\"" + std::to_string(std::min(height, 18.0)) + "\" Text=\"" + text +
           "\"/></" + element + ">";
}

// The department field, XML-escaped, used both inside [ ] in texts and bare as a group condition.
const std::string Odd = "Report.&quot;Odd&quot;";
// The wage field in its angle-bracketed form, XML-escaped, as SUM and the other aggregates take it
// below.
const std::string Mzda = "&lt;Report.&quot;Mzda&quot;&gt;";

} // namespace

// Traced: department A, centre 1 has a 100 and b 200 (s=300), centre 2 has c 300 (s=300), so o=600
// over 3 rows. B has d 400 and e 501 (s=901). Summary 1501, min 100, max 501, average 1501 / 5 =
// 300.2. Line# restarts in each inner group, and a footer's field shows its group's last row.
TEST(TReportPreparer, PrintsNestedGroupsWithTheirFootersTotalsAndLineNumbers)
{
    auto report = ReportOf(
        Band("TfrxGroupHeader", "GH1", 10, 20, "O:[" + Odd + "]", "Condition=\"" + Odd + "\"") +
        Band("TfrxGroupHeader", "GH2", 40, 20, "S:[Report.&quot;Str&quot;]",
             "Condition=\"&lt;Report.&quot;Str&quot;&gt;\"") +
        Band("TfrxMasterData", "D", 70, 20, "[Line#].[Report.Jmeno]", "DataSetName=\"Report\"") +
        Band("TfrxGroupFooter", "GF2", 100, 20, "s=[SUM(" + Mzda + ",D)]") +
        Band("TfrxGroupFooter", "GF1", 130, 20, "o=[SUM(" + Mzda + ",D)] n=[COUNT(D)] [Report.Jmeno]") +
        Band("TfrxReportSummary", "RS", 160, 20,
             "c=[SUM(" + Mzda + ",D)] min=[MIN(" + Mzda + ",D)] max=[MAX(" + Mzda + ",D)] avg=[AVG(" + Mzda +
                 ",D)]"));
    report->AddDataSet("Report", Payroll({{"A", "1", "a", 100},
                                          {"A", "1", "b", 200},
                                          {"A", "2", "c", 300},
                                          {"B", "1", "d", 400},
                                          {"B", "1", "e", 501}}));
    report->PrepareReport();
    EXPECT_EQ(PageTexts(*report),
              (std::vector<std::vector<std::string>>{
                  {"O:A", "S:1", "1.a", "2.b", "s=300", "S:2", "1.c", "s=300", "o=600 n=3 c", "O:B", "S:1",
                   "1.d", "2.e", "s=901", "o=901 n=2 e", "c=1501 min=100 max=501 avg=300,2"}}));
    EXPECT_TRUE(report->Warnings().empty());
}

// The body is 1046.9 minus the page footer's 20, so 1026.9; a group header of 20 plus ten rows of
// 100 makes 1020, leaving no room for an eleventh.
TEST(TReportPreparer, StartsReprintsAndKeepsGroupsAcrossPages)
{
    struct Case
    {
        const char* name;
        std::string groupAttributes;
        int groupA, groupB;
        std::vector<int> groupPages; // the page each group header first appears on, 1-based
        int pages;
        int reprintedHeaders; // group headers printed in all
    };
    // Rows of 100 under a group header of 20 and above a page footer of 20: ten rows fit on a page.
    const Case cases[] = {
        {"plain", "", 15, 3, {1, 2}, 2, 2},
        {"new page per group", "StartNewPage=\"True\"", 15, 3, {1, 3}, 3, 2},
        {"header on every page", "ReprintOnNewPage=\"True\"", 15, 3, {1, 2}, 2, 3},
        {"kept together", "KeepTogether=\"True\"", 5, 5, {1, 2}, 2, 2},
        {"not kept together", "", 5, 5, {1, 1}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report =
            ReportOf(Band("TfrxGroupHeader", "GH", 10, 20, "G:[" + Odd + "]",
                          "Condition=\"" + Odd + "\" " + c.groupAttributes) +
                     Band("TfrxMasterData", "D", 40, 100, "[Report.Jmeno]", "DataSetName=\"Report\"") +
                     Band("TfrxGroupFooter", "GF", 150, 20, "f=[COUNT(D)]") +
                     Band("TfrxPageFooter", "PF", 500, 20, "p[Page#]=[SUM(" + Mzda + ",D)]"));
        std::vector<std::tuple<std::string, std::string, std::string, int>> rows;
        for (int i = 1; i <= c.groupA + c.groupB; ++i)
            rows.emplace_back(i <= c.groupA ? "A" : "B", "", "r" + std::to_string(i), 10);
        report->AddDataSet("Report", Payroll(rows));
        report->PrepareReport();
        const auto pages = PageTexts(*report);
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
        std::vector<int> groupPages;
        int headers = 0, rowsSeen = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            int rowsHere = 0;
            for (const auto& text : pages[p]) {
                // rfind with position 0 tests only for a prefix.
                if (text.rfind("G:", 0) == 0)
                    ++headers;
                // Records only the first page that shows each group's header; a reprinted header
                // is counted in headers but not recorded again.
                if ((text == "G:A" && groupPages.empty()) || (text == "G:B" && groupPages.size() == 1))
                    groupPages.push_back(static_cast<int>(p) + 1);
                if (text.rfind("r", 0) == 0)
                    ++rowsHere;
            }
            rowsSeen += rowsHere;
            // The page footer totals exactly the rows printed on its page.
            EXPECT_EQ(pages[p].back(), "p" + std::to_string(p + 1) + "=" + std::to_string(10 * rowsHere));
        }
        EXPECT_EQ(rowsSeen, c.groupA + c.groupB);
        EXPECT_EQ(groupPages, c.groupPages);
        EXPECT_EQ(headers, c.reprintedHeaders);
        EXPECT_EQ(pages.front().front(), "G:A");
        // Group B's footer counts only B's rows and appears once on the last page.
        EXPECT_EQ(std::count(pages.back().begin(), pages.back().end(), "f=" + std::to_string(c.groupB)), 1);
    }
}

// The page header is left off page 1 and the page footer off the last page by their flags. A child
// follows its parent directly, and a child of a child follows that child, giving D, C2, C3.
TEST(TReportPreparer, PrintsChildColumnAndPageBandsWhereTheirFlagsSay)
{
    auto report = ReportOf(Band("TfrxPageHeader", "PH", 10, 20, "PH[Page#]", "PrintOnFirstPage=\"False\"") +
                           Band("TfrxColumnHeader", "CH", 40, 20, "CH", "Child=\"C1\"") +
                           Band("TfrxMasterData", "D", 70, 300, "D[Line#]", "RowCount=\"5\" Child=\"C2\"") +
                           Band("TfrxChild", "C2", 380, 100, "C2", "Child=\"C3\"") +
                           Band("TfrxChild", "C3", 490, 20, "C3") + Band("TfrxChild", "C1", 520, 20, "C1") +
                           Band("TfrxColumnFooter", "CF", 550, 20, "CF") +
                           Band("TfrxPageFooter", "PF", 580, 20, "PF[Page#]", "PrintOnLastPage=\"False\""));
    // Pages 2 and 3 also carry the page header's 20: 1046.9 - 20 - 40 - 40 = 946.9 still holds two
    // rows of 420 (840).
    report->PrepareReport();
    // A row with its children takes 420; the body holds 1046.9 - 40 (column header with child) - 40
    // (column and page footer): two rows a page, the third page takes the last.
    EXPECT_EQ(PageTexts(*report), (std::vector<std::vector<std::string>>{
                                      {"CH", "C1", "D1", "C2", "C3", "D2", "C2", "C3", "CF", "PF1"},
                                      {"PH2", "CH", "C1", "D3", "C2", "C3", "D4", "C2", "C3", "CF", "PF2"},
                                      {"PH3", "CH", "C1", "D5", "C2", "C3", "CF"},
                                  }));
}

namespace {

// Space-separated "slovoN" for N from `from` to from + count - 1; Words(1, 60) ends with slovo60.
std::string Words(int from, int count)
{
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += (text.empty() ? "" : " ") + std::string("slovo") + std::to_string(i);
    return text;
}

} // namespace

// Three rows of one note each: two short, one of 60 words that must grow the memo, the band and
// what stands below it.
TEST(TReportPreparer, StretchesAMemoItsBandAndTheObjectsBelowIt)
{
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Pozn"});
    data->AddRow({Variant("krátká")});
    data->AddRow({Variant(Words(1, 60))});
    data->AddRow({Variant("krátká")});
    auto report =
        ReportOf("<TfrxMasterData Name=\"D\" Top=\"10\" Height=\"40\" DataSetName=\"R\" Stretched=\"True\">"
                 "<TfrxMemoView Name=\"Pozn\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" "
                 "StretchMode=\"smActualHeight\" "
                 "Frame.Typ=\"15\" Text=\"[R.Pozn]\"/>"
                 "<TfrxMemoView Name=\"Pod\" Left=\"0\" Top=\"20\" Width=\"200\" Height=\"18\" Text=\"pod\"/>"
                 "<TfrxMemoView Name=\"Stoji\" Left=\"300\" Top=\"20\" Width=\"100\" Height=\"18\" "
                 "ShiftMode=\"smDontShift\" "
                 "Text=\"stojí\"/>"
                 "<TfrxMemoView Name=\"Vedle\" Left=\"300\" Top=\"20\" Width=\"100\" Height=\"18\" "
                 "ShiftMode=\"smWhenOverlapped\" Text=\"vedle\"/>"
                 "<TfrxLineView Name=\"Cara\" Left=\"250\" Top=\"0\" Width=\"0\" Height=\"40\" "
                 "StretchMode=\"smMaxHeight\"/>"
                 "</TfrxMasterData>");
    report->AddDataSet("R", data);
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 1);
    const auto& items = report->PreparedReport().Pages[0].Items;
    // Each name yields three rects, one per row, in row order.
    auto rectsOf = [&](const QString& name) {
        std::vector<QRectF> rects;
        for (const auto& item : items)
            if (item.Def->Name == name)
                rects.push_back(item.Rect);
        return rects;
    };
    const auto pozn = rectsOf("Pozn"), pod = rectsOf("Pod"), stoji = rectsOf("Stoji"),
               vedle = rectsOf("Vedle"), cara = rectsOf("Cara");
    ASSERT_EQ(pozn.size(), 3u);
    // A short note keeps the drawn height, the long one grows (its frame with it) and the row with it.
    EXPECT_DOUBLE_EQ(pozn[0].height(), 20);
    EXPECT_GT(pozn[1].height(), 100);
    const double growth = pozn[1].height() - 20;
    // The short first row keeps the band's own 40, so the second row starts 40 lower.
    EXPECT_DOUBLE_EQ(pozn[1].top() - pozn[0].top(), 40);
    // The grown row ends at its lowest object: the moved "pod".
    EXPECT_NEAR(pozn[2].top() - pozn[1].top(), 38 + growth, 0.01);
    // Below the grown note: shifted always, never, and only when it overlaps the note's columns.
    EXPECT_NEAR(pod[1].top() - pozn[1].top(), 20 + growth, 0.01);
    EXPECT_NEAR(stoji[1].top() - pozn[1].top(), 20, 0.01);
    // "Vedle" spans 300 to 400 and the note 0 to 200; with no overlap in columns it stays where it
    // was drawn.
    EXPECT_NEAR(vedle[1].top() - pozn[1].top(), 20, 0.01);
    // The line runs down to the bottom of the grown band.
    EXPECT_NEAR(cara[1].bottom(), pozn[2].top(), 0.01);
    EXPECT_NEAR(cara[0].height(), 40, 0.01);
    // A text that grew fits its box and needs no clip; no text is cut.
    for (const auto& item : items) {
        if (item.Def->Name == "Pozn") {
            EXPECT_FALSE(item.Clip);
        }
    }
}

// A note of 1500 words between two short rows has to flow over several pages; rejoined, its pieces
// must equal the original text.
TEST(TReportPreparer, CarriesALongTextOverPagesWithoutLosingAWord)
{
    const std::string text = Words(1, 1500);
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Pozn"});
    data->AddRow({Variant("první")});
    data->AddRow({Variant(text)});
    data->AddRow({Variant("poslední")});
    auto report =
        ReportOf("<TfrxMasterData Name=\"D\" Top=\"10\" Height=\"20\" DataSetName=\"R\" Stretched=\"True\">"
                 "<TfrxMemoView Name=\"Pozn\" Width=\"300\" Height=\"20\" StretchMode=\"smActualHeight\" "
                 "Text=\"[R.Pozn]\"/></TfrxMasterData>"
                 "<TfrxPageFooter Name=\"PF\" Top=\"500\" Height=\"20\">"
                 "<TfrxMemoView Name=\"S\" Width=\"300\" Height=\"18\" Text=\"[Page#]\"/></TfrxPageFooter>");
    report->AddDataSet("R", data);
    report->PrepareReport();
    const auto& pages = report->PreparedReport().Pages;
    ASSERT_GE(pages.size(), 3u);
    std::string joined;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto parts = Texts(pages[p], "Pozn");
        // Only the long row's pieces are joined with single spaces, which holds only if the text
        // is split between words.
        for (const auto& part : parts)
            if (part != "první" && part != "poslední")
                joined += (joined.empty() ? "" : " ") + part;
        // Each page's footer memo shows that page's number, so the footer prints on each page the
        // note runs over.
        EXPECT_EQ(Texts(pages[p], "S"), std::vector<std::string>{std::to_string(p + 1)});
        // Nothing runs into the page footer.
        for (const auto& item : pages[p].Items) {
            if (item.Def->Name == "Pozn") {
                EXPECT_LE(item.Rect.bottom(), Find(pages[p], "S")->Rect.top() + 0.01);
            }
        }
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(Texts(pages.front(), "Pozn").front(), "první");
    EXPECT_EQ(Texts(pages.back(), "Pozn").back(), "poslední");
}

// Memo A uses the single Highlight properties with "Value < 0"; memo B uses a Highlights list
// whose condition is the amount being over 100.
TEST(TReportPreparer, TakesTheHighlightLookWhereItsConditionHolds)
{
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Castka"});
    for (double v : {-5.0, 10.0, 250.0})
        data->AddRow({Variant(v)});
    auto report = ReportOf(
        "<TfrxMasterData Name=\"D\" Top=\"10\" Height=\"20\" DataSetName=\"R\">"
        "<TfrxMemoView Name=\"A\" Width=\"100\" Height=\"18\" Font.Color=\"0\" Highlight.Font.Color=\"255\" "
        "Highlight.Color=\"65535\" Highlight.Condition=\"Value &lt; 0\" Text=\"[R.Castka]\"/>"
        "<TfrxMemoView Name=\"B\" Left=\"120\" Width=\"100\" Height=\"18\" Text=\"[R.Castka]\">"
        "<Highlights><item Condition=\"&lt;R.&quot;Castka&quot;&gt; &gt; 100\" "
        "Font.Style=\"1\"/></Highlights>"
        "</TfrxMemoView></TfrxMasterData>");
    report->AddDataSet("R", data);
    report->PrepareReport();
    const auto& items = report->PreparedReport().Pages[0].Items;
    // Two memos per row, three rows: items alternate A, B for the amounts -5, 10 and 250.
    ASSERT_EQ(items.size(), 6u);
    struct Case
    {
        size_t item;
        QColor color;
        bool filled, bold;
    };
    // Only A for -5 takes A's highlight, which the test expects as red text on a yellow fill; only
    // B for 250 takes B's bold. A for 250 is not negative and keeps its plain look.
    const Case cases[] = {{0, Qt::red, true, false},    {1, Qt::black, false, false},
                          {2, Qt::black, false, false}, {3, Qt::black, false, false},
                          {4, Qt::black, false, false}, {5, Qt::black, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const TObjectDef& look = *items[c.item].Def;
        EXPECT_EQ(look.Font.Color, c.color);
        EXPECT_EQ(look.Fill.has_value(), c.filled);
        EXPECT_EQ(look.Font.Bold, c.bold);
    }
    EXPECT_EQ(*items[0].Def->Fill, QColor(Qt::yellow));
    // -5.0 prints without a decimal part.
    EXPECT_EQ(items[0].Text, "-5");
    EXPECT_TRUE(report->Warnings().empty());
}

// Five rows of 400 above a footer of 20: 1026.9 holds two rows, so the pages hold 2, 2 and 1. Page
// 1 prints "další 2" since TotalPages# - Page# = 3 - 1.
TEST(TReportPreparer, ComputesWithThePageCountOnceItIsKnown)
{
    auto report = ReportOf(
        Band("TfrxMasterData", "D", 10, 400, "[Line#]", "RowCount=\"5\"") +
        Band("TfrxPageFooter", "PF", 500, 20,
             "[IIF(&lt;Page#&gt; = &lt;TotalPages#&gt;, 'poslední', 'další')] [TotalPages# - Page#]"));
    report->PrepareReport();
    EXPECT_EQ(PageTexts(*report), (std::vector<std::vector<std::string>>{
                                      {"1", "2", "další 2"}, {"3", "4", "další 1"}, {"5", "poslední 0"}}));
}

// 100000 nested brackets around 1: the memo prints empty, the next memo still evaluates, and the
// note quotes the expression shortened under 200 characters.
TEST(TReportPreparer, NotesAnExpressionNestedTooDeepAndPrintsTheRest)
{
    const std::string deep = std::string(100'000, '(') + "1" + std::string(100'000, ')');
    auto report = ReportOf("<TfrxReportTitle Name=\"T\" Height=\"40\">"
                           "<TfrxMemoView Name=\"Hluboky\" Width=\"100\" Height=\"20\" Text=\"[" +
                           deep +
                           "]\"/><TfrxMemoView Name=\"Dalsi\" Top=\"20\" Width=\"100\" Height=\"20\" "
                           "Text=\"[1 + 2]\"/></TfrxReportTitle>");
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 1);
    EXPECT_EQ(Texts(report->PreparedReport().Pages[0], "Dalsi"), std::vector<std::string>{"3"});
    EXPECT_EQ(Texts(report->PreparedReport().Pages[0], "Hluboky"), std::vector<std::string>{""});
    ASSERT_EQ(report->Warnings().size(), 1u);
    EXPECT_LT(report->Warnings()[0].size(), 200u);
    EXPECT_EQ(report->Warnings()[0].rfind("Výraz nelze vyhodnotit: [((((", 0), 0u);
}

namespace {

// Six payroll rows of two departments: name, amount (Currency), department.
std::shared_ptr<TMemoryReportSource> Six()
{
    // Sums: Výroba 500 + 1500 + 0 = 2000, Sklad 2500.5 + 800 + 3000 = 6300.5, in all 8300.5; over
    // 1000 are Bára, Dana and Filip with 7000.5.
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Odd"});
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"Adam", "500", "Výroba"},   {"Bára", "1500", "Výroba"}, {"Cyril", "0", "Výroba"},
        {"Dana", "2500.5", "Sklad"}, {"Emil", "800", "Sklad"},   {"Filip", "3000", "Sklad"}};
    for (const auto& [jmeno, castka, odd] : rows)
        source->AddRow({Variant(jmeno), Variant(Currency::Parse(castka)), Variant(odd)});
    return source;
}

// Every text of the memo on every page, in placing order.
std::vector<std::string> AllTexts(const TfrxReport& report, const QString& name)
{
    std::vector<std::string> texts;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& t : Texts(page, name))
            texts.push_back(t);
    return texts;
}

// The amount field of data set R in angle brackets, XML-escaped.
const std::string Castka = "&lt;R.&quot;Castka&quot;&gt;";

// Attributes come after Text, so a case may add DataSetName or format properties to a memo.
std::string Memo(const std::string& name, const std::string& text, const std::string& attributes = {})
{
    return "<TfrxMemoView Name=\"" + name + "\" Width=\"200\" Height=\"18\" Text=\"" + text + "\" " +
           attributes + "/>";
}

} // namespace

TEST(TReportPreparer, PrintsWhatTheTemplatesPropertiesSay)
{
    struct Case
    {
        const char* what;
        std::string bands;
        const char* memo;
        std::vector<std::string> expected;
    };
    // The opening tag is left unclosed so each case can add its own attributes before ">".
    const std::string data = "<TfrxMasterData Name=\"MD\" Top=\"100\" Height=\"20\" DataSetName=\"R\" ";
    const Case cases[] = {
        {"a filter prints and counts only the rows where it holds",
         data + "Filter=\"" + Castka + " &gt; 1000\">" + Memo("Jm", "[R.Jmeno]") +
             "</TfrxMasterData><TfrxFooter Name=\"F\" Top=\"140\" Height=\"20\">" +
             Memo("Soucet", "[SUM(" + Castka + ", MD)] / [COUNT(MD)]") + "</TfrxFooter>",
         "Jm",
         {"Bára", "Dana", "Filip"}},
        {"the footer's totals of a filter", "", "Soucet", {"7000,5 / 3"}},
        {"a running total counts its own row",
         data + ">" + Memo("Bezi", "[SUM(" + Castka + ", MD, 2)]") + "</TfrxMasterData>",
         "Bezi",
         {"500", "2000", "2000", "4500,5", "5300,5", "8300,5"}},
        {"a running total of the rows a filter passes",
         data + "Filter=\"" + Castka + " &gt; 1000\">" + Memo("Bezi", "[SUM(" + Castka + ", MD, 2)]") +
             "</TfrxMasterData>",
         "Bezi",
         {"1500", "4000,5", "7000,5"}},
        {"a memo bound by DataSet and DataField",
         data + ">" + Memo("Pole", "", "DataSetName=\"R\" DataField=\"Jmeno\"") + "</TfrxMasterData>",
         "Pole",
         {"Adam", "Bára", "Cyril", "Dana", "Emil", "Filip"}},
        {"a mask with thousands and decimals",
         data + ">" +
             Memo("Maska", "[R.Castka]",
                  "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\"") +
             "</TfrxMasterData>",
         "Maska",
         {"500,00", "1\u00A0500,00", "0,00", "2\u00A0500,50", "800,00", "3\u00A0000,00"}},
        {"a mask of one decimal",
         data + ">" +
             Memo("Maska", "[-" + Castka + "]",
                  "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"0.0\"") +
             "</TfrxMasterData>",
         "Maska",
         {"-500,0", "-1500,0", "0,0", "-2500,5", "-800,0", "-3000,0"}},
        {"a mask with a section for negative numbers",
         data + ">" +
             Memo("Maska", "[1234.5 - " + Castka + "]",
                  "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0;(#,##0)\"") +
             "</TfrxMasterData>",
         "Maska",
         {"735", "(266)", "1\u00A0235", "(1\u00A0266)", "435", "(1\u00A0766)"}},
        {"hidden zeros",
         data + ">" + Memo("Nula", "[R.Castka]", "HideZeros=\"True\"") + "</TfrxMasterData>",
         "Nula",
         {"500", "1500", "", "2500,5", "800", "3000"}},
        {"a repeated value suppressed",
         data + ">" + Memo("Odd", "[R.Odd]", "SuppressRepeated=\"True\"") + "</TfrxMasterData>",
         "Odd",
         {"Výroba", "", "", "Sklad", "", ""}},
        {"a repeated value cleared as newer templates say it",
         data + ">" + Memo("Odd", "[R.Odd]", "Duplicates=\"dmClear\"") + "</TfrxMasterData>",
         "Odd",
         {"Výroba", "", "", "Sklad", "", ""}},
        {"a group's total in its header",
         "<TfrxGroupHeader Name=\"GH\" Top=\"80\" Height=\"20\" Condition=\"R.&quot;Odd&quot;\">" +
             Memo("Skupina", "[R.Odd]: [SUM(" + Castka + ", MD)]") + "</TfrxGroupHeader>" + data + ">" +
             Memo("Jm", "[R.Jmeno]") + "</TfrxMasterData>",
         "Skupina",
         {"Výroba: 2000", "Sklad: 6300,5"}},
        {"the report's total on its first page",
         "<TfrxReportTitle Name=\"RT\" Top=\"0\" Height=\"20\">" +
             Memo("Celkem", "Celkem [SUM(" + Castka + ", MD)]") + "</TfrxReportTitle>" + data + ">" +
             Memo("Jm", "[R.Jmeno]") + "</TfrxMasterData>",
         "Celkem",
         {"Celkem 8300,5"}},
        {"a footer after each row",
         data + "FooterAfterEach=\"True\">" + Memo("Jm", "[R.Jmeno]") +
             "</TfrxMasterData><TfrxFooter Name=\"F\" Top=\"140\" Height=\"20\">" +
             Memo("Pata", "[R.Jmeno]") + "</TfrxFooter>",
         "Pata",
         {"Adam", "Bára", "Cyril", "Dana", "Emil", "Filip"}},
        {"inline formats",
         data + ">" + Memo("Tvar", "[" + Castka + " #n%2.2n] [" + Castka + " &gt; 1000 #bne,ano]") +
             "</TfrxMasterData>",
         "Tvar",
         {"500,00 ne", "1\u00A0500,00 ano", "0,00 ne", "2\u00A0500,50 ano", "800,00 ne",
          "3\u00A0000,00 ano"}},
    };
    // Carried between iterations, so a case whose bands are empty reuses the previous case's
    // template.
    std::string bands;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bands.empty())
            bands = c.bands; // a case without bands reads another memo of the case before
        // A new report each time: no totals or suppressed values carry over between cases.
        auto report = ReportOf(bands);
        report->AddDataSet("R", Six());
        report->PrepareReport();
        EXPECT_EQ(AllTexts(*report, c.memo), c.expected);
        EXPECT_EQ(report->Warnings(), std::vector<std::string>{});
    }
}

// Hranice evaluates to 2 * 1250 = 2500, so only amounts of 2500 or more pass (Dana and Filip);
// Popis uses Hranice to give "nad 2500".
TEST(TReportPreparer, TakesReportVariablesIntoFiltersAndTexts)
{
    auto report = std::make_unique<TfrxReport>();
    ASSERT_TRUE(report->LoadFromBytes(
        QByteArray::fromStdString("<TfrxReport><TfrxReportPage Name=\"P\">"
                                  "<TfrxMasterData Name=\"MD\" Height=\"20\" DataSetName=\"R\" Filter=\"" +
                                  Castka + " &gt;= &lt;Hranice&gt;\">" + Memo("Jm", "[R.Jmeno] [Popis]") +
                                  "</TfrxMasterData></TfrxReportPage><Variables><item Name=\" Mzdy\"/>"
                                  "<item Name=\"Hranice\" Value=\"2 * 1250\"/><item Name=\"Popis\" "
                                  "Value=\"'nad ' + IntToStr(Hranice)\"/>"
                                  "</Variables></TfrxReport>")));
    report->AddDataSet("R", Six());
    report->PrepareReport();
    // The item " Mzdy" has no Value and adds no warning.
    EXPECT_EQ(AllTexts(*report, "Jm"), (std::vector<std::string>{"Dana nad 2500", "Filip nad 2500"}));
    EXPECT_EQ(report->Warnings(), std::vector<std::string>{});
}

// CB1 follows the amount being over 1000, row by row; CB2 is checked on each row by its Checked
// property alone.
TEST(TReportPreparer, ChecksABoxWhereItsExpressionOrFieldHolds)
{
    auto report =
        ReportOf("<TfrxMasterData Name=\"MD\" Height=\"20\" DataSetName=\"R\">"
                 "<TfrxCheckBoxView Name=\"CB1\" Width=\"12\" Height=\"12\" Expression=\"" +
                 Castka +
                 " &gt; 1000\"/><TfrxCheckBoxView Name=\"CB2\" Left=\"20\" Width=\"12\" Height=\"12\" "
                 "Checked=\"True\"/></TfrxMasterData>");
    report->AddDataSet("R", Six());
    report->PrepareReport();
    std::string marks;
    for (const auto& item : report->PreparedReport().Pages.at(0).Items)
        marks += item.Def->Name.toStdString() + (item.Checked ? "+" : "-") + " ";
    // Per row CB1 then CB2: Adam, Cyril and Emil fail the amount test, the other three pass.
    EXPECT_EQ(marks, "CB1- CB2+ CB1+ CB2+ CB1- CB2+ CB1+ CB2+ CB1- CB2+ CB1+ CB2+ ");
    EXPECT_EQ(report->Warnings(), std::vector<std::string>{});
    // The mark is drawn: a checked box has more ink than an empty one.
    auto ink = [&](size_t item) {
        const auto& page = report->PreparedReport().Pages.at(0);
        const QImage image = report->RenderPage(0, 96);
        const QRect box = page.Items[item].Rect.toAlignedRect();
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    // Item 2 is CB1 on Bára's row (checked), item 0 CB1 on Adam's row (empty).
    EXPECT_GT(ink(2), ink(0) + 5);
}

// The paper is 100 mm high, so the body is 80 mm (302.4 units) across two columns of (210 - 20) /
// 2 = 95 mm.
TEST(TReportPreparer, RunsDataBandsDownThePagesColumns)
{
    auto report = std::make_unique<TfrxReport>();
    ASSERT_TRUE(report->LoadFromBytes(QByteArray::fromStdString(
        "<TfrxReport><TfrxReportPage Name=\"P\" PaperWidth=\"210\" PaperHeight=\"100\" LeftMargin=\"10\" "
        "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" Columns=\"2\">"
        "<TfrxReportTitle Name=\"RT\" Height=\"30\">" +
        Memo("Titul", "Seznam") +
        "</TfrxReportTitle><TfrxMasterData Name=\"MD\" Top=\"40\" Height=\"100\" RowCount=\"5\">" +
        Memo("Radek", "[Line#]") + "</TfrxMasterData></TfrxReportPage></TfrxReport>")));
    // Without the title a third row would fit (300 of 302.4); the second column is also two rows,
    // so it starts below the title as well.
    report->PrepareReport();
    // 80 mm of body holds two rows of 26.5 mm a column under the title; the fifth row starts a page.
    std::vector<std::pair<int, double>> placed; // page, left in millimetres
    for (size_t p = 0; p < report->PreparedReport().Pages.size(); ++p)
        for (const auto& item : report->PreparedReport().Pages[p].Items)
            if (item.Def->Name == "Radek")
                placed.emplace_back(static_cast<int>(p), std::round(item.Rect.left() / Mm));
    // The second column starts at 10 + 95 = 105 mm.
    const std::vector<std::pair<int, double>> expected = {{0, 10}, {0, 10}, {0, 105}, {0, 105}, {1, 10}};
    EXPECT_EQ(placed, expected);
}

TEST(TReportPreparer, RunsALabelBandsRowsAcrossItsOwnColumns)
{
    struct Case
    {
        const char* what;
        std::string dataAttributes;
        int rows;
        std::vector<std::tuple<int, double, double>>
            placed; // page, left and top in millimetres; the footer last
    };
    // 80 mm of body hold three lines of 100 units (26.5 mm); a column of 200 units is 52.9 mm.
    const Case cases[] = {
        {"three columns with a gap",
         "Columns=\"3\" ColumnWidth=\"200\" ColumnGap=\"20\"",
         10,
         {{0, 10, 10},
          {0, 68.2, 10},
          {0, 126.4, 10},
          {0, 10, 36.5},
          {0, 68.2, 36.5},
          {0, 126.4, 36.5},
          {0, 10, 62.9},
          {0, 68.2, 62.9},
          {0, 126.4, 62.9},
          {1, 10, 10},
          {1, 10, 36.5}}},
        {"the band's width shared out",
         "Width=\"600\" Columns=\"2\"",
         3,
         {{0, 10, 10}, {0, 89.4, 10}, {0, 10, 36.5}, {0, 10, 62.9}}},
        {"one column", "", 2, {{0, 10, 10}, {0, 10, 36.5}, {0, 10, 62.9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = std::make_unique<TfrxReport>();
        ASSERT_TRUE(report->LoadFromBytes(QByteArray::fromStdString(
            "<TfrxReport><TfrxReportPage Name=\"P\" PaperWidth=\"210\" PaperHeight=\"100\" LeftMargin=\"10\" "
            "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">"
            "<TfrxMasterData Name=\"MD\" Top=\"40\" Height=\"100\" RowCount=\"" +
            std::to_string(c.rows) + "\" " + c.dataAttributes + ">" + Memo("Stitek", "[Line#]") +
            "</TfrxMasterData><TfrxFooter Name=\"F\" Top=\"200\" Height=\"20\">" + Memo("Pata", "konec") +
            "</TfrxFooter></TfrxReportPage></TfrxReport>")));
        report->PrepareReport();
        std::vector<std::tuple<int, double, double>> placed;
        for (size_t p = 0; p < report->PreparedReport().Pages.size(); ++p)
            for (const auto& item : report->PreparedReport().Pages[p].Items)
                placed.emplace_back(static_cast<int>(p), std::round(item.Rect.left() / Mm * 10) / 10,
                                    std::round(item.Rect.top() / Mm * 10) / 10);
        EXPECT_EQ(placed, c.placed);
        // Each row still prints exactly one label, whatever the columns.
        EXPECT_EQ(AllTexts(*report, "Stitek").size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(report->Warnings(), std::vector<std::string>{});
    }
}

// Each case expects exactly one note: two rich texts give one note naming the first, and a chain
// of FlowTo memos gives one note for its first link.
TEST(TReportPreparer, NamesOnceEachKindOfWhatItDoesNotPrint)
{
    struct Case
    {
        const char* what;
        std::string bands;
        const char* warning;
    };
    const std::string title = "<TfrxReportTitle Name=\"RT\" Height=\"40\">";
    const Case cases[] = {
        {"rich text",
         title + "<TfrxRichView Name=\"Rich1\"/><TfrxRichView Name=\"Rich2\"/></TfrxReportTitle>",
         "Objekt Rich1 (formátovaný text) se netiskne"},
        {"a bar code", title + "<TfrxBarCodeView Name=\"BC1\"/></TfrxReportTitle>",
         "Objekt BC1 (čárový kód) se netiskne"},
        {"a subreport", title + "<TfrxSubreport Name=\"Sub1\" Page=\"Page2\"/></TfrxReportTitle>",
         "Objekt Sub1 (podřízený report) se netiskne"},
        {"an overlay band", "<TfrxOverlay Name=\"Over1\" Height=\"40\"/>",
         "Pás Over1 (překryvný pás) se netiskne"},
        {"an event handler",
         title + Memo("M", "a", "OnBeforePrint=\"MOnBeforePrint\"") + "</TfrxReportTitle>",
         "Skript a události šablony se nespouštějí"},
        {"a text flowing on into another memo",
         title + Memo("M1", "a", "FlowTo=\"M2\"") + Memo("M2", "b", "FlowTo=\"M3\"") + Memo("M3", "c") +
             "</TfrxReportTitle>",
         "Pokračování textu objektu M1 do M2 (FlowTo) se netiskne"},
        {"an unknown function", title + Memo("M", "[Neznama(1)]") + "</TfrxReportTitle>",
         "Výraz nelze vyhodnotit: [Neznama(1)]"},
        {"an unknown name in a filter",
         "<TfrxMasterData Name=\"MD\" Height=\"20\" DataSetName=\"R\" Filter=\"Limit &gt; 1\"/>",
         "Výraz nelze vyhodnotit: Limit &gt; 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = ReportOf(c.bands);
        report->AddDataSet("R", Six());
        report->PrepareReport();
        QString expected = QString::fromUtf8(c.warning);
        // The filter's "&gt;" is decoded to ">" when the template is read, so the note quotes the
        // plain character.
        expected.replace("&gt;", ">");
        EXPECT_EQ(report->Warnings(), std::vector<std::string>{expected.toStdString()});
    }
}

// A field's value is the picture itself: a path it holds opens no file (it could name any picture the clerk
// may read). Only the template names files, a relative name from the program or the data folder.
TEST(TReportPreparer, DrawsPicturesHeldInAFieldOrNamedByTheTemplate)
{
    // One red file serves both as the template's named picture and, by its path, as a field value.
    TTempFolder folder;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(folder.File("cervena.png"))));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Foto"});
    // The PNG bytes are held as a string in the Variant, so the field carries the picture itself.
    source->AddRow({Variant(png.toStdString())});
    source->AddRow({Variant(folder.File("cervena.png"))});
    auto report = ReportOf("<TfrxMasterData Name=\"MD\" Height=\"40\" DataSetName=\"R\">"
                           "<TfrxPictureView Name=\"Pole\" Width=\"30\" Height=\"30\" DataSetName=\"R\" "
                           "DataField=\"Foto\"/><TfrxPictureView Name=\"Soubor\" Left=\"40\" Width=\"30\" "
                           "Height=\"30\" FileLink=\"" +
                           folder.File("cervena.png") +
                           "\"/><TfrxPictureView Name=\"Relativni\" Left=\"80\" Width=\"30\" "
                           "Height=\"30\" FileLink=\"cervena.png\"/></TfrxMasterData>");
    report->AddDataSet("R", source);
    // The data folder is set before PrepareReport, where the relative name "cervena.png" is looked
    // for.
    report->SetDataFolder(folder.Path());
    report->PrepareReport();
    const auto& items = report->PreparedReport().Pages.at(0).Items;
    // Two rows of three pictures: items 0-2 come from row 1 and items 3-5 from row 2, in Pole,
    // Soubor, Relativni order.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_NE(items[0].Image, nullptr) << "the bytes held in the field";
    EXPECT_NE(items[1].Image, nullptr) << "the file the template names";
    EXPECT_NE(items[2].Image, nullptr) << "the template's relative name, from the data folder";
    EXPECT_EQ(items[3].Image, nullptr) << "a path held in the field opens nothing";
    EXPECT_NE(items[4].Image, nullptr);
    // The centre of each of row 1's three pictures must be red on a 96 dpi render.
    const QImage page = report->RenderPage(0, 96);
    for (size_t i : {size_t(0), size_t(1), size_t(2)}) {
        const QPoint centre = items[i].Rect.center().toPoint();
        EXPECT_EQ(QColor(page.pixel(centre)), QColor(Qt::red)) << i;
    }
    // The one note concerns the field whose value is a path and names the field, not the path.
    EXPECT_EQ(report->Warnings(), std::vector<std::string>{"Obrázek Pole nelze načíst z Foto"});
}

TEST(TReportPreparer, KeepsHeadersFootersAndChildrenWithTheirBands)
{
    // A first band of 900 units leaves 147 on the first page: room for one 100-unit band, not for two.
    const std::string filler = "<TfrxMasterData Name=\"Z\" Height=\"900\" RowCount=\"1\"/>";
    // Named like the filler, Z, since only MA and MB are looked up.
    auto title = [](int height) {
        return "<TfrxReportTitle Name=\"Z\" Height=\"" + std::to_string(height) + "\"/>";
    };
    auto band = [](const std::string& element, const std::string& name, int top, const std::string& more) {
        return "<" + element + " Name=\"" + name + "\" Top=\"" + std::to_string(top) + "\" Height=\"100\" " +
               more + ">" + Memo("M" + name, name) + "</" + element + ">";
    };
    struct Case
    {
        const char* what;
        std::string bands;
        std::vector<int> pages; // of MA and MB
    };
    // "only the last row kept": the first row stays on page 0, and the second moves with the
    // footer to page 1, so the list reads MA on 0 and 1, MB on 1. A title of 870 leaves 176.9,
    // which less the page footer's 100 is 76.9, too little for the header.
    const Case cases[] = {
        {"a child alone",
         filler + band("TfrxReportSummary", "A", 1000, "Child=\"B\"") + band("TfrxChild", "B", 1100, ""),
         {0, 1}},
        {"a child kept",
         filler + band("TfrxReportSummary", "A", 1000, "Child=\"B\" KeepChild=\"True\"") +
             band("TfrxChild", "B", 1100, ""),
         {1, 1}},
        {"a header alone",
         filler + band("TfrxHeader", "A", 1000, "") + band("TfrxMasterData", "B", 1100, "RowCount=\"1\""),
         {0, 1}},
        {"a header kept",
         filler + band("TfrxHeader", "A", 1000, "") +
             band("TfrxMasterData", "B", 1100, "RowCount=\"1\" KeepHeader=\"True\""),
         {1, 1}},
        {"a footer alone",
         filler + band("TfrxMasterData", "A", 1000, "RowCount=\"1\"") + band("TfrxFooter", "B", 1100, ""),
         {0, 1}},
        {"a footer kept",
         filler + band("TfrxMasterData", "A", 1000, "RowCount=\"1\" KeepFooter=\"True\"") +
             band("TfrxFooter", "B", 1100, ""),
         {1, 1}},
        {"only the last row kept with the footer",
         filler + band("TfrxMasterData", "A", 1000, "RowCount=\"2\" KeepFooter=\"True\"") +
             band("TfrxFooter", "B", 1100, ""),
         {0, 1, 1}},
        {"a header below a tall title",
         title(900) + band("TfrxHeader", "A", 1000, "") + band("TfrxMasterData", "B", 1100, "RowCount=\"1\""),
         {0, 1}},
        {"a header kept below a tall title",
         title(900) + band("TfrxHeader", "A", 1000, "") +
             band("TfrxMasterData", "B", 1100, "RowCount=\"1\" KeepHeader=\"True\""),
         {1, 1}},
        {"a header with no room below the title",
         title(1000) + band("TfrxHeader", "A", 1000, "") +
             band("TfrxMasterData", "B", 1100, "RowCount=\"1\""),
         {1, 1}},
        {"a header with no room below the title, above a page footer",
         title(870) + band("TfrxHeader", "A", 1000, "") +
             band("TfrxMasterData", "B", 1100, "RowCount=\"1\" KeepHeader=\"True\"") +
             band("TfrxPageFooter", "C", 1200, ""),
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = ReportOf(c.bands);
        report->PrepareReport();
        std::vector<int> pages;
        // MA's pages first, then MB's, one entry per page where the memo appears.
        for (const char* name : {"MA", "MB"})
            for (size_t p = 0; p < report->PreparedReport().Pages.size(); ++p)
                if (!Texts(report->PreparedReport().Pages[p], name).empty())
                    pages.push_back(static_cast<int>(p));
        EXPECT_EQ(pages, c.pages);
        // Nothing runs past the bottom margin or into the page footer.
        for (const auto& page : report->PreparedReport().Pages) {
            // The page footer's memo is MC; where it is absent the limit is the bottom margin at
            // 287 mm.
            const TPreparedItem* footer = Find(page, "MC");
            const double bottom = footer ? footer->Rect.top() : 287 * Mm;
            for (const auto& item : page.Items)
                if (&item != footer) {
                    EXPECT_LE(item.Rect.bottom(), bottom + 0.01) << item.Def->Name.toStdString();
                }
        }
        EXPECT_EQ(report->Warnings(), std::vector<std::string>{});
    }
}

// Rows of 400 under a reprinted header of 20: Výroba takes page 1 (two rows) and page 2 (one),
// Sklad follows on page 2 with one row and goes on to page 3.
TEST(TReportPreparer, RepeatsAGroupsTotalInItsHeaderOnEveryPageOfTheGroup)
{
    auto report = ReportOf("<TfrxGroupHeader Name=\"GH\" Top=\"80\" Height=\"20\" ReprintOnNewPage=\"True\" "
                           "Condition=\"R.&quot;Odd&quot;\">" +
                           Memo("Skupina", "[R.Odd]: [SUM(" + Castka + ", MD)]") +
                           "</TfrxGroupHeader><TfrxMasterData Name=\"MD\" Top=\"100\" Height=\"400\" "
                           "DataSetName=\"R\">" +
                           Memo("Jm", "[R.Jmeno]") + "</TfrxMasterData>");
    report->AddDataSet("R", Six());
    report->PrepareReport();
    // The header shows its group's full sum on each page, even on page 1 before all its rows are
    // printed.
    EXPECT_EQ(AllTexts(*report, "Skupina"),
              (std::vector<std::string>{"Výroba: 2000", "Výroba: 2000", "Sklad: 6300,5", "Sklad: 6300,5"}));
    EXPECT_EQ(report->PreparedPageCount(), 3);
}

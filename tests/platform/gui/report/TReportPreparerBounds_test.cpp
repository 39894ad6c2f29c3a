// What a template may make the preparer do: place, run and evaluate only so much (a small template times many
// rows stops with the note of the limit it reached), and draw only pictures from the program folder or the
// data folder, however the template names the file.
#include "platform/gui/report/TReportPreparer.h"

#include "platform/core/files/FileSystem.h"
#include "platform/gui/report/TReportTemplate.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The pages of a one-page template whose bands are given as XML; they refer to the template read.
std::shared_ptr<const std::vector<TPageDef>> Pages(TReportTemplate& sablona, const std::string& bands)
{
    const std::string xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" "
        "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">" +
        bands + "</TfrxReportPage></TfrxReport>";
    QString error;
    EXPECT_TRUE(sablona.LoadFromBytes(QByteArray::fromStdString(xml), error)) << error.toStdString();
    auto pages = std::make_shared<std::vector<TPageDef>>();
    for (const TReportElement* page : sablona.Pages())
        pages->push_back(ReadPageDef(*page));
    return pages;
}

std::vector<std::string> Texts(const std::vector<QString>& notes)
{
    std::vector<std::string> texts;
    for (const QString& note : notes)
        texts.push_back(note.toStdString());
    return texts;
}

} // namespace

TEST(TReportPreparerBounds, StopsAtItsLimitOfPagesOrObjectsWithTheNote)
{
    // Two memos a row, about forty rows a page.
    TReportTemplate sablona;
    const auto pages =
        Pages(sablona, "<TfrxMasterData Name=\"MD\" Height=\"25\" DataSetName=\"R\">"
                       "<TfrxMemoView Name=\"A\" Width=\"100\" Height=\"20\" Text=\"[R.&quot;N&quot;]\"/>"
                       "<TfrxMemoView Name=\"B\" Left=\"120\" Width=\"100\" Height=\"20\" Text=\"x\"/>"
                       "</TfrxMasterData>");
    struct Case
    {
        const char* name;
        int rows;
        TReportLimits limits;
        std::optional<TReportLimit> stops;
    };
    const Case cases[] = {
        {"objects within", 50, {1000, 100}, {}},
        {"objects past", 51, {1000, 100}, TReportLimit::Items},
        {"many rows past the objects", 20'000, {1000, 100}, TReportLimit::Items},
        {"pages within", 100, {3, 100'000}, {}},
        {"pages past", 200, {3, 100'000}, TReportLimit::Pages},
        {"many rows past the pages", 20'000, {3, 100'000}, TReportLimit::Pages},
        {"rows within", 60, {1000, 100'000, 60}, {}},
        {"rows past", 61, {1000, 100'000, 60}, TReportLimit::Rows},
        // Each row evaluates its number in A and "x" in B: rows 0 to 11 make 10 + 2 * 2 + 12 characters.
        {"characters within", 12, {1000, 100'000, 100, 26}, {}},
        {"characters past", 12, {1000, 100'000, 100, 25}, TReportLimit::Characters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"N"});
        for (int i = 0; i < c.rows; ++i)
            source->AddRow({Variant(std::int64_t(i))});
        source->First();
        source->Next();
        const std::int64_t before = source->GetBookmark().RecNo;
        const TPreparedReport report =
            PrepareReport(pages, {{"R", source.get()}}, EncodeDate(2026, 3, 14), FormatSettings(), c.limits);
        if (c.stops) {
            EXPECT_TRUE(report.Pages.empty()) << report.Pages.size();
            EXPECT_EQ(Texts(report.Warnings),
                      std::vector<std::string>{ReportLimitNote(*c.stops, c.limits).toStdString()});
        } else {
            EXPECT_FALSE(report.Pages.empty());
            EXPECT_EQ(Texts(report.Warnings), std::vector<std::string>{});
        }
        EXPECT_EQ(source->GetBookmark().RecNo, before) << "the data set is put back on its row";
    }
}

// The data folder is the report's; the working folder (here "elsewhere") is never looked in.
TEST(TReportPreparerBounds, DrawsOnlyPicturesInTheProgramOrTheDataFolder)
{
    TTempFolder program, data, elsewhere;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const std::string& file :
         {program.File("logo.png"), data.File("podpis.png"), elsewhere.File("tajne.png")})
        ASSERT_TRUE(red.save(QString::fromStdString(file)));
    std::filesystem::create_symlink(elsewhere.File("tajne.png"), data.File("odkaz.png"));
    std::filesystem::create_symlink(data.File("podpis.png"), program.File("podpis-odkaz.png"));
    const std::string climbing =
        "../" + std::filesystem::path(elsewhere.Path()).parent_path().filename().string() + "/tajne.png";
    const std::string etc = "/etc/passwd";
    struct Case
    {
        std::string link;
        bool drawn;
        std::string refused; // the path the note names
    };
    const Case cases[] = {
        {"logo.png", true, ""},
        {program.File("logo.png"), true, ""},
        {"podpis.png", true, ""},
        {"podpis-odkaz.png", true, ""}, // a link from one allowed folder into the other
        {etc, false, etc},
        {elsewhere.File("tajne.png"), false, elsewhere.File("tajne.png")},
        {climbing, false, program.File(climbing)},
        {"odkaz.png", false, data.File("odkaz.png")},
        {"tajne.png", false, ""}, // in the working folder only: not found at all
    };
    SetProgramFolder(program.Path());
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.Path())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TfrxReport report;
        report.SetDataFolder(data.Path());
        ASSERT_TRUE(report.LoadFromBytes(QByteArray::fromStdString(
            "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Height=\"40\">"
            "<TfrxPictureView Name=\"Obr\" Width=\"30\" Height=\"30\" FileLink=\"" +
            c.link + "\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>")));
        report.PrepareReport();
        ASSERT_EQ(report.PreparedReport().Pages.size(), 1u);
        const auto& items = report.PreparedReport().Pages[0].Items;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Image != nullptr, c.drawn);
        if (c.drawn) {
            EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
        } else if (c.refused.empty()) {
            EXPECT_EQ(report.Warnings(), std::vector<std::string>{"Obrázek Obr nelze načíst z " + c.link});
        } else {
            EXPECT_EQ(report.Warnings(),
                      std::vector<std::string>{"Obrázek Obr se netiskne: soubor " + c.refused +
                                               " neleží ve složce programu ani ve složce dat"});
        }
    }
    QDir::setCurrent(started);
    SetProgramFolder("");
}

// Outsized templates under the limits the program prepares with: each is read and prepared, and a report
// that would run for minutes ends in the note of the limit it reached instead.
TEST(TReportPreparerBounds, EndsOutsizedTemplatesWithTheNoteOfTheirLimit)
{
    const QByteArray page = "<TfrxReportPage Name=\"P\" PaperWidth=\"210\" PaperHeight=\"297\">";
    struct Case
    {
        const char* name;
        QByteArray xml;
        int rows; // of the data set "R"
        std::vector<QString> notes;
        qsizetype textLength; // of the element "Poznamka", or -1
    };
    // One text split by 2,000,000 comments: 16 MB, under the size read.
    const QByteArray pieces = QByteArray("x<!---->").repeated(2'000'000);
    // 1 MB of words in a text function, over every row.
    const QByteArray megabyte = QByteArray("slovo ").repeated(1024 * 1024 / 6);
    const TReportLimits limits;
    const Case cases[] = {
        {"a text of 2,000,000 pieces",
         "<TfrxReport>" + page +
             "<TfrxReportTitle Name=\"T\" Height=\"20\"><TfrxMemoView Name=\"M\" Width=\"100\" Height=\"18\" "
             "Text=\"Titul\"/></TfrxReportTitle></TfrxReportPage><Poznamka>" +
             pieces + "</Poznamka></TfrxReport>",
         0,
         {},
         2'000'000},
        {"a band of no height over 2,000,000,000 rows",
         "<TfrxReport>" + page +
             "<TfrxMasterData Name=\"MD\" Height=\"0\" "
             "RowCount=\"2000000000\"/></TfrxReportPage></TfrxReport>",
         0,
         {ReportLimitNote(TReportLimit::Rows, limits)},
         -1},
        {"a filter that passes none of 2,000,000,000 rows",
         "<TfrxReport>" + page +
             "<TfrxMasterData Name=\"MD\" Height=\"20\" RowCount=\"2000000000\" Filter=\"1 = 2\"/>"
             "</TfrxReportPage></TfrxReport>",
         0,
         {ReportLimitNote(TReportLimit::Rows, limits)},
         -1},
        {"a memo of 1 MB over 3,000 rows",
         "<TfrxReport>" + page +
             "<TfrxMasterData Name=\"MD\" Height=\"20\" DataSetName=\"R\"><TfrxMemoView Name=\"M\" "
             "Width=\"300\" Height=\"18\" Text=\"[UpperCase('" +
             megabyte + "')]\"/></TfrxMasterData></TfrxReportPage></TfrxReport>",
         3'000,
         {ReportLimitNote(TReportLimit::Characters, limits)},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromBytes(c.xml)) << report.LoadError();
        auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"N"});
        for (int i = 0; i < c.rows; ++i)
            source->AddRow({Variant(std::int64_t(i))});
        report.AddDataSet("R", source);
        report.PrepareReport();
        EXPECT_EQ(report.PreparedReport().Warnings, c.notes);
        EXPECT_EQ(report.PreparedReport().Pages.empty(), !c.notes.empty());
        if (c.textLength >= 0) {
            const TReportElement* text = report.Template().Root().FindChild("Poznamka");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Text(), QString(c.textLength, 'x'));
        }
    }
}

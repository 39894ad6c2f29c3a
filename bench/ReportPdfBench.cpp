// Prepares and renders to PDF a payroll listing grouped by department (1,000 and 10,000 rows, ten framed
// memos a row, a note that stretches its row on every fifth row, group totals, page numbers), and compares
// the time with drawing the same texts, positions, fonts and frames straight with QPainter into a
// QPdfWriter in memory, written to its file through the same atomic write as the engine's export, in the
// same run: the least any renderer on Qt can take.
#include "platform/core/files/FileSystem.h"
#include "platform/gui/report/TReportRenderer.h"
#include "platform/gui/report/TfrxReport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each data row carries this many memos: the note memo M0 and nine more, M1 to M9, which show
// Pole0 to Pole8; FieldNames lists "Odd", "Pozn" and the nine Pole fields to match.
constexpr int MemosPerRow = 10;
// Rows 0 to 24 fall in department 1, rows 25 to 49 in department 2, and so on, so each group
// header starts a new run of 25 rows.
constexpr int RowsPerGroup = 25;

// A synthetic data set computed from the row number alone, so every run and every row count yields
// the same texts without allocating rows.
class TBenchSource : public IReportDataSource
{
public:
    explicit TBenchSource(std::int64_t rows) : FRows(rows) {}

    std::vector<std::string> FieldNames() const override
    {
        std::vector<std::string> names{"Odd", "Pozn"};
        for (int i = 0; i < MemosPerRow - 1; ++i)
            names.push_back("Pole" + std::to_string(i));
        return names;
    }
    void First() override { FRow = 0; }
    void Next() override { ++FRow; }
    bool Eof() const override { return FRow >= FRows; }
    // The bookmark's record number is one-based (FRow + 1), and GotoBookmark turns it back into a
    // row with RecNo - 1.
    TReportBookmark GetBookmark() const override { return {FRow + 1, Eof(), false}; }
    void GotoBookmark(const TReportBookmark& b) override { FRow = b.RecNo - 1; }
    int FieldIndex(const std::string& name) const override
    {
        if (name == "Odd")
            return 0;
        if (name == "Pozn")
            return 1;
        // "Pole" followed by a number maps to index 2 plus that number, so "Pole0" is 2 and
        // "Pole8" is 10; any other name gives -1.
        return name.rfind("Pole", 0) == 0 ? 2 + std::atoi(name.c_str() + 4) : -1;
    }
    std::string FieldText(int index) const override
    {
        if (index == 0)
            return "Oddělení " + std::to_string(FRow / RowsPerGroup + 1);
        if (index == 1)
            return FRow % 5 == 0 ? "Poznámka k zaměstnanci " + std::to_string(FRow + 1) +
                                       ": smlouva na dobu určitou, úvazek 0,5, nástup od prvního dne měsíce, "
                                       "srážky ze mzdy podle rozhodnutí soudu."
                                 : "bez poznámky";
        if (index == 2)
            return "Zaměstnanec " + std::to_string(FRow + 1);
        // For indexes 3 and above the text is the amount with ".50"; for example row 2, index 3
        // gives (74 + 3) % 50000 = 77, so "77.50".
        return std::to_string(Amount(index)) + ".50";
    }
    Variant FieldValue(int index) const override
    {
        // Numeric fields return a Currency built from the amount times 10000 plus 5000, the same
        // half unit the text shows as ".50"; indexes 0 to 2 return their text.
        if (index >= 3)
            return Variant(Currency::FromUnits(Amount(index) * 10000 + 5000));
        return Variant(FieldText(index));
    }

private:
    // The amount depends on both row and column and wraps below 50000, so the numbers vary without
    // growing with the row count.
    std::int64_t Amount(int index) const { return (FRow * 37 + index) % 50000; }

    std::int64_t FRows;
    std::int64_t FRow = 0;
};

QByteArray Template()
{
    // These attributes are shared by every data memo and the group total: the font, the frame type
    // and the frame width.
    const QByteArray memo = "Font.Name=\"Arial\" Font.Height=\"-11\" Frame.Typ=\"15\" Frame.Width=\"0.5\" ";
    QByteArray xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
        "<TfrxPageHeader Name=\"H\" Height=\"30\" Top=\"10\"><TfrxMemoView Name=\"HM\" Width=\"300\" "
        "Height=\"20\" Font.Name=\"Arial\" Font.Height=\"-16\" Font.Style=\"1\" Text=\"Přehled mezd\"/>"
        "</TfrxPageHeader>"
        "<TfrxGroupHeader Name=\"GH\" Height=\"22\" Top=\"50\" Condition=\"Data.&quot;Odd&quot;\">"
        "<TfrxMemoView Name=\"GM\" Width=\"300\" Height=\"20\" Font.Name=\"Arial\" Font.Height=\"-13\" "
        "Font.Style=\"1\" Text=\"[Data.&quot;Odd&quot;]\"/></TfrxGroupHeader>"
        "<TfrxMasterData Name=\"D\" Height=\"22\" Top=\"80\" DataSetName=\"Data\" Stretched=\"True\">"
        "<TfrxMemoView Name=\"M0\" Left=\"0\" Top=\"1\" Width=\"130\" Height=\"20\" "
        "StretchMode=\"smActualHeight\" " +
        memo + "Text=\"[Data.&quot;Pozn&quot;]\"/>";
    // M1 sits at 134 with width 110; M2 to M9 start at 248 and step 58 with width 57, so M9 lies
    // at 654 to 711. Each memo shows Pole(i - 1), and M2 to M9 are right-aligned numbers.
    for (int i = 1; i < MemosPerRow; ++i)
        xml +=
            "<TfrxMemoView Name=\"M" + QByteArray::number(i) + "\" Left=\"" +
            QByteArray::number(i == 1 ? 134 : 248 + (i - 2) * 58) + "\" Top=\"1\" Width=\"" +
            QByteArray::number(i == 1 ? 110 : 57) + "\" Height=\"20\" StretchMode=\"smMaxHeight\" " + memo +
            (i > 1 ? "HAlign=\"haRight\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
                   : "") +
            "Text=\"[Data.&quot;Pole" + QByteArray::number(i - 1) + "&quot;]\"/>";
    // The group footer sums Pole8 over band D for each department, and the page footer needs the
    // total page count for "Strana [Page#] z [TotalPages#]".
    xml += "</TfrxMasterData>"
           "<TfrxGroupFooter Name=\"GF\" Height=\"22\" Top=\"120\"><TfrxMemoView Name=\"GS\" Left=\"596\" "
           "Width=\"57\" Height=\"20\" HAlign=\"haRight\" DisplayFormat.Kind=\"fkNumeric\" "
           "DisplayFormat.FormatStr=\"%2.2n\" " +
           memo +
           "Text=\"[SUM(&lt;Data.&quot;Pole8&quot;&gt;,D)]\"/></TfrxGroupFooter>"
           "<TfrxPageFooter Name=\"F\" Height=\"25\" Top=\"200\"><TfrxMemoView Name=\"FM\" "
           "Left=\"400\" Width=\"300\" Height=\"20\" HAlign=\"haRight\" Text=\"Strana [Page#] z "
           "[TotalPages#]\"/>"
           "</TfrxPageFooter></TfrxReportPage></TfrxReport>";
    return xml;
}

double Best(const std::vector<double>& values)
{
    // The vector must not be empty, because the result dereferences the minimum element.
    return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The vector is taken by value, so the caller's order is kept; with five runs the median is
    // the third smallest.
    return values[values.size() / 2];
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void DrawPages(const TPreparedReport& report, QPdfWriter& writer)
{
    // At 1200 dots per inch the scale below is 1200 / 96 = 12.5, which maps the prepared
    // rectangles from 96-per-inch units onto the device.
    writer.setResolution(1200);
    // Zero margins put the painter's origin at the paper corner, so item positions need no offset.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double scale = writer.resolution() / 96.0;
    // Fonts are cached per object definition, so each memo's font is built once for the whole
    // document rather than once per item.
    QHash<const TObjectDef*, QFont> fonts;
    for (size_t p = 0; p < report.Pages.size(); ++p) {
        // The writer already has a first page, so a new page is opened only before the second and
        // each later one.
        if (p > 0)
            writer.newPage();
        // Saving and restoring around each page keeps the scale from compounding from page to
        // page.
        painter.save();
        painter.scale(scale, scale);
        for (const auto& item : report.Pages[p].Items) {
            const TObjectDef& o = *item.Def;
            if (o.Kind != TObjectDef::Memo)
                continue;
            auto font = fonts.find(&o);
            if (font == fonts.end())
                font = fonts.insert(&o, MakeReportFont(o.Font));
            painter.setFont(*font);
            painter.setPen(o.Font.Color);
            // The text rectangle is inset by the memo's gaps on every side, and the alignment
            // flags are combined with word wrap when the memo asks for it.
            painter.drawText(item.Rect.adjusted(o.GapX, o.GapY, -o.GapX, -o.GapY),
                             static_cast<int>(o.Align) | (o.WordWrap ? Qt::TextWordWrap : 0), item.Text);
            // Whenever any frame side is set, the whole rectangle is drawn.
            if (o.Frame.Any()) {
                painter.setPen(QPen(o.Frame.Color, o.Frame.Width));
                painter.drawRect(item.Rect);
            }
        }
        painter.restore();
    }
}

// The same prepared pages drawn with plain QPainter calls: a font made once per look, text without a
// clip, a frame as one rectangle; drawn in memory and written atomically, as the engine's export is.
void DrawDirect(const TPreparedReport& report, const QString& path)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the buffer is read, so the copied bytes hold the
        // whole document.
        QPdfWriter writer(&pdf);
        DrawPages(report, writer);
    }
    WriteFileAtomically(path.toStdString(), std::string(pdf.data().constData(), pdf.data().size()));
}
struct TRun
{
    int Pages = 0;
    double Prepare = 0, Render = 0, Direct = 0;
    double Engine() const { return Prepare + Render; }
};

// The direct drawing reuses the engine's prepared pages, so preparation counts only toward the
// engine figure. Each run overwrites the same two files in the folder.
bool Measure(std::int64_t rows, const QTemporaryDir& folder, TRun& run)
{
    TfrxReport report;
    if (!report.LoadFromBytes(Template())) {
        std::fprintf(stderr, "%s\n", report.LoadError().c_str());
        return false;
    }
    // The name "Data" matches the template's DataSetName and its [Data."..."] expressions.
    report.AddDataSet("Data", std::make_shared<TBenchSource>(rows));
    const auto start = std::chrono::steady_clock::now();
    report.PrepareReport();
    const auto prepared = std::chrono::steady_clock::now();
    std::string error;
    if (!report.ExportToPdf(folder.filePath("report.pdf").toStdString(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const auto rendered = std::chrono::steady_clock::now();
    DrawDirect(report.PreparedReport(), folder.filePath("direct.pdf"));
    const auto direct = std::chrono::steady_clock::now();
    run.Pages = report.PreparedPageCount();
    run.Prepare = Seconds(prepared - start);
    run.Render = Seconds(rendered - prepared);
    run.Direct = Seconds(direct - rendered);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering makes each result line appear as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The platform must be chosen before QGuiApplication is built; a value the caller already set
    // is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;

    // This 100-row run is discarded; it only loads what the first timed run would otherwise pay
    // for.
    TRun warm;
    if (!Measure(100, folder, warm)) // fonts and the PDF engine loaded before timing
        return 1;
    // The machine is shared: each figure is the best and the median of five runs, engine and direct taken
    // in turn.
    constexpr int Attempts = 5;
    for (const std::int64_t rows : {1000, 10000}) {
        std::vector<TRun> runs;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            TRun one;
            if (!Measure(rows, folder, one))
                return 1;
            runs.push_back(one);
        }
        std::vector<double> engine, direct, ratio;
        for (const TRun& run : runs) {
            engine.push_back(run.Engine());
            direct.push_back(run.Direct);
            // The ratio is kept per run, so its median compares engine and direct from the same
            // run, whereas the best ratio divides two minimums that may come from different runs.
            ratio.push_back(run.Engine() / run.Direct);
        }
        std::printf("%lld rows, groups of %d, %d memos a row, every fifth row stretched -> %d pages\n",
                    static_cast<long long>(rows), RowsPerGroup, MemosPerRow, runs.front().Pages);
        std::printf("  engine (prepare and export to PDF): %.3f s best, %.3f s median\n", Best(engine),
                    Median(engine));
        std::printf(
            "  baseline, direct QPainter drawing into memory with the same atomic write: %.3f s best, "
            "%.3f s median\n",
            Best(direct), Median(direct));
        std::printf("  ratio against direct drawing into memory with the same atomic write: %.2f best, %.2f "
                    "median\n",
                    Best(engine) / Best(direct), Median(ratio));
    }
    return 0;
}

// Prepares and renders to PDF a report of 1,000 master rows with 10 memos each, and compares the time
// with writing the same number of blank PDF pages in the same run.
#include "platform/gui/report/TReportRenderer.h"
#include "platform/gui/report/TfrxReport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Rows = 1000;
constexpr int MemosPerRow = 10;

class TBenchSource : public IReportDataSource
{
public:
    std::vector<std::string> FieldNames() const override
    {
        std::vector<std::string> names;
        for (int i = 0; i < MemosPerRow; ++i)
            names.push_back("Pole" + std::to_string(i));
        return names;
    }
    void First() override { FRow = 0; }
    void Next() override { ++FRow; }
    bool Eof() const override { return FRow >= Rows; }
    TReportBookmark GetBookmark() const override { return {FRow + 1, Eof(), false}; }
    void GotoBookmark(const TReportBookmark& b) override { FRow = b.RecNo - 1; }
    int FieldIndex(const std::string& name) const override
    {
        return name.rfind("Pole", 0) == 0 ? std::atoi(name.c_str() + 4) : -1;
    }
    std::string FieldText(int index) const override
    {
        return index == 0 ? "Zaměstnanec " + std::to_string(FRow + 1)
                          : std::to_string(FRow * 37 + index) + ".50";
    }

private:
    std::int64_t FRow = 0;
};

QByteArray Template()
{
    QByteArray xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
        "<TfrxPageHeader Name=\"H\" Height=\"30\" Top=\"10\"><TfrxMemoView Name=\"HM\" Width=\"300\" "
        "Height=\"20\" Font.Name=\"Arial\" Font.Height=\"-16\" Font.Style=\"1\" Text=\"Přehled\"/>"
        "</TfrxPageHeader><TfrxMasterData Name=\"D\" Height=\"22\" Top=\"60\" DataSetName=\"Data\">";
    for (int i = 0; i < MemosPerRow; ++i) {
        xml +=
            "<TfrxMemoView Name=\"M" + QByteArray::number(i) + "\" Left=\"" + QByteArray::number(i * 71) +
            "\" Top=\"1\" Width=\"70\" Height=\"20\" Font.Name=\"Arial\" Font.Height=\"-11\" "
            "Frame.Typ=\"15\" "
            "Frame.Width=\"0.5\" " +
            (i > 0 ? "HAlign=\"haRight\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
                   : "") +
            "Text=\"[Data.&#34;Pole" + QByteArray::number(i) + "&#34;]\"/>";
    }
    xml += "</TfrxMasterData><TfrxPageFooter Name=\"F\" Height=\"25\" Top=\"200\"><TfrxMemoView Name=\"FM\" "
           "Left=\"400\" Width=\"300\" Height=\"20\" HAlign=\"haRight\" Text=\"Strana [Page#] z "
           "[TotalPages#]\"/>"
           "</TfrxPageFooter></TfrxReportPage></TfrxReport>";
    return xml;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;

    TfrxReport report;
    if (!report.LoadFromBytes(Template())) {
        std::fprintf(stderr, "%s\n", report.LoadError().c_str());
        return 1;
    }
    report.AddDataSet("Data", std::make_shared<TBenchSource>());

    const auto start = std::chrono::steady_clock::now();
    report.PrepareReport();
    const auto prepared = std::chrono::steady_clock::now();
    std::string error;
    if (!report.ExportToPdf(folder.filePath("report.pdf").toStdString(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto rendered = std::chrono::steady_clock::now();
    const int pages = report.PreparedPageCount();

    // Baseline: the same number of blank A4 pages through the same PDF writer.
    const auto blankStart = std::chrono::steady_clock::now();
    {
        QPdfWriter writer(folder.filePath("blank.pdf"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 1; i < pages; ++i)
            writer.newPage();
    }
    const auto blankEnd = std::chrono::steady_clock::now();

    const double prepare = Seconds(prepared - start);
    const double render = Seconds(rendered - prepared);
    const double total = Seconds(rendered - start);
    const double blank = Seconds(blankEnd - blankStart);
    std::printf("report: %d rows x %d memos -> %d pages\n", Rows, MemosPerRow, pages);
    std::printf("prepare %.3f s, render to PDF %.3f s, total %.3f s, %.1f pages/s\n", prepare, render, total,
                pages / total);
    std::printf("blank PDF pages: %.3f s; ratio report/blank = %.1f\n", blank,
                blank > 0 ? total / blank : 0.0);
    return 0;
}

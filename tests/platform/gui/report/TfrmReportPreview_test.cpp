#include "platform/gui/report/TfrmReportPreview.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TfrxReport> ThreePages()
{
    auto report = std::make_unique<TfrxReport>();
    EXPECT_TRUE(report->LoadFromBytes(
        "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"D\" Height=\"500\" RowCount=\"6\">"
        "<TfrxMemoView Name=\"M\" Width=\"200\" Height=\"20\" Text=\"Strana [Page#]\"/></TfrxMasterData>"
        "</TfrxReportPage></TfrxReport>"));
    report->PrepareReport();
    return report;
}

template <class T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace

TEST(TfrmReportPreview, NavigatesPagesAndZooms)
{
    auto report = ThreePages();
    TfrmReportPreview preview(report->PreparedReport());
    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_EQ(preview.CurrentPage(), 0);
    EXPECT_FALSE(Child<QToolButton>(preview, "btnPrev")->isEnabled());
    Child<QToolButton>(preview, "btnNext")->click();
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(Child<QSpinBox>(preview, "spnPage")->value(), 2);
    Child<QToolButton>(preview, "btnLast")->click();
    EXPECT_EQ(preview.CurrentPage(), 2);
    EXPECT_FALSE(Child<QToolButton>(preview, "btnNext")->isEnabled());
    Child<QSpinBox>(preview, "spnPage")->setValue(1);
    EXPECT_EQ(preview.CurrentPage(), 0);
    Child<QToolButton>(preview, "btnNext")->click();
    Child<QToolButton>(preview, "btnFirst")->click();
    EXPECT_EQ(preview.CurrentPage(), 0);

    preview.SetZoom(2.0);
    QWidget* view = Child<QWidget>(preview, "pageView");
    const int wide = view->width();
    preview.SetZoom(1.0);
    EXPECT_NEAR(static_cast<double>(wide - 24) / (view->width() - 24), 2.0, 0.02);
}

TEST(TfrmReportPreview, PageWidthFollowsTheWindowUntilAZoomIsChosen)
{
    auto report = ThreePages();
    TfrmReportPreview preview(report->PreparedReport());
    auto* area = Child<QScrollArea>(preview, "scrPage");
    QWidget* view = Child<QWidget>(preview, "pageView");
    for (int width : {500, 1100, 800}) {
        preview.resize(width, 700);
        preview.show();
        QCoreApplication::processEvents();
        // The page fills the width of the scroll area and never needs a horizontal scroll bar.
        EXPECT_LE(view->width(), area->viewport()->width()) << width;
        EXPECT_GT(view->width(), area->viewport()->width() * 8 / 10) << width;
    }
    preview.SetZoom(1.0);
    const int chosen = view->width();
    preview.resize(500, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->width(), chosen);
}

TEST(TfrmReportPreview, ExportsToPdfAndPrintsThroughItsDialogs)
{
    TTempFolder folder;
    auto report = ThreePages();
    TfrmReportPreview preview(report->PreparedReport());
    const QString pdf = QString::fromStdString(folder.File("náhled"));
    preview.AskPdfFile = [&](const QString&) { return pdf; };
    Child<QToolButton>(preview, "btnPdf")->click();
    EXPECT_EQ(ReadFile(folder.File("náhled.pdf")).substr(0, 5), "%PDF-");

    const QString printed = QString::fromStdString(folder.File("tisk.pdf"));
    bool asked = false;
    preview.AskPrinter = [&](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    Child<QToolButton>(preview, "btnPrint")->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFile(printed.toStdString()).substr(0, 5), "%PDF-");

    // Cancelled dialogs write nothing.
    preview.AskPdfFile = [](const QString&) { return QString(); };
    Child<QToolButton>(preview, "btnPdf")->click();
    preview.AskPrinter = [](QPrinter&) { return false; };
    Child<QToolButton>(preview, "btnPrint")->click();
}

TEST(TfrmReportPreview, ShowsTheReportsWarnings)
{
    TfrmReportPreview preview(ThreePages()->PreparedReport());
    preview.SetNotes({QString::fromUtf8("Propojení „Report“ nemá pole „X“")});
    EXPECT_TRUE(Child<QLabel>(preview, "labNotes")->text().contains("nemá pole"));
}

TEST(TfrmReportPreview, ShowReportIsModalAndReturnsWhenClosed)
{
    auto report = ThreePages();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TfrmReportPreview*>(QApplication::activeModalWidget());
        seen = preview && preview->PageCount() == 3;
        if (preview)
            preview->close();
    });
    report->ShowReport();
    EXPECT_TRUE(seen);
}

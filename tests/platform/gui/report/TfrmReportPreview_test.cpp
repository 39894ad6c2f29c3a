/*
 * Drives the report preview dialog in-process as a user would, over a small prepared report: it
 * finds the buttons, page spin box, zoom list and page view by object name, clicks them, and sends
 * key and wheel events. The preview's AskPdfFile, AskPrinter and ShowMessage hooks replace its
 * dialogs and message boxes, so exporting and printing run unattended and write into a temporary
 * folder. Tests that go through ShowReport or ShowPreparedReport first queue a zero-delay timer,
 * because those calls block in a modal loop until the preview is closed.
 */
#include "platform/gui/report/TfrmReportPreview.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// One master band 500 high with six rows and a memo printing the page number; every test here
// relies on it preparing to exactly three pages, and the EXPECT fails the calling test if the
// inline template does not load.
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

void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers the key synchronously, so its effect can be checked on the very next
    // statement without processing the event queue.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &event);
}

template <class T> T* Child(QWidget& parent, const char* name)
{
    // findChild searches the whole widget tree, not only direct children; when nothing is found,
    // the failure message carries the name that was looked for.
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
    // CurrentPage counts from 0 while spnPage shows pages from 1: after one Next the page is 1 and
    // the spin box shows 2.
    EXPECT_EQ(preview.CurrentPage(), 0);
    EXPECT_FALSE(Child<QToolButton>(preview, "btnPrev")->isEnabled());
    Child<QToolButton>(preview, "btnNext")->click();
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(Child<QSpinBox>(preview, "spnPage")->value(), 2);
    Child<QToolButton>(preview, "btnLast")->click();
    EXPECT_EQ(preview.CurrentPage(), 2);
    EXPECT_FALSE(Child<QToolButton>(preview, "btnNext")->isEnabled());
    // Setting the spin box to 1 moves to page index 0, so the spin box drives navigation as well
    // as showing it.
    Child<QSpinBox>(preview, "spnPage")->setValue(1);
    EXPECT_EQ(preview.CurrentPage(), 0);
    Child<QToolButton>(preview, "btnNext")->click();
    Child<QToolButton>(preview, "btnFirst")->click();
    EXPECT_EQ(preview.CurrentPage(), 0);

    // The page view's width is measured at two zooms; with the same 24 taken from both, zoom 2
    // must give about twice the width, e.g. 1224 against 624 gives 1200 / 600 = 2, within 0.02.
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
    // The window grows and then shrinks, so the fitted page must follow it both ways; show and
    // processEvents let the layout apply each size before measuring.
    for (int width : {500, 1100, 800}) {
        preview.resize(width, 700);
        preview.show();
        QCoreApplication::processEvents();
        // The page fills the width of the scroll area and never needs a horizontal scroll bar.
        EXPECT_LE(view->width(), area->viewport()->width()) << width;
        // The page must also use more than 80 % of the viewport, so a page that merely fits is not
        // enough.
        EXPECT_GT(view->width(), area->viewport()->width() * 8 / 10) << width;
    }
    // Once a zoom is chosen explicitly, the page keeps that width when the window narrows.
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
    // The name is given without an extension and the preview appends .pdf, which is why the file
    // read back is náhled.pdf and the message ends in pdf + ".pdf".
    const QString pdf = QString::fromStdString(folder.File("náhled"));
    preview.AskPdfFile = [&](const QString&) { return pdf; };
    QStringList messages;
    preview.ShowMessage = [&](const QString& text) { messages << text; };
    Child<QToolButton>(preview, "btnPdf")->click();
    // Only the PDF signature at the start of the file is checked, not its pages.
    EXPECT_EQ(ReadFile(folder.File("náhled.pdf")).substr(0, 5), "%PDF-");
    // The clerk sees where the file went in a message box, not only in the status line.
    EXPECT_EQ(messages, QStringList{"Report byl uložen do souboru " + pdf + ".pdf"});

    // A file that cannot be written is named in the message box with its reason.
    preview.AskPdfFile = [&](const QString&) { return QString::fromStdString(folder.File("chybi/x.pdf")); };
    // The chybi folder is never created, so the export cannot open the file and a second message
    // is added.
    Child<QToolButton>(preview, "btnPdf")->click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains("chybi/x.pdf")) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains("nelze zapsat")) << messages[1].toStdString();

    const QString printed = QString::fromStdString(folder.File("tisk.pdf"));
    bool asked = false;
    // The hook switches the printer to PDF output inside the temporary folder, so printing
    // produces a file that can be checked without a real printer.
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
    // An empty path from AskPdfFile and false from AskPrinter cancel; these clicks only have to
    // return without writing.
    Child<QToolButton>(preview, "btnPdf")->click();
    preview.AskPrinter = [](QPrinter&) { return false; };
    Child<QToolButton>(preview, "btnPrint")->click();
}

TEST(TfrmReportPreview, ShowsTheReportsWarnings)
{
    TfrmReportPreview preview(ThreePages()->PreparedReport());
    // SetNotes shows the given warnings in labNotes; only a fragment of the text is checked.
    preview.SetNotes({QString::fromUtf8("Propojení „Report“ nemá pole „X“")});
    EXPECT_TRUE(Child<QLabel>(preview, "labNotes")->text().contains("nemá pole"));
}

TEST(TfrmReportPreview, ShowReportIsModalAndReturnsWhenClosed)
{
    auto report = ThreePages();
    bool seen = false;
    // The timer fires inside the modal loop that ShowReport enters, where the preview is the
    // active modal widget; closing it ends that loop, so ShowReport returns and seen can be
    // checked.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TfrmReportPreview*>(QApplication::activeModalWidget());
        seen = preview && preview->PageCount() == 3;
        if (preview)
            preview->close();
    });
    report->ShowReport();
    EXPECT_TRUE(seen);
}

TEST(TfrmReportPreview, OpensWithTheKeysOnThePage)
{
    auto report = ThreePages();
    TfrmReportPreview preview(report->PreparedReport());
    int printed = 0;
    preview.AskPrinter = [&](QPrinter&) {
        ++printed;
        return false;
    };
    preview.show();
    // Activating the window must leave focus on the page view, so the keys sent to it are those a
    // user presses right after the preview opens.
    QApplication::setActiveWindow(&preview);
    QWidget* page = preview.focusWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "pageView");

    struct Step
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    // Traced from page 0: PageDown to 1, PageDown to 2, PageUp to 1, Ctrl+Home to 0, Ctrl+End to
    // 2.
    const Step steps[] = {{Qt::Key_PageDown, Qt::NoModifier, 1},
                          {Qt::Key_PageDown, Qt::NoModifier, 2},
                          {Qt::Key_PageUp, Qt::NoModifier, 1},
                          {Qt::Key_Home, Qt::ControlModifier, 0},
                          {Qt::Key_End, Qt::ControlModifier, 2}};
    for (const auto& step : steps) {
        Key(page, step.key, step.modifiers);
        EXPECT_EQ(preview.CurrentPage(), step.page) << step.key;
    }

    // Plus and minus step through the zoom list, which shows the zoom reached.
    auto* zoom = Child<QComboBox>(preview, "cmbZoom");
    // 0.9 is not in the zoom list, so Plus goes to the next entry above it, 100 %; Minus with the
    // keypad modifier then goes one entry down, to 75 %.
    preview.SetZoom(0.9);
    Key(page, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
    EXPECT_EQ(zoom->currentText(), "100 %");
    Key(page, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(zoom->currentText(), "75 %");
    // A Ctrl+wheel step of 120 upward zooms one entry back to 100 %, while the page stays at 2,
    // where the key steps left it.
    QWheelEvent wheel(QPointF(10, 10), page->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &wheel);
    EXPECT_EQ(zoom->currentText(), "100 %");
    EXPECT_EQ(preview.CurrentPage(), 2); // Ctrl+wheel zooms and turns no page

    // Ctrl+P goes through AskPrinter, which counts the call and returns false, so nothing is
    // printed.
    Key(page, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
    // Escape hides the dialog and leaves its result Rejected.
    Key(page, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

TEST(TfrmReportPreview, ProposesTheReportTitleAsPdfNameAndTitlesThePdf)
{
    struct Case
    {
        const char* attributes; // of the template's root
        const char* fileName;   // of the template
        const char* title;
        const char* proposed;
    };
    // Each case gives the root attributes, the template path, and the expected title and proposed
    // file name: a slash in the name becomes a hyphen; a description keeps only its first line; a
    // name with nothing usable in a file name falls back to Report.pdf; and with neither attribute
    // the title is the template's base name.
    const Case cases[] = {
        {"ReportOptions.Name=\"Přehled mezd 1/2025\"", "/x/Mzdy.fr3", "Přehled mezd 1/2025",
         "Přehled mezd 1-2025.pdf"},
        {"ReportOptions.Description.Text=\"Přiznání k DPH&#13;&#10;od 2025\"", "", "Přiznání k DPH",
         "Přiznání k DPH.pdf"},
        {"ReportOptions.Name=\"..\\:*?\"", "", "..\\:*?", "Report.pdf"}, // nothing of a file name left
        {"", "/x/DPH.fr3", "DPH", "DPH.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case uses a fresh report with one empty page.
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromBytes(QByteArray("<TfrxReport ") + c.attributes +
                                         "><TfrxReportPage Name=\"P\"/></TfrxReport>"));
        report.PrepareReport();
        TfrmReportPreview preview(report.PreparedReport());
        preview.SetReportFileName(QString::fromUtf8(c.fileName));
        EXPECT_EQ(preview.ReportTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(QFileInfo(preview.ProposedPdfPath()).fileName(), QString::fromUtf8(c.proposed));
    }

    // The next export proposes the folder of the last one; the PDF carries the title.
    TTempFolder folder;
    auto report = ThreePages();
    TfrmReportPreview preview(report->PreparedReport());
    preview.SetReportFileName("/x/Mzdy.fr3");
    preview.ShowMessage = [](const QString&) {};
    QStringList proposed;
    const QString chosen = QString::fromStdString(folder.File("mzdy.pdf"));
    // The hook records every proposed path and always answers with the same chosen file.
    preview.AskPdfFile = [&](const QString& path) {
        proposed << path;
        return chosen;
    };
    Child<QToolButton>(preview, "btnPdf")->click();
    Child<QToolButton>(preview, "btnPdf")->click();
    ASSERT_EQ(proposed.size(), 2);
    // The second proposal joins the folder of the first export with the title Mzdy, taken from
    // /x/Mzdy.fr3, not with the chosen file's own name mzdy.pdf.
    EXPECT_EQ(proposed[1], QString::fromStdString(folder.File("Mzdy.pdf")));
    const std::string pdf = ReadFile(chosen.toStdString());
    // The title is searched for as a PDF text string in big-endian UTF-16 after its byte-order
    // mark, so each letter of Mzdy is preceded by a zero byte.
    std::string title = "/Title (\xFE\xFF";
    for (const char c : std::string("Mzdy"))
        title += std::string{'\0', c};
    EXPECT_NE(pdf.find(title), std::string::npos);
}

TEST(TfrmReportPreview, IsTitledByTheFormAndConfirmsTheExportThroughTheReportsMessageBox)
{
    TTempFolder folder;
    auto report = ThreePages();
    // A title set on the report takes over from the template in the window title, the proposed PDF
    // name and the printer's document name.
    report->SetTitle(QString::fromUtf8("Přiznání k DPH"));
    QStringList shown;
    // The report's message box replaces the preview's own; it must receive the preview as its
    // parent, and it collects the confirmation shown after the export.
    report->SetMessageBox([&](QWidget* parent, const QString& text) {
        EXPECT_NE(qobject_cast<TfrmReportPreview*>(parent), nullptr);
        shown << text;
    });
    QString title, proposed, docName;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TfrmReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        preview->AskPdfFile = [&](const QString& path) {
            proposed = path;
            return QString::fromStdString(folder.File("dph.pdf"));
        };
        preview->AskPrinter = [&](QPrinter& printer) {
            docName = printer.docName();
            return false;
        };
        // Both clicks run inside the modal loop; the print is cancelled by returning false after
        // docName has been read.
        Child<QToolButton>(*preview, "btnPdf")->click();
        Child<QToolButton>(*preview, "btnPrint")->click();
        preview->close();
    });
    report->ShowPreparedReport();
    EXPECT_EQ(title, QString::fromUtf8("Přiznání k DPH"));
    EXPECT_EQ(QFileInfo(proposed).fileName(), QString::fromUtf8("Přiznání k DPH.pdf"));
    EXPECT_EQ(docName, QString::fromUtf8("Přiznání k DPH"));
    EXPECT_EQ(shown,
              QStringList{"Report byl uložen do souboru " + QString::fromStdString(folder.File("dph.pdf"))});
}

/*
 * Shows a prepared report one page at a time in a modal dialog: TReportPageView paints the current
 * page scaled, and TfrmReportPreview owns the toolbar, page number, zoom list, notes and status
 * line around it. The navigation buttons, keys and spin box all lead into ShowPage, which clamps
 * the index, resizes the page view and refreshes the controls through UpdateState. Zoom is either
 * a fixed step from ZoomSteps or a fit mode kept in FFit that RefitZoom recomputes on resize and
 * show. Printing and PDF export go through replaceable std::function seams, and the folder of the
 * last successful PDF export is remembered for the rest of the run.
 */
#include "platform/gui/report/TfrmReportPreview.h"

#include "platform/gui/report/TReportElement.h"
#include "platform/gui/report/TReportRenderer.h"
#include "platform/gui/report/TReportWindowSize.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Paints one prepared page on white at the preview's zoom.
class TReportPageView : public QWidget
{
public:
    // Strong focus lets the page view hold the keyboard, so its key presses reach the preview's
    // event filter.
    explicit TReportPageView(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

    void SetPage(const TPreparedPage* page, double scale)
    {
        FPage = page;
        FScale = scale;
        // The widget is the scaled page rounded up plus Border on every side; e.g. 595 units wide
        // at scale 1.5 gives ceil(892.5) + 24 = 917 px. A fixed size is what lets the scroll area
        // show scroll bars when the page outgrows the viewport; with no page a 1×1 widget leaves
        // nothing to scroll.
        const QSize size = FPage
                               ? QSize(static_cast<int>(std::ceil(FPage->WidthUnits() * scale)) + 2 * Border,
                                       static_cast<int>(std::ceil(FPage->HeightUnits() * scale)) + 2 * Border)
                               : QSize(1, 1);
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!FPage)
            return;
        QPainter painter(this);
        const QRectF paper(Border, Border, FPage->WidthUnits() * FScale, FPage->HeightUnits() * FScale);
        // The shadow is filled first and the paper over it, so only a 3 px strip shows to the
        // right and below.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Translate comes before scale so the border stays in pixels while DrawReportPage draws in
        // page units.
        painter.translate(Border, Border);
        painter.scale(FScale, FScale);
        DrawReportPage(painter, *FPage);
    }

private:
    static constexpr int Border = 12;
    const TPreparedPage* FPage = nullptr;
    double FScale = 1;
};

namespace {

QToolButton* NewButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The combo lists the two fit entries first, so step i sits at index ZoomFirstStep + i; these
// constants must follow the order of the items added in the constructor.
const double ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
constexpr int ZoomWholePage = 0;
constexpr int ZoomPageWidth = 1;
constexpr int ZoomFirstStep = 2;

// The folder of the last PDF export in this run of the program.
QString& LastPdfFolder()
{
    // One folder shared by every preview of the process, empty until the first successful export.
    static QString folder;
    return folder;
}

// A title as a file name: no folder separators, no characters that file systems refuse, no leading dot,
// at least one letter or digit.
QString FileNameOf(const QString& title)
{
    QString name;
    // Separators become dashes and refused characters spaces; e.g. "A/B: x?" becomes "A-B  x " and
    // then "A-B x" after simplified().
    for (const QChar c : title) {
        if (c == '/' || c == '\\')
            name += '-';
        else if (c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c))
            name += ' ';
        else
            name += c;
    }
    // Whitespace runs are collapsed before the 120-character cut; the loops below then drop
    // leading dots and trailing dots or spaces, including any the cut left at the end.
    name = name.simplified().left(120);
    while (name.startsWith('.'))
        name.remove(0, 1);
    while (name.endsWith('.') || name.endsWith(' '))
        name.chop(1);
    // A name with no letter or digit, such as "..." (emptied by the loops) or "---", falls back to
    // "Report".
    const bool named = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return named ? name : QStringLiteral("Report");
}

} // namespace

TfrmReportPreview::TfrmReportPreview(const TPreparedReport& report, QWidget* parent)
    : QDialog(parent), FReport(report)
{
    setObjectName("frmReportPreview");
    setWindowTitle(QStringLiteral("Náhled"));
    setModal(true);

    // Default seams open the real dialogs; tests assign their own after construction.
    AskPdfFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export do PDF"), proposed,
                                            QStringLiteral("Dokument PDF (*.pdf)"));
    };
    ShowMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    AskPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        // The range maximum is kept at least 1 so the dialog gets a valid range even for an empty
        // report.
        dialog.setMinMax(1, std::max(1, PageCount()));
        return dialog.exec() == QDialog::Accepted;
    };

    auto* bar = new QHBoxLayout;
    btnFirst = NewButton(this, "btnFirst", QStringLiteral("|<"), QStringLiteral("První stránka"));
    btnPrev = NewButton(this, "btnPrev", QStringLiteral("<"), QStringLiteral("Předchozí stránka"));
    spnPage = new QSpinBox(this);
    spnPage->setObjectName("spnPage");
    labPages = new QLabel(this);
    labPages->setObjectName("labPages");
    btnNext = NewButton(this, "btnNext", QStringLiteral(">"), QStringLiteral("Další stránka"));
    btnLast = NewButton(this, "btnLast", QStringLiteral(">|"), QStringLiteral("Poslední stránka"));
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName("cmbZoom");
    cmbZoom->addItem(QStringLiteral("Celá stránka"));
    cmbZoom->addItem(QStringLiteral("Šířka stránky"));
    for (double z : ZoomSteps)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(std::lround(z * 100)), z);
    btnPrint = NewButton(this, "btnPrint", QStringLiteral("Tisk…"), QStringLiteral("Tisk na tiskárnu"));
    btnPdf = NewButton(this, "btnPdf", QStringLiteral("Export do PDF…"), QStringLiteral("Uložit jako PDF"));
    btnClose = NewButton(this, "btnClose", QStringLiteral("Zavřít"), QStringLiteral("Zavřít náhled"));
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrev, spnPage, labPages, btnNext, btnLast})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(cmbZoom);
    bar->addSpacing(16);
    bar->addWidget(btnPrint);
    bar->addWidget(btnPdf);
    bar->addStretch();
    bar->addWidget(btnClose);

    scrPage = new QScrollArea(this);
    scrPage->setObjectName("scrPage");
    scrPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPage->setBackgroundRole(QPalette::Dark);
    FView = new TReportPageView(scrPage);
    FView->setObjectName("pageView");
    scrPage->setWidget(FView);
    // Focusing the scroll area puts the focus on the page view, where the key filter sits.
    scrPage->setFocusProxy(FView);
    // The page's keys and Ctrl+wheel are the preview's, before the scroll area scrolls by them.
    FView->installEventFilter(this);
    // The viewport is filtered too, so Ctrl+wheel over the dark area beside a narrow page also
    // zooms instead of scrolling.
    scrPage->viewport()->installEventFilter(this);

    labNotes = new QLabel(this);
    labNotes->setObjectName("labNotes");
    labNotes->setWordWrap(true);
    labNotes->setVisible(false);
    labStatus = new QLabel(this);
    labStatus->setObjectName("labStatus");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scrPage, 1);
    layout->addWidget(labNotes);
    layout->addWidget(labStatus);

    connect(btnFirst, &QToolButton::clicked, this, &TfrmReportPreview::btnFirstClick);
    connect(btnPrev, &QToolButton::clicked, this, &TfrmReportPreview::btnPrevClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmReportPreview::btnNextClick);
    connect(btnLast, &QToolButton::clicked, this, &TfrmReportPreview::btnLastClick);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmReportPreview::btnPrintClick);
    connect(btnPdf, &QToolButton::clicked, this, &TfrmReportPreview::btnPdfClick);
    connect(btnClose, &QToolButton::clicked, this, &QDialog::accept);
    // The spin box counts from 1, ShowPage from 0.
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &TfrmReportPreview::cmbZoomChange);

    // With no pages the range is 0..0, so the box shows 0 next to "z 0".
    spnPage->setRange(PageCount() > 0 ? 1 : 0, PageCount());
    labPages->setText(QStringLiteral("z %1").arg(PageCount()));
    // Starts in page-width fit; the direct call sets FFit even when the index change emits no
    // signal. The scroll area has no final size yet, so showEvent fits again.
    cmbZoom->setCurrentIndex(ZoomPageWidth);
    cmbZoomChange(ZoomPageWidth);
    ShowPage(0);
    // Asks for a 900×1000 window, fitted to the screen by FitReportWindowToScreen.
    FitReportWindowToScreen(*this, QSize(900, 1000));
}

void TfrmReportPreview::SetFormTitle(const QString& title)
{
    // The untrimmed title is kept for ReportTitle; a blank one leaves the window title as it was.
    FFormTitle = title;
    if (!title.trimmed().isEmpty())
        setWindowTitle(title.trimmed());
}

void TfrmReportPreview::SetNotes(const QStringList& notes)
{
    labNotes->setText(notes.join('\n'));
    labNotes->setVisible(!notes.isEmpty());
}

void TfrmReportPreview::ShowPage(int index)
{
    // An empty report shows no page and keeps FPage at 0, so UpdateState disables every page and
    // output button.
    if (PageCount() == 0) {
        FPage = 0;
        FView->SetPage(nullptr, 1);
        UpdateState();
        return;
    }
    const int previous = FPage;
    // Out-of-range requests are clamped, e.g. Prev on the first page asks for -1 and stays on 0.
    FPage = std::clamp(index, 0, PageCount() - 1);
    if (FPage != previous)
        scrPage->verticalScrollBar()->setValue(0); // a new page is read from its top
    // Zoom 1.0 means real size: scale = zoom × logical DPI / 96, e.g. zoom 1 at 144 DPI paints 1.5
    // px per unit.
    FView->SetPage(&FReport.Pages[static_cast<size_t>(FPage)], FZoom * logicalDpiX() / 96.0);
    UpdateState();
}

void TfrmReportPreview::SetZoom(double zoom)
{
    // Leaving fit mode keeps a chosen zoom as the window resizes; the combo is not changed here.
    FFit = TFit::None;
    ApplyZoom(zoom);
}

void TfrmReportPreview::ApplyZoom(double zoom)
{
    // Fit modes can ask for more than the largest step (4.0), so the clamp allows up to 8.0.
    FZoom = std::clamp(zoom, 0.1, 8.0);
    ShowPage(FPage);
}

void TfrmReportPreview::RefitZoom()
{
    // Only fit modes follow the window; a fixed zoom is left alone.
    if (FFit != TFit::None)
        ApplyZoom(FitZoom(FFit == TFit::WholePage));
}

void TfrmReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RefitZoom();
}

void TfrmReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RefitZoom();
    FView->setFocus(Qt::OtherFocusReason);
}

double TfrmReportPreview::FitZoom(bool wholePage) const
{
    if (PageCount() == 0)
        return 1.0;
    // The fit is computed for the current page, so pages of other sizes fit as they were on the
    // last refit.
    const TPreparedPage& page = FReport.Pages[static_cast<size_t>(FPage)];
    const double dpi = logicalDpiX() / 96.0;
    // Room for the page as if both scroll bars were shown, so that fitting never makes one appear.
    const int frame = 2 * scrPage->frameWidth() + scrPage->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // E.g. a 800×600 scroll area with frame width 1 and 16 px scroll bars: frame 18, room 752×552.
    const QSize room = scrPage->size() - QSize(frame + 30, frame + 30);
    // Zoom excludes the DPI factor because ShowPage multiplies it back; at 96 DPI a 595×842 page
    // in that room gives width 752/595 ≈ 1.26 and height 552/842 ≈ 0.66, so whole page takes 0.66
    // and page width 1.26.
    const double byWidth = room.width() / (page.WidthUnits() * dpi);
    const double byHeight = room.height() / (page.HeightUnits() * dpi);
    return std::max(0.1, wholePage ? std::min(byWidth, byHeight) : byWidth);
}

void TfrmReportPreview::StepZoom(int direction)
{
    constexpr int steps = static_cast<int>(std::size(ZoomSteps));
    // If no step lies further in that direction, the zoom stays at the end of the list (4.0 up,
    // 0.25 down).
    int step = direction > 0 ? steps - 1 : 0;
    if (direction > 0) {
        // Scanning down from the top keeps the smallest step above the current zoom; e.g. 1.26
        // steps up to 1.5 and down to 1.0. The 0.1 % margins make an exact 1.0 move to 1.5 or 0.75
        // instead of staying.
        for (int i = steps - 1; i >= 0; --i)
            if (ZoomSteps[i] > FZoom * 1.001)
                step = i;
    } else {
        for (int i = 0; i < steps; ++i)
            if (ZoomSteps[i] < FZoom * 0.999)
                step = i;
    }
    // The index change reaches cmbZoomChange, which calls SetZoom and so leaves fit mode.
    cmbZoom->setCurrentIndex(ZoomFirstStep + step); // sets the zoom through the list
}

void TfrmReportPreview::cmbZoomChange(int index)
{
    // Indexes 0 and 1 are the fit entries; any other carries its zoom as item data.
    if (index == ZoomWholePage || index == ZoomPageWidth) {
        FFit = index == ZoomWholePage ? TFit::WholePage : TFit::PageWidth;
        RefitZoom();
    } else {
        SetZoom(cmbZoom->itemData(index).toDouble());
    }
}

void TfrmReportPreview::UpdateState()
{
    const bool any = PageCount() > 0;
    btnFirst->setEnabled(any && FPage > 0);
    btnPrev->setEnabled(any && FPage > 0);
    btnNext->setEnabled(any && FPage < PageCount() - 1);
    btnLast->setEnabled(any && FPage < PageCount() - 1);
    btnPrint->setEnabled(any);
    btnPdf->setEnabled(any);
    // The blocker keeps the spin box's valueChanged from calling ShowPage again while it is set.
    const QSignalBlocker block(spnPage);
    spnPage->setValue(any ? FPage + 1 : 0);
}

void TfrmReportPreview::btnFirstClick()
{
    ShowPage(0);
}

void TfrmReportPreview::btnPrevClick()
{
    ShowPage(FPage - 1);
}

void TfrmReportPreview::btnNextClick()
{
    ShowPage(FPage + 1);
}

void TfrmReportPreview::btnLastClick()
{
    ShowPage(PageCount() - 1);
}

void TfrmReportPreview::btnPrintClick()
{
    // The full page range is preset, so a plain OK prints every page; with no AskPrinter nothing
    // is printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, PageCount());
    // The print dialog names a file to print into after the document.
    printer.setDocName(FileNameOf(ReportTitle()));
    if (!AskPrinter || !AskPrinter(printer))
        return;
    try {
        PrintReport(FReport, printer);
        labStatus->setText(QStringLiteral("Report byl odeslán na tiskárnu."));
    } catch (const std::exception& e) {
        labStatus->setText(QString::fromStdString(e.what()));
    }
}

QString TfrmReportPreview::ReportTitle() const
{
    const TReportElement* root = nullptr;
    // The template's report options are read from the parent of the first definition's source
    // element, when there is one.
    if (FReport.Definitions && !FReport.Definitions->empty() && FReport.Definitions->front().Source)
        root = FReport.Definitions->front().Source->Parent();
    if (!FFormTitle.trimmed().isEmpty())
        return FFormTitle.trimmed();
    // Only the first line of each attribute counts; a blank name falls through to the description.
    if (root)
        for (const char* attribute : {"ReportOptions.Name", "ReportOptions.Description.Text"}) {
            const QString line = root->Attribute(attribute).section('\n', 0, 0).trimmed();
            if (!line.isEmpty())
                return line;
        }
    if (!FReportFileName.isEmpty())
        return QFileInfo(FReportFileName).completeBaseName();
    return QStringLiteral("Report");
}

QString TfrmReportPreview::ProposedPdfPath() const
{
    QString folder = LastPdfFolder();
    // A remembered folder that no longer exists falls back to the documents folder, then to the
    // home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(FileNameOf(ReportTitle()) + ".pdf");
}

void TfrmReportPreview::btnPdfClick()
{
    QString path = AskPdfFile ? AskPdfFile(ProposedPdfPath()) : QString();
    if (path.isEmpty())
        return;
    // "out" becomes "out.pdf"; "OUT.PDF" is kept as it is.
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    QString error;
    // The status line alone may be out of sight: the clerk is told in a message box as well.
    if (ExportReportToPdf(FReport, path, error, ReportTitle())) {
        // The folder is remembered only after a successful export, so a failed path is not
        // proposed again.
        LastPdfFolder() = QFileInfo(path).absolutePath();
        labStatus->setText(QStringLiteral("Uloženo do %1").arg(path));
        if (ShowMessage)
            ShowMessage(QStringLiteral("Report byl uložen do souboru %1").arg(path));
    } else {
        labStatus->setText(error);
        if (ShowMessage)
            ShowMessage(error);
    }
}

bool TfrmReportPreview::HandleKey(const QKeyEvent& key)
{
    // Returns whether the key was consumed; unconsumed keys go on to the scroll area or the
    // dialog.
    const bool control = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_PageDown:
        btnNextClick();
        return true;
    case Qt::Key_PageUp:
        btnPrevClick();
        return true;
    case Qt::Key_Home:
        if (control)
            btnFirstClick();
        // Home and End without Ctrl are not consumed, so the scroll area still uses them to
        // scroll.
        return control;
    case Qt::Key_End:
        if (control)
            btnLastClick();
        return control;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // "+" without Shift on some keyboards
        StepZoom(1);
        return true;
    case Qt::Key_Minus:
        StepZoom(-1);
        return true;
    case Qt::Key_P:
        if (control && btnPrint->isEnabled())
            btnPrintClick();
        // Ctrl+P is consumed even when printing is disabled, so it does nothing else.
        return control;
    default:
        return false;
    }
}

bool TfrmReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent&>(*event)))
        return true;
    if (event->type() == QEvent::Wheel) {
        const auto& wheel = static_cast<QWheelEvent&>(*event);
        if (wheel.modifiers() & Qt::ControlModifier) {
            if (wheel.angleDelta().y() != 0)
                StepZoom(wheel.angleDelta().y() > 0 ? 1 : -1);
            // Every Ctrl+wheel event is consumed, even one with only a horizontal delta, so Ctrl
            // never scrolls the page.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmReportPreview::keyPressEvent(QKeyEvent* event)
{
    // Keys reaching the dialog itself while the focus is elsewhere; unhandled ones, such as Esc
    // closing the dialog, go to QDialog.
    if (!HandleKey(*event))
        QDialog::keyPressEvent(event);
}

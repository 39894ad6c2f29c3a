#pragma once
// TfrmReportPreview: the modal preview of a prepared report: one page at a time with navigation and
// zoom, print through the system print dialog, export to PDF, and the report's warnings below. It opens
// with the keyboard on the page: PageDown/PageUp, Ctrl+Home/End, +/- and Ctrl+wheel, Ctrl+P, Esc.
#include "platform/gui/report/TPreparedReport.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TReportPageView;

class TfrmReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportPreview(const TPreparedReport& report, QWidget* parent = nullptr);

    void SetNotes(const QStringList& notes);
    int CurrentPage() const { return FPage; } // 0-based
    int PageCount() const { return static_cast<int>(FReport.Pages.size()); }
    void ShowPage(int index);
    /// 1.0 shows the page at its real size on the screen. A zoom set here stays as the window resizes;
    /// "Celá stránka" and "Šířka stránky" follow the window's size.
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);

    /// The template's file, whose name titles the report when the template names no title.
    void SetReportFileName(const QString& path) { FReportFileName = path; }
    /// The title of the form printed (what the clerk knows it by); titles the window and the PDF.
    void SetFormTitle(const QString& title);
    /// The form's title, else the report's name, else the first line of its description, else the
    /// template's file name.
    QString ReportTitle() const;
    /// "<title>.pdf" in the folder of the last export (of this run), else in the user's documents.
    QString ProposedPdfPath() const;

    /// Seams for the two system dialogs: the PDF file to write, proposed as given ("" when cancelled),
    /// and the printer set up by the user (false when cancelled).
    std::function<QString(const QString& proposed)> AskPdfFile;
    std::function<bool(QPrinter&)> AskPrinter;
    /// The message box that confirms an export or names its fault.
    std::function<void(const QString&)> ShowMessage;

    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastClick();
    void btnPrintClick();
    void btnPdfClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmbZoomChange(int index);
    bool HandleKey(const QKeyEvent& key);
    /// To the next zoom of the list in that direction; the list shows it.
    void StepZoom(int direction);
    void UpdateState();
    double FitZoom(bool wholePage) const;
    void ApplyZoom(double zoom);
    void RefitZoom();

    const TPreparedReport& FReport;
    QString FReportFileName;
    QString FFormTitle;
    int FPage = 0;
    double FZoom = 1.0;
    enum class TFit
    {
        None,
        WholePage,
        PageWidth
    };
    TFit FFit = TFit::None;
    QToolButton* btnFirst;
    QToolButton* btnPrev;
    QSpinBox* spnPage;
    QLabel* labPages;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QComboBox* cmbZoom;
    QToolButton* btnPrint;
    QToolButton* btnPdf;
    QToolButton* btnClose;
    QScrollArea* scrPage;
    TReportPageView* FView;
    QLabel* labNotes;
    QLabel* labStatus;
};

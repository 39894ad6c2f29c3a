#pragma once
// TfrmReportPreview: the modal preview of a prepared report: one page at a time with navigation and
// zoom, print through the system print dialog, export to PDF, and the report's warnings below.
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

    /// Seams for the two system dialogs: the PDF file to write ("" when cancelled) and the printer
    /// set up by the user (false when cancelled).
    std::function<QString()> AskPdfFile;
    std::function<bool(QPrinter&)> AskPrinter;

    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastClick();
    void btnPrintClick();
    void btnPdfClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmbZoomChange(int index);
    void UpdateState();
    double FitZoom(bool wholePage) const;
    void ApplyZoom(double zoom);
    void RefitZoom();

    const TPreparedReport& FReport;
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

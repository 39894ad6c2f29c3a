#pragma once
// TfrmReportDesigner: the modal report designer: the template's pages drawn in design mode, a field
// list of the linked data sets to drag onto bands, a property panel, adding and removing objects and
// bands, undo and redo, preview with the live linked data, and save in the template's own XML form
// (the file as it was before the first save kept as "<file>.bak").
#include "platform/gui/report/TReportDesignDocument.h"

#include <QDialog>
#include <QMessageBox>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QTreeWidget;
class TfrxReport;
class TReportDesignView;
class TReportPropertyPanel;

class TfrmReportDesigner : public QDialog
{
    Q_OBJECT
public:
    /// Edits report's template in place; a report without pages (a template file that does not exist
    /// yet) starts with one A4 page and is created by the first save.
    explicit TfrmReportDesigner(TfrxReport& report, QWidget* parent = nullptr);
    ~TfrmReportDesigner() override;

    TReportDesignDocument& Document() { return FDocument; }
    TReportDesignView* View() const { return FView; }

    /// Saves to the report's file (asks for one when it has none); false when not saved.
    bool Save();
    bool SaveAs();
    void Preview();
    void AddPicture();

    // Seams for the system dialogs, replaced by tests.
    std::function<QString()> AskSaveFile;
    std::function<QString()> AskPictureFile;
    /// Yes saves, No discards, Cancel keeps the designer open.
    std::function<QMessageBox::StandardButton()> AskSaveChanges;
    std::function<void(const QString&)> ShowError;
    /// Tells what the clerk should know before editing (the template cannot be saved where it lies).
    std::function<void(const QString&)> ShowNotice;
    std::function<void()> ShowPreview;

    /// Why the template cannot be saved over where it lies, naming it and what to do instead; empty when it
    /// can (or has no file yet). Shown as the designer opens, before anything is edited.
    QString SaveProblem() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool SaveTo(const QString& path);
    /// The chosen zoom, or the page's width in the design area ("Šířka stránky").
    void ApplyZoom();
    void DocumentChanged();
    void UpdateTitle();
    void SetStatus(const QString& text);
    TReportElement* TargetBand() const;
    QAction* NewAction(const char* name, const QString& text, const QKeySequence& key = {});

    TfrxReport& FReport;
    TReportDesignDocument FDocument;
    TReportDesignView* FView;
    TReportPropertyPanel* FPanel;
    QTreeWidget* treFields;
    QComboBox* cmbPage;
    QComboBox* cmbZoom;
    QScrollArea* scrDesign;
    QLabel* labStatus;
    QAction* actUndo;
    QAction* actRedo;
    QAction* actGrid;
    bool FUpdating = false;
    bool FToldSaveProblem = false;
    QStringList FBackedUp; // files this designer has already kept a ".bak" of
};

/*
 * A modal dialog that edits a report template. It holds a field tree, a design view and a property
 * panel, which share one TReportDesignDocument built from the report's template. Every document
 * change reaches DocumentChanged through OnChanged, which refreshes the page list, the undo state,
 * the panel, the view and the title. Saving goes through SaveTo: it keeps a one-time backup of the
 * file, then has the report write it, then marks the document saved. File dialogs, message boxes
 * and the preview are callable members set in the constructor. Closing through done asks about
 * unsaved changes.
 */
#include "platform/gui/report/TfrmReportDesigner.h"

#include "platform/core/files/Permissions.h"
#include "platform/gui/report/TReportDefinition.h"
#include "platform/gui/report/TReportDesignView.h"
#include "platform/gui/report/TReportPropertyPanel.h"
#include "platform/gui/report/TReportWindowSize.h"
#include "platform/gui/report/TfrxReport.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The field list hands a dragged field over as "link\nfield".
class TFieldTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only the field type is offered, so a drag from this tree carries nothing else.
    QStringList mimeTypes() const override { return {TReportDesignView::FieldMimeType}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        // Only the first selected item counts. A top-level link item gives no data and so no drag,
        // while link "Orders" with field "Total" gives "Orders\nTotal".
        if (items.isEmpty() || !items.front()->parent())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(TReportDesignView::FieldMimeType,
                      (items.front()->parent()->text(0) + '\n' + items.front()->text(0)).toUtf8());
        return data;
    }
};

// Index of the page-width entry, added first to cmbZoom; the percentages follow at indexes 1 to 5.
constexpr int ZoomPageWidth = 0;

// Keeps the file as it was before the first save over it as "<file>.bak"; false with why when it cannot.
// An existing backup is the original as shipped, from an earlier session: it is never overwritten.
bool KeepBackup(const QString& path, QString& error)
{
    const QString backup = path + ".bak";
    if (!QFileInfo::exists(path) || QFileInfo::exists(backup))
        return true;
    // QFile::copy does not overwrite, and the check above has ruled out an existing backup. On
    // failure SaveTo shows the error and does not write the template.
    if (!QFile::copy(path, backup)) {
        error = QStringLiteral("Zálohu šablony %1 nelze vytvořit").arg(backup);
        return false;
    }
    return true;
}

} // namespace

TfrmReportDesigner::TfrmReportDesigner(TfrxReport& report, QWidget* parent)
    : QDialog(parent), FReport(report), FDocument(report.Template())
{
    // Actions and widgets get object names; the actions not kept as members are later found by
    // these names with findChild.
    setObjectName("frmReportDesigner");
    setModal(true);

    // An empty AskSaveFile or AskPictureFile acts as a cancel, and an empty AskSaveChanges acts as
    // No (see done).
    AskSaveFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Uložit šablonu reportu"),
                                            QString::fromStdString(FReport.FileName()),
                                            QStringLiteral("Šablona reportu (*.fr3)"));
    };
    AskPictureFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Vložit obrázek"), QString(),
                                            QStringLiteral("Obrázky (*.png *.jpg *.jpeg *.bmp)"));
    };
    // Returns the button chosen; done keeps the designer open for any answer but Yes or No.
    AskSaveChanges = [this] {
        QMessageBox box(QMessageBox::Question, windowTitle(), QStringLiteral("Uložit změny šablony reportu?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setObjectName("msgSaveChanges");
        // The box's own words, so that it reads Czech whatever translation the program loaded.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Uložit"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Neukládat"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
        box.setDefaultButton(QMessageBox::Yes);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    ShowError = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
    ShowNotice = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    ShowPreview = [this] {
        FReport.PrepareReport();
        FReport.ShowPreparedReport(this);
    };

    auto* tools = new QToolBar(this);
    tools->setObjectName("tlbDesigner");
    tools->addAction(NewAction("actSave", QStringLiteral("Uložit"), QKeySequence::Save));
    tools->addAction(NewAction("actSaveAs", QStringLiteral("Uložit jako…")));
    tools->addSeparator();
    // Undo and redo are kept as members so that DocumentChanged can enable them from the
    // document's state.
    actUndo = NewAction("actUndo", QStringLiteral("Zpět"), QKeySequence::Undo);
    actRedo = NewAction("actRedo", QStringLiteral("Znovu"), QKeySequence::Redo);
    tools->addAction(actUndo);
    tools->addAction(actRedo);
    tools->addSeparator();
    tools->addAction(NewAction("actAddMemo", QStringLiteral("Text")));
    tools->addAction(NewAction("actAddLine", QStringLiteral("Čára")));
    tools->addAction(NewAction("actAddShape", QStringLiteral("Obdélník")));
    tools->addAction(NewAction("actAddPicture", QStringLiteral("Obrázek…")));
    auto* bands = new QMenu(this);
    bands->setObjectName("mnuAddBand");
    // There is one menu entry per band kind. The element name is captured by value, so each action
    // adds its own kind.
    for (const auto& kind : TReportDesignDocument::BandKinds()) {
        QAction* action = bands->addAction(QString::fromUtf8(kind.Title));
        action->setObjectName(QStringLiteral("actAddBand_") + kind.Element);
        const QString element = kind.Element;
        connect(action, &QAction::triggered, this, [this, element] { FDocument.AddBand(element); });
    }
    auto* btnBands = new QToolButton(this);
    btnBands->setObjectName("btnAddBand");
    btnBands->setText(QStringLiteral("Přidat pás"));
    btnBands->setMenu(bands);
    btnBands->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(btnBands);
    tools->addAction(NewAction("actDelete", QStringLiteral("Smazat"), QKeySequence::Delete));
    tools->addSeparator();
    actGrid = NewAction("actGrid", QStringLiteral("Mřížka"));
    actGrid->setCheckable(true);
    actGrid->setChecked(FDocument.SnapToGrid);
    tools->addAction(actGrid);
    cmbPage = new QComboBox(this);
    cmbPage->setObjectName("cmbPage");
    tools->addWidget(cmbPage);
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName("cmbZoom");
    cmbZoom->addItem(QStringLiteral("Šířka stránky"));
    // Each percentage entry carries its factor as item data (150 gives 1.5), which ApplyZoom
    // reads; the page-width entry carries none.
    for (int percent : {50, 75, 100, 150, 200})
        cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    tools->addWidget(cmbZoom);
    tools->addSeparator();
    tools->addAction(NewAction("actPreview", QStringLiteral("Náhled"), QKeySequence(Qt::CTRL | Qt::Key_P)));

    treFields = new TFieldTree(this);
    treFields->setObjectName("treFields");
    treFields->setHeaderLabel(QStringLiteral("Data"));
    treFields->setDragEnabled(true);
    treFields->setDragDropMode(QAbstractItemView::DragOnly);
    // linkNames holds every link's name. conditions holds each field as Link."Field", for example
    // Orders."Total". A link without a data set is listed with no fields.
    QStringList linkNames;
    QStringList conditions;
    for (const auto& link : FReport.DataSets()) {
        const QString name = QString::fromStdString(link.UserName);
        linkNames << name;
        auto* item = new QTreeWidgetItem(treFields, {name});
        if (link.DataSet)
            for (const auto& field : link.DataSet->FieldNames()) {
                new QTreeWidgetItem(item, {QString::fromStdString(field)});
                conditions << name + ".\"" + QString::fromStdString(field) + "\"";
            }
        item->setExpanded(true);
    }

    // The view is made without a parent; setWidget hands it to the scroll area.
    FView = new TReportDesignView(FDocument);
    scrDesign = new QScrollArea(this);
    scrDesign->setObjectName("scrDesign");
    scrDesign->setWidget(FView);
    scrDesign->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The viewport's resizes are watched so that page-width zoom follows the window (see
    // eventFilter).
    scrDesign->viewport()->installEventFilter(this);
    FPanel = new TReportPropertyPanel(FDocument, linkNames, conditions, this);
    auto* panelScroll = new QScrollArea(this);
    panelScroll->setObjectName("scrProperties");
    panelScroll->setWidget(FPanel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for every editor beside a vertical scroll bar.
    panelScroll->setMinimumWidth(FPanel->EditorsWidth() + 2 * panelScroll->frameWidth() +
                                 panelScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* splitter = new QSplitter(this);
    splitter->setObjectName("splDesigner");
    splitter->addWidget(treFields);
    splitter->addWidget(scrDesign);
    splitter->addWidget(panelScroll);
    // Only the design view grows with the window. The property panel cannot be collapsed, so its
    // editors stay on screen.
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(2, false);
    splitter->setSizes({160, 700, panelScroll->minimumWidth()});

    labStatus = new QLabel(this);
    labStatus->setObjectName("labStatus");
    // A long status (a template that cannot be saved, with its path) wraps below the panels instead of
    // widening the window past the screen; a path too long for one line is cut, and shown whole as a tip.
    labStatus->setWordWrap(true);
    labStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A fault met while loading the report's template shows in the status line from the start.
    if (!FReport.LoadError().empty())
        SetStatus(QString::fromStdString(FReport.LoadError()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);
    layout->addWidget(labStatus);

    // Finds the actions made by NewAction under the object names given there.
    auto action = [this](const char* name) { return findChild<QAction*>(name); };
    connect(action("actSave"), &QAction::triggered, this, [this] { Save(); });
    connect(action("actSaveAs"), &QAction::triggered, this, [this] { SaveAs(); });
    connect(actUndo, &QAction::triggered, this, [this] { FDocument.Undo(); });
    connect(actRedo, &QAction::triggered, this, [this] { FDocument.Redo(); });
    connect(action("actAddMemo"), &QAction::triggered, this,
            [this] { FDocument.AddObject("TfrxMemoView", TargetBand(), QPointF(0, 0)); });
    connect(action("actAddLine"), &QAction::triggered, this,
            [this] { FDocument.AddObject("TfrxLineView", TargetBand(), QPointF(0, 0)); });
    connect(action("actAddShape"), &QAction::triggered, this,
            [this] { FDocument.AddObject("TfrxShapeView", TargetBand(), QPointF(0, 0)); });
    connect(action("actAddPicture"), &QAction::triggered, this, [this] { AddPicture(); });
    connect(action("actDelete"), &QAction::triggered, this, [this] { FDocument.DeleteSelection(); });
    connect(action("actPreview"), &QAction::triggered, this, [this] { Preview(); });
    connect(actGrid, &QAction::toggled, this, [this](bool on) {
        FDocument.SnapToGrid = on;
        FView->update();
    });
    // FUpdating keeps the index changes that DocumentChanged makes while refilling the list from
    // being sent back to the document.
    connect(cmbPage, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!FUpdating && index >= 0)
            FDocument.SetPageIndex(index);
    });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });

    // From here on, every document change refreshes the dialog. The direct call fills the page
    // list, buttons and title once before the dialog shows.
    FDocument.OnChanged = [this] { DocumentChanged(); };
    DocumentChanged();
    FitReportWindowToScreen(*this, QSize(1200, 900));
}

TfrmReportDesigner::~TfrmReportDesigner()
{
    // OnChanged captures this, so it is cleared before the dialog's members and widgets are
    // destroyed.
    FDocument.OnChanged = nullptr;
}

QAction* TfrmReportDesigner::NewAction(const char* name, const QString& text, const QKeySequence& key)
{
    // Each action is also added to the dialog itself, so its shortcut works anywhere in the
    // designer window and, in window context, nowhere else.
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(action);
    return action;
}

// The choice runs selected band, then first band, then a new report title band. So adding an
// object to a template with no bands first adds a title band.
TReportElement* TfrmReportDesigner::TargetBand() const
{
    if (FDocument.SelectedBand())
        return FDocument.SelectedBand();
    const auto bands = FDocument.Bands();
    if (!bands.empty())
        return bands.front().Band;
    return const_cast<TReportDesignDocument&>(FDocument).AddBand("TfrxReportTitle");
}

bool TfrmReportDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the design viewport while in page-width mode change the zoom; every event is
    // still passed on.
    if (watched == scrDesign->viewport() && event->type() == QEvent::Resize &&
        cmbZoom->currentIndex() == ZoomPageWidth)
        ApplyZoom();
    return QDialog::eventFilter(watched, event);
}

void TfrmReportDesigner::ApplyZoom()
{
    if (cmbZoom->currentIndex() != ZoomPageWidth) {
        FView->SetZoom(cmbZoom->currentData().toDouble());
        return;
    }
    // The whole width of the paper in the room beside a vertical scroll bar.
    const double paper = FDocument.CanvasSize().width() * FView->logicalDpiX() / 96.0;
    const int room = scrDesign->width() - 2 * scrDesign->frameWidth() -
                     scrDesign->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                     2 * TReportDesignView::Border;
    // With a room of 1001 and paper of 1000, the zoom is exactly 1.0, one pixel being held back
    // for the view's rounding. An empty page or a tiny area leaves the zoom unchanged.
    if (paper > 0 && room > 1)
        FView->SetZoom((room - 1) / paper); // the view rounds its width up
}

void TfrmReportDesigner::DocumentChanged()
{
    FUpdating = true;
    // The list is refilled only when the page count differs. The current index and the visibility
    // are set every time, and the list is hidden when there is one page.
    if (cmbPage->count() != FDocument.PageCount()) {
        cmbPage->clear();
        for (const TReportElement* page : FDocument.Template().Pages())
            cmbPage->addItem(page->Attribute("Name"));
    }
    cmbPage->setCurrentIndex(FDocument.PageIndex());
    cmbPage->setVisible(FDocument.PageCount() > 1);
    FUpdating = false;
    actUndo->setEnabled(FDocument.CanUndo());
    actRedo->setEnabled(FDocument.CanRedo());
    FPanel->Refresh();
    FView->Refresh();
    UpdateTitle();
}

void TfrmReportDesigner::SetStatus(const QString& text)
{
    labStatus->setText(text);
    // The tooltip carries the whole text, since the label may cut a long one.
    labStatus->setToolTip(text);
}

void TfrmReportDesigner::UpdateTitle()
{
    const QString file = FReport.FileName().empty()
                             ? QStringLiteral("nová šablona")
                             : QFileInfo(QString::fromStdString(FReport.FileName())).fileName();
    // For example "Návrhář reportu – faktura.fr3*" while there are unsaved changes, without the
    // star after a save.
    setWindowTitle(QStringLiteral("Návrhář reportu – %1%2").arg(file, FDocument.Modified() ? "*" : ""));
}

QString TfrmReportDesigner::SaveProblem() const
{
    // Empty when the report has no file yet or its file can be replaced; otherwise the message
    // names the file and its folder.
    if (FReport.FileName().empty() || CanReplaceFile(FReport.FileName()))
        return {};
    const QFileInfo file(QString::fromStdString(FReport.FileName()));
    return QStringLiteral("Šablonu %1 nelze uložit: do složky %2 nemůžete zapisovat. Program čte šablony ze "
                          "své složky; upravit je můžete v instalaci programů pro svého uživatele: o tu "
                          "požádejte správce počítače. Úpravy zde lze uložit jen jinam („Uložit jako…“).")
        .arg(file.absoluteFilePath(), file.absolutePath());
}

void TfrmReportDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FToldSaveProblem)
        return;
    // The check runs on the first show only. The notice is posted with a zero timer, so its box
    // opens after the dialog has appeared and not from inside showEvent.
    FToldSaveProblem = true;
    // Said as the designer opens, not after the clerk's work is done and the save fails.
    if (const QString problem = SaveProblem(); !problem.isEmpty()) {
        SetStatus(problem);
        QTimer::singleShot(0, this, [this, problem] {
            if (ShowNotice)
                ShowNotice(problem);
        });
    }
}

bool TfrmReportDesigner::Save()
{
    // A report with no file name saves through the Save As dialog.
    if (FReport.FileName().empty())
        return SaveAs();
    return SaveTo(QString::fromStdString(FReport.FileName()));
}

bool TfrmReportDesigner::SaveTo(const QString& path)
{
    // The template as it was before this designer first wrote over it stays beside it.
    const QString key = QFileInfo(path).absoluteFilePath();
    // FBackedUp holds absolute paths already handled by this dialog, so each file is backed up at
    // most once, even when reached by different relative paths. A failed backup stops the save
    // before the template is written.
    if (!FBackedUp.contains(key)) {
        QString error;
        if (!KeepBackup(path, error)) {
            ShowError(error);
            return false;
        }
        FBackedUp << key;
    }
    // Write failures arrive as exceptions and are shown. MarkSaved is then skipped, so the
    // document stays modified and closing still asks.
    try {
        FReport.SaveToFile(path.toStdString());
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    FDocument.MarkSaved();
    SetStatus(QStringLiteral("Uloženo do %1").arg(path));
    UpdateTitle();
    return true;
}

bool TfrmReportDesigner::SaveAs()
{
    QString path = AskSaveFile ? AskSaveFile() : QString();
    if (path.isEmpty())
        return false;
    // A name without a suffix gets ".fr3": "faktura" becomes "faktura.fr3", while "faktura.xml" is
    // kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".fr3";
    return SaveTo(path);
}

void TfrmReportDesigner::Preview()
{
    if (ShowPreview)
        ShowPreview();
}

void TfrmReportDesigner::AddPicture()
{
    const QString path = AskPictureFile ? AskPictureFile() : QString();
    if (path.isEmpty())
        return;
    // The image must load before any object is added, so an unreadable file leaves the template
    // unchanged.
    QImage image(path);
    if (image.isNull()) {
        ShowError(QStringLiteral("Obrázek %1 nelze načíst").arg(path));
        return;
    }
    TReportElement* picture = FDocument.AddObject("TfrxPictureView", TargetBand(), QPointF(0, 0));
    // The attribute is set on the element itself, and the dialog then refreshes by calling
    // DocumentChanged.
    picture->SetAttribute("Picture.PropData", WritePictureData(image));
    DocumentChanged();
}

void TfrmReportDesigner::done(int result)
{
    // Accept, reject and the window's close all end here. Yes closes only after a successful save,
    // No closes without saving, and any other answer keeps the designer open.
    if (FDocument.Modified()) {
        switch (AskSaveChanges ? AskSaveChanges() : QMessageBox::No) {
        case QMessageBox::Yes:
            if (!Save())
                return;
            break;
        case QMessageBox::No:
            break;
        default:
            return;
        }
    }
    QDialog::done(result);
}

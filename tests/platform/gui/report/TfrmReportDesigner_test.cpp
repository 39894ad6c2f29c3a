/*
 * Drives the report designer through Qt events sent straight to its widgets, then checks the
 * template it edits and saves. The fixtures copy a test template into a temporary folder, load it
 * into a TfrxReport and link one-row in-memory data sets under the names the template uses, so
 * every save touches only the copy. Helpers turn template positions into view positions through
 * the document's ObjectRect or BandRect and the view's ToView before sending synthetic mouse and
 * key events. Questions the designer would put to the user go through its AskSaveChanges,
 * AskSaveFile and ShowNotice hooks, which the tests replace. Modal windows are reached with
 * zero-delay timers that fire inside their own event loops.
 */
#include "platform/gui/report/TfrmReportDesigner.h"

#include "platform/gui/report/TReportDesignView.h"
#include "platform/gui/report/TfrmReportPreview.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TOtherUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Sends one mouse event synchronously, so the view has handled it when this returns; at is in the
// widget's own coordinates and the global point is derived from it.
void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event's button is always the left one; buttons tells which buttons are held, so a
    // release passes NoButton.
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QCoreApplication::sendEvent(w, &event);
}

// Presses at from, moves in steps to to, releases there.
void Drag(TReportDesignView* view, QPointF from, QPointF to)
{
    // The view sees a press, a series of moves and a release, as from a real drag, not one jump.
    Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Four moves at quarters of the way: from (0,0) to (40,20) they land at (10,5), (20,10),
    // (30,15) and (40,20), so the last move is already at the release point.
    for (int i = 1; i <= 4; ++i)
        Mouse(view, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Sends only the press, with no release, straight to the widget, whether or not it has the focus.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &event);
}

// Centre of a named element, converted from template units into the view's pixel coordinates.
QPointF ViewCenter(TfrmReportDesigner& designer, const char* name)
{
    TReportElement* e = designer.Document().Template().Root().FindByName(name);
    return designer.View()->ToView(designer.Document().ObjectRect(e).center());
}

// A copy of a test template, loaded, with the data sets linked under the names it uses.
struct TDesignerFixture
{
    // Declared before Path, so the folder exists by the time Path is built from it in the
    // constructor's initialiser list.
    TTempFolder Folder;
    std::string Path;
    TfrxReport Report;

    TDesignerFixture(const char* name, const char* data,
                     std::vector<std::pair<std::string, std::vector<std::string>>> links)
        : Path(Folder.File(name))
    {
        // The template is copied before loading, so saves write the copy and never the shared test
        // data.
        WriteFile(Path, ReadFile(TestData(data)));
        Report.LoadFromFile(Path);
        // Each link gets the field names given for it and the same single row: "Adam", 1.0, "X",
        // in that order.
        for (auto& [link, fields] : links)
            Report.AddDataSet(
                link, std::make_shared<TMemoryReportSource>(
                          std::move(fields),
                          std::vector<std::vector<Variant>>{{Variant("Adam"), Variant(1.0), Variant("X")}}));
    }
    // The list of people: title, headers, master band, footer, summary.
    TDesignerFixture()
        : TDesignerFixture("Seznam.fr3", "report/title-header-master-footer-summary.fr3",
                           {{"Report", {"Jmeno", "Castka", "KrizekAno"}}})
    {
    }
};

// The payroll overview by department: group header and footer, master with a child, detail data.
struct TGroupsFixture : TDesignerFixture
{
    // Three links, and the group and detail bands of this template read their fields from them.
    TGroupsFixture()
        : TDesignerFixture(
              "Mzdy.fr3", "report/designer-groups-details.fr3",
              {{"Zam", {"Stredisko", "Utvar", "Jmeno"}}, {"Mzdy", {"Mzda"}}, {"Srazky", {"Castka"}}})
    {
    }
};

// A missing child records a failure but does not stop the test; the caller receives null.
template <class T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Presses and releases on the caption of each band box that belongs to the named band, which
// selects the band through the view as a user would; a name not found clicks nothing.
void ClickCaption(TfrmReportDesigner& designer, const char* band)
{
    TReportElement* e = designer.Document().Template().Root().FindByName(band);
    for (const auto& box : designer.Document().Bands())
        if (box.Band == e) {
            const QPointF at = designer.View()->ToView(box.Caption.center());
            Mouse(designer.View(), QEvent::MouseButtonPress, at, Qt::LeftButton);
            Mouse(designer.View(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        }
}

// Every text a user can see in a window: title, labels, buttons, fixed lists, headers, actions, tips.
QStringList VisibleTexts(QWidget& window)
{
    // The window title is always taken, even if empty.
    QStringList texts{window.windowTitle()};
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets hidden within the window are skipped, so texts on pages or panels not shown do
        // not count.
        if (!w->isVisibleTo(&window))
            continue;
        // Every visible widget adds its tool tip, empty or not.
        texts << w->toolTip();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        // Items of editable combo boxes are skipped; only fixed lists count.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        // Only the first header column of a tree is read.
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            texts << tree->headerItem()->text(0);
    }
    // Actions count whether or not they sit in a visible widget, so menu entries and tool tips not
    // shown are checked too.
    for (QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

// English words that a window left untranslated would show; names with digits (MasterData1) are the
// template's own and are not looked at.
QStringList EnglishIn(const QStringList& texts)
{
    // Lower-case words; each word of a text is lower-cased before the lookup, so "Save" and "SAVE"
    // both match.
    static const QStringList english = {
        "add",        "align",  "and",       "band",      "bold",     "bottom",  "cancel",   "center",
        "child",      "close",  "column",    "condition", "data set", "dataset", "delete",   "detail",
        "discard",    "edit",   "field",     "fields",    "file",     "first",   "fit",      "font",
        "footer",     "format", "frame",     "grid",      "group",    "header",  "height",   "italic",
        "last",       "left",   "line",      "master",    "memo",     "name",    "new",      "next",
        "no",         "of",     "open",      "page",      "picture",  "preview", "previous", "print",
        "properties", "redo",   "right",     "save",      "shape",    "size",    "summary",  "the",
        "title",      "top",    "underline", "undo",      "view",     "whole",   "width",    "wrap",
        "yes",        "zoom"};
    // A text is added once for each English word it holds, so "Save file" appears twice.
    QStringList found;
    for (const QString& text : texts) {
        // A class name leaking into the interface is caught even inside a longer word.
        if (text.contains("Tfrx"))
            found << text;
        // Words are split at runs of non-word characters: "MasterData1: Page" gives "MasterData1",
        // skipped for its digit, and "Page", which is found.
        for (const QString& word : text.split(QRegularExpression("[^\\w]+"), Qt::SkipEmptyParts))
            if (!word.contains(QRegularExpression("\\d")) && english.contains(word.toLower()))
                found << text;
    }
    // Empty when no text holds an English word.
    return found;
}

} // namespace

TEST(TfrmReportDesigner, ShowsNoEnglishTextInThePreviewOrTheDesigner)
{
    // The report is prepared up front because the preview case needs its prepared pages.
    TGroupsFixture f;
    f.Report.PrepareReport();
    // Builds a case that opens a fresh designer, optionally selects the named element and collects
    // its texts, so each case sees the property editors for that selection.
    auto designerWith = [&](const char* selected) {
        return [&f, selected] {
            TfrmReportDesigner designer(f.Report);
            designer.show();
            // Elements whose kind starts with "Tfrx" and ends with "View" are selected as objects,
            // any other as a band, so the band-specific editors appear.
            if (selected)
                if (TReportElement* e = designer.Document().Template().Root().FindByName(selected))
                    e->Name().startsWith("Tfrx") && e->Name().endsWith("View")
                        ? designer.Document().Select(e)
                        : designer.Document().SelectBand(e);
            return VisibleTexts(designer);
        };
    };
    // Each case builds its window only when its function is called, so every window is created and
    // destroyed within its own case.
    struct Case
    {
        const char* window;
        std::function<QStringList()> texts;
    };
    const Case cases[] = {
        {"náhled",
         [&] {
             TfrmReportPreview preview(f.Report.PreparedReport());
             preview.show();
             return VisibleTexts(preview);
         }},
        {"návrhář", designerWith(nullptr)},
        {"návrhář s textem", designerWith("MemoJmeno")},
        {"návrhář se záhlavím skupiny", designerWith("GroupHeader1")},
        {"návrhář s detailními daty", designerWith("DetailData1")},
        {"dotaz na uložení změn",
         [&] {
             // A changed template makes closing ask whether to save, which brings up the box whose
             // texts are checked.
             TfrmReportDesigner designer(f.Report);
             designer.show();
             designer.Document().SetAttribute(designer.Document().Template().Root().FindByName("MemoJmeno"),
                                              "Text", "x", "");
             QStringList texts;
             // Runs inside the modal box's event loop, started by reject below, and reads the box
             // while it is open.
             QTimer::singleShot(0, [&] {
                 QWidget* box = QApplication::activeModalWidget();
                 // Without a modal box, or with only the designer itself, texts stay empty and the
                 // non-empty check below fails.
                 if (!box || box == &designer)
                     return;
                 texts = VisibleTexts(*box);
                 // Closing the box this way leaves the designer open, as Cancel would.
                 box->close(); // as Cancel: the designer stays open
             });
             // Returns only after the box above has been closed.
             designer.reject();
             // Any later question on this designer is answered No without a window.
             designer.AskSaveChanges = [] { return QMessageBox::No; };
             return texts;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QStringList texts = c.texts();
        // Every case must yield some text, so an empty list cannot pass the English check by
        // accident.
        EXPECT_GT(texts.join("").size(), 0);
        // Joining the offending texts into one string makes a failure print all of them.
        EXPECT_EQ(EnglishIn(texts).join(" | ").toStdString(), "");
    }
}

TEST(TfrmReportDesigner, EditsGroupAndDetailBandsAndKeepsWhatItDoesNotKnow)
{
    // The expected template is read from the copy before the designer edits it, so it holds
    // everything the file had.
    TGroupsFixture f;
    TReportTemplate expected;
    QString error;
    ASSERT_TRUE(expected.LoadFromFile(QString::fromStdString(f.Path), error));
    {
        TfrmReportDesigner designer(f.Report);
        designer.resize(1200, 900); // the bands at a zoom where their captions stand apart
        designer.show();
        // The condition editor belongs to group headers and the data-set editor to data bands; the
        // checks below show each only for its own kind.
        auto* condition = Child<QComboBox>(designer, "cmbCondition");
        auto* link = Child<QComboBox>(designer, "cmbDataSet");

        ClickCaption(designer, "GroupHeader1");
        ASSERT_EQ(designer.Document().SelectedBand()->Attribute("Name"), "GroupHeader1");
        EXPECT_TRUE(condition->isVisible());
        EXPECT_FALSE(link->isVisible());
        EXPECT_EQ(condition->currentText(), "Zam.\"Stredisko\"");
        // Fields of the linked data sets are offered in the form link."field".
        EXPECT_GE(condition->findText("Zam.\"Utvar\""), 0); // the linked fields are offered
        EXPECT_TRUE(Child<QCheckBox>(designer, "chkKeepTogether")->isChecked());
        // The condition is typed, not chosen, so a free expression goes through the same path.
        condition->setEditText("Zam.\"Utvar\"");
        Child<QCheckBox>(designer, "chkStartNewPage")->setChecked(true);

        // Selecting another band carries the edits made so far into the template.
        ClickCaption(designer, "DetailData1");
        EXPECT_FALSE(condition->isVisible());
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->currentText(), "Mzdy");
        EXPECT_FALSE(Child<QCheckBox>(designer, "chkPrintIfDetailEmpty")->isChecked());
        // The detail band is switched to another linked data set by its name.
        link->setCurrentText("Srazky");

        // Clicking away from the detail band carries its new link into the template.
        ClickCaption(designer, "Child1");
        EXPECT_FALSE(link->isVisible());
        EXPECT_TRUE(Child<QCheckBox>(designer, "chkStretched")->isChecked());
        // Saved inside the block, so the designer is gone before the file is read.
        ASSERT_TRUE(designer.Save());
    }
    // Exactly the edits differ; the script, the events, the bar code and every other attribute stay.
    expected.Root().FindByName("GroupHeader1")->SetAttribute("Condition", "Zam.\"Utvar\"");
    expected.Root().FindByName("GroupHeader1")->SetAttribute("StartNewPage", "True");
    // After the edit the link is written as DataSetName and the old DataSet attribute is dropped.
    expected.Root().FindByName("DetailData1")->RemoveAttribute("DataSet");
    expected.Root().FindByName("DetailData1")->SetAttribute("DataSetName", "Srazky");
    // The saved file must match the expected template byte for byte: only these four edits differ.
    EXPECT_EQ(QByteArray::fromStdString(ReadFile(f.Path)), expected.SaveToBytes());
}

TEST(TfrmReportDesigner, AddsEveryBandKindFromItsMenu)
{
    // The group fixture is used for its richer band layout.
    TGroupsFixture f;
    TfrmReportDesigner designer(f.Report);
    // Band kinds are taken from the document's own list, so a kind added there without a menu
    // action fails here.
    for (const auto& kind : TReportDesignDocument::BandKinds()) {
        SCOPED_TRACE(kind.Element);
        // Counted per kind, since the template may already hold bands of it.
        const size_t before = designer.Document().BandsOfKind(kind.Element).size();
        // The action is found by the kind's element name appended to "actAddBand_".
        auto* action = designer.findChild<QAction*>(QStringLiteral("actAddBand_") + kind.Element);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(designer.Document().BandsOfKind(kind.Element).size(), before + 1);
        // The new band becomes the selected one.
        EXPECT_EQ(designer.Document().SelectedBand()->Name(), kind.Element);
    }
    // The designer has unsaved changes now; No lets it go without a box.
    designer.AskSaveChanges = [] { return QMessageBox::No; };
}

TEST(TfrmReportDesigner, DragsAnObjectIntoAnotherBandAndSelectsWithARubberBand)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    TReportDesignView* view = designer.View();
    TReportDesignDocument& doc = designer.Document();
    TReportElement* master = doc.Template().Root().FindByName("MasterData1");

    // Memo4 of the footer, dropped into the master band 40 mm from its left and 1 mm from its top.
    TReportElement* memo = doc.Template().Root().FindByName("Memo4");
    // The grip sits 5 units inside the memo's top-left corner, so the press lands on the memo.
    const QPointF grip = doc.ObjectRect(memo).topLeft() + QPointF(5, 5);
    // The memo's new top-left is meant to be 40 mm right and 1 mm down from the master band's
    // corner.
    const QPointF target = doc.BandRect(master).topLeft() + QPointF(40 * ReportUnitsPerMm, ReportUnitsPerMm);
    // The same 5-unit offset at both ends keeps the grip's place inside the memo, so its corner
    // lands on target.
    Drag(view, view->ToView(grip), view->ToView(target + QPointF(5, 5)));
    // Looked up again by name after the drag; the checks do not rely on the pointer taken before
    // it.
    memo = doc.Template().Root().FindByName("Memo4");
    EXPECT_EQ(memo->Parent(), master);
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 40.0, 1e-3);
    EXPECT_NEAR(memo->Number("Top", 0) / ReportUnitsPerMm, 1.0, 1e-3);
    // A single undo must restore both the position and the parent band.
    designer.findChild<QAction*>("actUndo")->trigger(); // the move and the change of band are one step
    EXPECT_EQ(doc.Template().Root().FindByName("Memo4")->Parent()->Attribute("Name"), "Footer1");

    // A rubber band from empty space in the master band over both of its memos.
    const QRectF band = doc.BandRect(doc.Template().Root().FindByName("MasterData1"));
    // From 5 units right and 1 down from the band's corner to 310 right and 10 down: the start
    // lies on empty space, so the press starts a rubber band instead of a drag.
    Drag(view, view->ToView(band.topLeft() + QPointF(5, 1)), view->ToView(band.topLeft() + QPointF(310, 10)));
    std::vector<QString> selected;
    for (const TReportElement* e : doc.Selection())
        selected.push_back(e->Attribute("Name"));
    // Checked in this order; the selection holds exactly these two memos.
    EXPECT_EQ(selected, (std::vector<QString>{"MemoJmeno", "MemoCastka"}));
    // With Ctrl the next rubber band adds to the selection.
    const QRectF footer = doc.BandRect(doc.Template().Root().FindByName("Footer1"));
    // The press starts 5 units left of the footer's right edge and 1 unit below its top, with Ctrl
    // held.
    Mouse(view, QEvent::MouseButtonPress, view->ToView(footer.topRight() - QPointF(5, -1)), Qt::LeftButton,
          Qt::ControlModifier);
    // The move and the release with Ctrl stretch the band leftwards over the footer; the count of
    // three shows that exactly one footer object joins the two kept.
    Mouse(view, QEvent::MouseMove, view->ToView(footer.center()), Qt::LeftButton, Qt::ControlModifier);
    Mouse(view, QEvent::MouseButtonRelease, view->ToView(footer.topLeft() + QPointF(20, 5)), Qt::NoButton,
          Qt::ControlModifier);
    EXPECT_EQ(doc.Selection().size(), 3u);
    // The drag above changed the template; No lets the designer go without a box.
    designer.AskSaveChanges = [] { return QMessageBox::No; };
}

TEST(TfrmReportDesigner, TabInTheTextMovesToTheNextField)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    designer.show();
    // The window must be active before setFocus below can give the editor the focus, which the
    // next line asserts.
    QApplication::setActiveWindow(&designer);
    // Selecting the memo fills the text editor with its text.
    designer.Document().Select(designer.Document().Template().Root().FindByName("Memo4"));
    auto* text = Child<QPlainTextEdit>(designer, "edtText");
    text->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), text);
    // Tab leaves the editor instead of going into the text.
    Key(text, Qt::Key_Tab);
    EXPECT_EQ(text->toPlainText(), "Konec seznamu");
    EXPECT_NE(QApplication::focusWidget(), text);
    // The document stays unmodified, so no tab character was written.
    EXPECT_FALSE(designer.Document().Modified());
}

// The first backup is the template as shipped; later sessions save over the template, never over it.
TEST(TfrmReportDesigner, KeepsTheFirstBakOverEverySessionAfter)
{
    TDesignerFixture f;
    const std::string original = ReadFile(f.Path);
    const std::string backup = f.Path + ".bak";
    // Two sessions in turn, each with a fresh report and designer on the same file, as after a
    // restart.
    for (const char* session : {"první", "druhé"}) {
        SCOPED_TRACE(session);
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromFile(f.Path));
        TfrmReportDesigner designer(report);
        // Two saves per session: the second must not replace the backup made from the first.
        for (const char* text : {"a", "b"}) {
            designer.Document().SetAttribute(designer.Document().Template().Root().FindByName("Memo4"),
                                             "Text", QString::fromUtf8(session) + text, "");
            ASSERT_TRUE(designer.Save());
        }
        // The backup still holds the file as it was before the first session.
        EXPECT_EQ(ReadFile(backup), original);
        // The file itself holds the second save of this session.
        EXPECT_NE(ReadFile(f.Path).find(std::string(session) + "b"), std::string::npos);
    }

    // A backup already there, from whatever session, stays as it is.
    WriteFile(backup, "an older backup");
    // Uses the fixture's report loaded before the sessions; saving it is enough to reach the
    // backup step.
    TfrmReportDesigner designer(f.Report);
    ASSERT_TRUE(designer.Save());
    EXPECT_EQ(ReadFile(backup), "an older backup");

    // A new file has nothing to keep.
    const std::string other = f.Folder.File("Jiny.fr3");
    // SaveAs takes its path from this hook instead of a file dialog.
    designer.AskSaveFile = [&] { return QString::fromStdString(other); };
    ASSERT_TRUE(designer.SaveAs());
    // Writing a file that did not exist makes no backup of it.
    EXPECT_FALSE(std::filesystem::exists(other + ".bak"));
}

TEST(TfrmReportDesigner, DrawsTheGridItSnapsTo)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    TReportDesignView* view = designer.View();
    // A fixed zoom keeps the check independent of the designer's starting zoom.
    Child<QComboBox>(designer, "cmbZoom")->setCurrentText("100 %");
    const QRectF band =
        designer.Document().BandRect(designer.Document().Template().Root().FindByName("Footer1"));
    // An empty spot of the footer on the snap grid: 96 mm right, 6 mm down from the band's corner (a
    // zoom that puts the grid's dots too close together shows every second or third of them).
    const QPoint spot =
        view->ToView(band.topLeft() + QPointF(96, 6) * designer.Document().GridStep).toPoint();
    auto gridAt = [&] {
        // Renders the view offscreen, so the check needs no visible window.
        const QImage image = view->grab().toImage();
        int dots = 0;
        // A 3 × 3 patch around the point allows for a dot rounded one pixel away; only pixels of
        // the exact grid colour count.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                dots += image.pixelColor(spot + QPoint(dx, dy)) == QColor(0x90, 0xA0, 0xC0);
        return dots;
    };
    EXPECT_GT(gridAt(), 0);
    // Unchecking the grid action must stop the dots being drawn.
    designer.findChild<QAction*>("actGrid")->setChecked(false);
    EXPECT_EQ(gridAt(), 0);
}

TEST(TfrmReportDesigner, OpensWithThePageWidthInViewAndRoomForEveryEditor)
{
    TGroupsFixture f;
    TfrmReportDesigner designer(f.Report);
    designer.resize(1100, 700);
    designer.show();
    // Lets layout run before the sizes are read.
    QCoreApplication::processEvents();
    auto* design = Child<QScrollArea>(designer, "scrDesign");
    EXPECT_LE(designer.View()->width(), design->viewport()->width());
    // No horizontal scroll range, so the whole page width is visible without scrolling.
    EXPECT_EQ(design->horizontalScrollBar()->maximum(), 0);

    auto* panel = Child<QScrollArea>(designer, "scrProperties");
    for (const char* object : {"MemoJmeno", "GroupHeader1"}) {
        SCOPED_TRACE(object);
        TReportElement* e = designer.Document().Template().Root().FindByName(object);
        // Compared as std::string, since a plain pointer comparison would not compare the texts.
        if (object == std::string("GroupHeader1"))
            designer.Document().SelectBand(e);
        else
            designer.Document().Select(e);
        // Lets the panel lay out the editors for the new selection.
        QCoreApplication::processEvents();
        for (QWidget* editor : panel->widget()->findChildren<QWidget*>()) {
            // Only visible named editors are checked; names starting with "qt_" are Qt's own
            // internal widgets.
            if (!editor->isVisibleTo(panel) || editor->objectName().isEmpty() ||
                editor->objectName().startsWith("qt_"))
                continue;
            SCOPED_TRACE(editor->objectName().toStdString());
            // Each editor gets at least the width its minimum size hint asks for.
            EXPECT_GE(editor->width(), editor->minimumSizeHint().width());
            // The right edge, mapped into the panel's viewport, must not pass its width, so no
            // editor is cut off on the right.
            const QPoint right = editor->mapTo(panel->viewport(), QPoint(editor->width(), 0));
            EXPECT_LE(right.x(), panel->viewport()->width());
        }
    }
}

// The status line wraps below the panels: however long its text, the designer fits a 1366 x 768 screen.
TEST(TfrmReportDesigner, FitsASmallScreenWhateverItsStatusText)
{
    TTempFolder folder;
    std::string deep = folder.Path();
    // Twelve nested folder names of over thirty characters each make a path far wider than the
    // screen.
    for (int i = 0; i < 12; ++i)
        deep += "/mzdova-uctarna-sablony-reportu-" + std::to_string(i);
    TfrxReport missing;
    // The folders were never created, so the load fails and its error text is long.
    ASSERT_FALSE(missing.LoadFromFile(deep + "/Seznam.fr3"));
    TDesignerFixture f;
    struct Case
    {
        const char* name;
        TfrxReport& report;
        // Empty: the one the designer opens with.
        QString status; // empty: the one the designer opens with
    };
    const Case cases[] = {
        {"a template that does not exist, in a deep folder", missing, {}},
        {"a long sentence", f.Report, QString::fromUtf8("Šablonu nelze uložit: ").repeated(30)},
        {"a path without a break", f.Report, QString::fromStdString(deep + deep)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmReportDesigner designer(c.report);
        QStringList notices; // a template in a folder that does not exist cannot be saved there either
        designer.ShowNotice = [&notices](const QString& text) { notices << text; };
        auto* status = Child<QLabel>(designer, "labStatus");
        // An empty status keeps the text the designer opened with, which must be the report's load
        // error.
        if (!c.status.isEmpty())
            status->setText(c.status);
        else
            EXPECT_EQ(status->text().toStdString(), missing.LoadError());
        designer.show();
        QCoreApplication::processEvents();
        // The text as drawn must be wider than the screen, otherwise the checks below would prove
        // nothing.
        EXPECT_GT(status->fontMetrics().horizontalAdvance(status->text()), 1366);
        // Neither the minimum nor the preferred width may follow the status text.
        EXPECT_LE(designer.minimumSizeHint().width(), 1366);
        EXPECT_LE(designer.minimumSize().width(), 1366);
        EXPECT_LE(designer.sizeHint().width(), 1366);
        // No answer avoids a box should the designer ask on destruction.
        designer.AskSaveChanges = [] { return QMessageBox::No; };
    }
}

TEST(TfrmReportDesigner, MovesAMemoWithTheMouseEditsItsTextAndSaves)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    TReportDesignView* view = designer.View();
    // Example: a zoom of 1.5 at 96 dpi gives 1.5 pixels per unit.
    const double px = view->Zoom() * view->logicalDpiX() / 96.0; // screen pixels per template unit

    // Drag the memo 10 mm right and 2 mm down; the grid (1 mm) keeps it on whole millimetres.
    const QPointF from = ViewCenter(designer, "Memo4");
    // Moves of 10 mm and 2.2 mm, converted through px into screen pixels.
    Drag(view, from, from + QPointF(10 * ReportUnitsPerMm * px, 2.2 * ReportUnitsPerMm * px));
    TReportElement* memo = designer.Document().Template().Root().FindByName("Memo4");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 10.0, 1e-3);
    // The memo started 2 units (0.53 mm) down; plus 2.2 mm is 2.73 mm, which snaps to 3 mm.
    EXPECT_NEAR(memo->Number("Top", 0) / ReportUnitsPerMm, 3.0, 1e-3); // 2 units (0.53 mm) + 2.2 mm, snapped
    ASSERT_EQ(designer.Document().Selection().size(), 1u);

    auto* text = designer.findChild<QPlainTextEdit*>("edtText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "Konec seznamu");
    // Typing is simulated by setting the editor's text directly; the designer takes it into the
    // memo.
    text->setPlainText(QString::fromUtf8("Celkem řádků\nkonec"));
    // An asterisk at the end of the title marks unsaved changes; saving removes it.
    EXPECT_TRUE(designer.windowTitle().endsWith("*"));
    ASSERT_TRUE(designer.Save());
    EXPECT_FALSE(designer.windowTitle().endsWith("*"));

    TReportTemplate back;
    QString error;
    // Read with a plain template loader, independent of the designer.
    ASSERT_TRUE(back.LoadFromFile(QString::fromStdString(f.Path), error));
    const TReportElement* saved = back.Root().FindByName("Memo4");
    // The line break typed as \n is stored as \r\n.
    EXPECT_EQ(saved->Attribute("Text"), QString::fromUtf8("Celkem řádků\r\nkonec"));
    EXPECT_NEAR(saved->Number("Left", 0) / ReportUnitsPerMm, 10.0, 1e-3);
    // What the designer does not edit is written back as it was: the script, the data-set list.
    EXPECT_EQ(back.Root().Attribute("ScriptLanguage"), "PascalScript");
    EXPECT_TRUE(back.Root().Attribute("ScriptText.Text").contains("Memo1OnBeforePrint"));
    EXPECT_NE(back.Root().FindChild("Datasets"), nullptr);
    EXPECT_EQ(back.Root().FindByName("Memo1")->Attribute("OnBeforePrint"), "Memo1OnBeforePrint");
}

TEST(TfrmReportDesigner, ResizesWithHandlesAndKeysAndUndoesThem)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    TReportDesignView* view = designer.View();
    const double px = view->Zoom() * view->logicalDpiX() / 96.0;
    TReportElement* memo = designer.Document().Template().Root().FindByName("Memo5");
    // A click at the centre selects Memo5 so its handles appear.
    Mouse(view, QEvent::MouseButtonPress, ViewCenter(designer, "Memo5"), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, ViewCenter(designer, "Memo5"), Qt::NoButton);
    const QRectF r = designer.Document().ObjectRect(memo);
    // Dragging the bottom-right corner handle by 5 mm downward in screen pixels.
    Drag(view, view->ToView(r.bottomRight()),
         view->ToView(r.bottomRight()) + QPointF(0, 5 * ReportUnitsPerMm * px));
    memo = designer.Document().Template().Root().FindByName("Memo5");
    // The bottom edge (Top 5 + Height 20 units, 6.6 mm) goes 5 mm down and snaps to 12 mm.
    EXPECT_NEAR((memo->Number("Top", 0) + memo->Number("Height", 0)) / ReportUnitsPerMm, 12.0, 0.01);

    // Each arrow press moves the memo by one grid step: from Left 0 to 2 mm after two.
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Right);
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);
    // With Shift the arrow resizes instead of moving.
    Key(view, Qt::Key_Down, Qt::ShiftModifier);

    // Arrow presses in a row make one step; the resize by Shift+arrow is a step of its own.
    designer.findChild<QAction*>("actUndo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);
    // The second undo takes back both arrow presses at once.
    designer.findChild<QAction*>("actUndo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0), 0.0, 1e-3);
    designer.findChild<QAction*>("actRedo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);

    // Delete acts on the selected memo.
    Key(view, Qt::Key_Delete);
    EXPECT_EQ(designer.Document().Template().Root().FindByName("Memo5"), nullptr);
    designer.AskSaveChanges = [] { return QMessageBox::No; };
}

TEST(TfrmReportDesigner, ListsLinkedFieldsAndTurnsADroppedFieldIntoAMemo)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    // The tree lists each linked data set with its fields, in the order the fixture gave them.
    auto* tree = designer.findChild<QTreeWidget*>("treFields");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Report");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->child(2)->text(0), "KrizekAno");

    designer.show();
    TReportDesignView* view = designer.View();
    TReportElement* master = designer.Document().Template().Root().FindByName("MasterData1");
    // A spot of the master band 400 units right and 2 down from its corner.
    const QPointF at = view->ToView(designer.Document().BandRect(master).topLeft() + QPointF(400, 2));
    QMimeData data;
    // The payload is the link name and the field name, separated by a line break.
    data.setData(TReportDesignView::FieldMimeType, "Report\nKrizekAno");
    // The enter event must be accepted first, or the view would not be asked to take the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(designer.Document().Selection().size(), 1u);
    const TReportElement* memo = designer.Document().Selection().front();
    // The new memo's text is the field expression in square brackets, and it belongs to the band
    // under the drop point.
    EXPECT_EQ(memo->Attribute("Text"), "[Report.\"KrizekAno\"]");
    EXPECT_EQ(memo->Parent(), master);

    // Preparing with the template the designer changed shows the dropped memo prints the row's
    // value for the field.
    f.Report.PrepareReport();
    bool found = false;
    for (const auto& item : f.Report.PreparedReport().Pages[0].Items)
        found |= item.Text == "X" && item.Def->Name == memo->Attribute("Name");
    EXPECT_TRUE(found);
    designer.AskSaveChanges = [] { return QMessageBox::No; };
}

TEST(TfrmReportDesigner, CreatesAMissingTemplateWithOneA4PageOnSave)
{
    TTempFolder folder;
    TfrxReport report;
    // Loading fails, yet the report can still be opened in the designer.
    EXPECT_FALSE(report.LoadFromFile(folder.File("Novy.fr3")));
    {
        TfrmReportDesigner designer(report);
        // Adding a memo makes the document modified, so Save writes the file.
        designer.findChild<QAction*>("actAddMemo")->trigger();
        ASSERT_TRUE(designer.Save());
    }
    TfrxReport back;
    ASSERT_TRUE(back.LoadFromFile(folder.File("Novy.fr3"))) << back.LoadError();
    ASSERT_EQ(back.Template().Pages().size(), 1u);
    // A new file gets a single A4 page, 297 mm high, plus a report title band and the memo added.
    EXPECT_EQ(back.Template().Pages()[0]->Attribute("PaperHeight"), "297");
    EXPECT_NE(back.Template().Root().FindByName("Memo1"), nullptr);
    EXPECT_NE(back.Template().Root().FindByName("ReportTitle1"), nullptr);
}

TEST(TfrmReportDesigner, AsksBeforeClosingWithUnsavedChanges)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, false, false}, {QMessageBox::No, true, false}, {QMessageBox::Yes, true, true}};
    for (const auto& c : cases) {
        // Each answer runs on a fresh fixture, so a file saved in one case cannot affect the next.
        SCOPED_TRACE(c.answer);
        TDesignerFixture f;
        const std::string before = ReadFile(f.Path);
        TfrmReportDesigner designer(f.Report);
        int asked = 0;
        designer.AskSaveChanges = [&] {
            ++asked;
            return c.answer;
        };
        designer.show();
        // Unchanged: closes without asking.
        designer.reject(); // unchanged: closes without asking
        EXPECT_EQ(asked, 0);
        designer.show();
        // Deleting the footer band is what marks the document as modified.
        designer.Document().SelectBand(designer.Document().Template().Root().FindByName("Footer1"));
        designer.findChild<QAction*>("actDelete")->trigger();
        designer.reject();
        EXPECT_EQ(asked, 1);
        // Cancel keeps the designer open; No and Yes close it.
        EXPECT_EQ(designer.isVisible(), !c.closes);
        // The file changes only when the answer was Yes.
        EXPECT_EQ(ReadFile(f.Path) != before, c.saved);
        // Lets the designer go at the end of the case without a box.
        designer.AskSaveChanges = [] { return QMessageBox::No; };
        designer.hide();
    }
}

TEST(TfrmReportDesigner, PreviewsWithTheLiveLinkedDataAndOpensFromTheReport)
{
    TDesignerFixture f;
    QStringList seen;
    // Runs inside the modal loop that DesignReport starts, while the designer is open.
    QTimer::singleShot(0, [&] {
        auto* designer = qobject_cast<TfrmReportDesigner*>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        // The change is made without saving, so the preview must take it from the open template.
        designer->Document().SetAttribute(designer->Document().Template().Root().FindByName("Memo4"), "Text",
                                          "Změněno", "");
        // This timer fires inside the preview's modal loop, records which window is on top and
        // closes it.
        QTimer::singleShot(0, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            seen << (preview ? preview->objectName() : QString());
            if (preview)
                preview->close();
        });
        // Returns only after the preview above has been closed.
        designer->Preview();
        designer->AskSaveChanges = [] { return QMessageBox::No; };
        // Closing the designer lets DesignReport return.
        designer->close();
    });
    f.Report.DesignReport();
    // Exactly one modal window opened from Preview, and it was the preview.
    EXPECT_EQ(seen, QStringList{"frmReportPreview"});
    bool changed = false;
    // The report's prepared pages show the unsaved text, so the preview was prepared into the same
    // report.
    for (const auto& page : f.Report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            changed |= item.Text == QString::fromUtf8("Změněno");
    EXPECT_TRUE(changed);
}

TEST(TfrmReportDesigner, SaysAsItOpensThatATemplateInAFolderTheClerkCannotWriteCannotBeSavedThere)
{
    TDesignerFixture f;
    // The program folder of a system-wide install: the clerk reads it but may not write it.
    ASSERT_EQ(::chmod(f.Folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(f.Path.c_str(), 0644), 0);
    for (const bool zapisovatelna : {true, false}) {
        SCOPED_TRACE(zapisovatelna ? "a folder the clerk may write" : "a folder the clerk may not write");
        std::optional<TOtherUser> urednik;
        if (!zapisovatelna) {
            urednik.emplace();
            // Not root: the folder's mode stops us.
            if (!urednik->Active()) { // not root: the folder's mode stops us
                // Takes the write permission away from the folder, so the running user cannot
                // create files there.
                ASSERT_EQ(::chmod(f.Folder.Path().c_str(), 0555), 0);
            }
        }
        QStringList oznameni;
        {
            TfrmReportDesigner designer(f.Report);
            designer.ShowNotice = [&](const QString& text) { oznameni << text; };
            designer.show();
            // Several rounds of events let any notice queued on showing be delivered.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            designer.hide();
            // Once, however often it is shown.
            designer.show();
            QCoreApplication::processEvents();
            // The status line shows the same text as SaveProblem.
            EXPECT_EQ(Child<QLabel>(designer, "labStatus")->text(), designer.SaveProblem());
            designer.AskSaveChanges = [] { return QMessageBox::No; };
        }
        // User and folder mode are restored before the checks below, so an assertion that returns
        // early still leaves the temporary folder removable.
        urednik.reset();
        ::chmod(f.Folder.Path().c_str(), 0755);
        if (zapisovatelna) {
            EXPECT_TRUE(oznameni.isEmpty()) << oznameni.join("\n").toStdString();
            continue;
        }
        // Exactly one notice, however often the designer was shown.
        ASSERT_EQ(oznameni.size(), 1);
        const std::string text = oznameni[0].toStdString();
        // rfind at position 0 tests that the text starts with this sentence; the folder path is
        // given without its last character.
        EXPECT_EQ(text.rfind("Šablonu " + f.Path + " nelze uložit: do složky " +
                                 f.Folder.Path().substr(0, f.Folder.Path().size() - 1) +
                                 " nemůžete zapisovat.",
                             0),
                  0u)
            << text;
        // A clerk cannot install for herself from a system-wide install: the administrator can.
        EXPECT_NE(text.find("požádejte správce počítače"), std::string::npos) << text;
        // The notice must not mention cmake.
        EXPECT_EQ(text.find("cmake"), std::string::npos) << text;
    }
}

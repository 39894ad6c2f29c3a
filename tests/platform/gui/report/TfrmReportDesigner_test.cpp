#include "platform/gui/report/TfrmReportDesigner.h"

#include "platform/gui/report/TReportDesignView.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QCoreApplication::sendEvent(w, &event);
}

// Presses at from, moves in steps to to, releases there.
void Drag(TReportDesignView* view, QPointF from, QPointF to)
{
    Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        Mouse(view, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &event);
}

QPointF ViewCenter(TfrmReportDesigner& designer, const char* name)
{
    TReportElement* e = designer.Document().Template().Root().FindByName(name);
    return designer.View()->ToView(designer.Document().ObjectRect(e).center());
}

struct TDesignerFixture
{
    TTempFolder Folder;
    std::string Path = Folder.File("Seznam.fr3");
    TfrxReport Report;

    TDesignerFixture()
    {
        WriteFile(Path, ReadFile(TestData("report/title-header-master-footer-summary.fr3")));
        Report.LoadFromFile(Path);
        Report.AddDataSet(
            "Report", std::make_shared<TMemoryReportSource>(
                          std::vector<std::string>{"Jmeno", "Castka", "KrizekAno"},
                          std::vector<std::vector<Variant>>{{Variant("Adam"), Variant(1.0), Variant("X")}}));
    }
};

} // namespace

TEST(TfrmReportDesigner, MovesAMemoWithTheMouseEditsItsTextAndSaves)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    TReportDesignView* view = designer.View();
    const double px = view->Zoom() * view->logicalDpiX() / 96.0; // screen pixels per template unit

    // Drag the memo 10 mm right and 2 mm down; the grid (1 mm) keeps it on whole millimetres.
    const QPointF from = ViewCenter(designer, "Memo4");
    Drag(view, from, from + QPointF(10 * ReportUnitsPerMm * px, 2.2 * ReportUnitsPerMm * px));
    TReportElement* memo = designer.Document().Template().Root().FindByName("Memo4");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 10.0, 1e-3);
    EXPECT_NEAR(memo->Number("Top", 0) / ReportUnitsPerMm, 3.0, 1e-3); // 2 units (0.53 mm) + 2.2 mm, snapped
    ASSERT_EQ(designer.Document().Selection().size(), 1u);

    auto* text = designer.findChild<QPlainTextEdit*>("edtText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "Konec seznamu");
    text->setPlainText(QString::fromUtf8("Celkem řádků\nkonec"));
    EXPECT_TRUE(designer.windowTitle().endsWith("*"));
    ASSERT_TRUE(designer.Save());
    EXPECT_FALSE(designer.windowTitle().endsWith("*"));

    TReportTemplate back;
    QString error;
    ASSERT_TRUE(back.LoadFromFile(QString::fromStdString(f.Path), error));
    const TReportElement* saved = back.Root().FindByName("Memo4");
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
    Mouse(view, QEvent::MouseButtonPress, ViewCenter(designer, "Memo5"), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, ViewCenter(designer, "Memo5"), Qt::NoButton);
    const QRectF r = designer.Document().ObjectRect(memo);
    Drag(view, view->ToView(r.bottomRight()),
         view->ToView(r.bottomRight()) + QPointF(0, 5 * ReportUnitsPerMm * px));
    memo = designer.Document().Template().Root().FindByName("Memo5");
    // The bottom edge (Top 5 + Height 20 units, 6.6 mm) goes 5 mm down and snaps to 12 mm.
    EXPECT_NEAR((memo->Number("Top", 0) + memo->Number("Height", 0)) / ReportUnitsPerMm, 12.0, 0.01);

    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Right);
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);
    Key(view, Qt::Key_Down, Qt::ShiftModifier);

    // Arrow presses in a row make one step; the resize by Shift+arrow is a step of its own.
    designer.findChild<QAction*>("actUndo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);
    designer.findChild<QAction*>("actUndo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0), 0.0, 1e-3);
    designer.findChild<QAction*>("actRedo")->trigger();
    memo = designer.Document().Template().Root().FindByName("Memo5");
    EXPECT_NEAR(memo->Number("Left", 0) / ReportUnitsPerMm, 2.0, 1e-3);

    Key(view, Qt::Key_Delete);
    EXPECT_EQ(designer.Document().Template().Root().FindByName("Memo5"), nullptr);
    designer.AskSaveChanges = [] { return QMessageBox::No; };
}

TEST(TfrmReportDesigner, ListsLinkedFieldsAndTurnsADroppedFieldIntoAMemo)
{
    TDesignerFixture f;
    TfrmReportDesigner designer(f.Report);
    auto* tree = designer.findChild<QTreeWidget*>("treFields");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Report");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->child(2)->text(0), "KrizekAno");

    designer.show();
    TReportDesignView* view = designer.View();
    TReportElement* master = designer.Document().Template().Root().FindByName("MasterData1");
    const QPointF at = view->ToView(designer.Document().BandRect(master).topLeft() + QPointF(400, 2));
    QMimeData data;
    data.setData(TReportDesignView::FieldMimeType, "Report\nKrizekAno");
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(designer.Document().Selection().size(), 1u);
    const TReportElement* memo = designer.Document().Selection().front();
    EXPECT_EQ(memo->Attribute("Text"), "[Report.\"KrizekAno\"]");
    EXPECT_EQ(memo->Parent(), master);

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
    EXPECT_FALSE(report.LoadFromFile(folder.File("Novy.fr3")));
    {
        TfrmReportDesigner designer(report);
        designer.findChild<QAction*>("actAddMemo")->trigger();
        ASSERT_TRUE(designer.Save());
    }
    TfrxReport back;
    ASSERT_TRUE(back.LoadFromFile(folder.File("Novy.fr3"))) << back.LoadError();
    ASSERT_EQ(back.Template().Pages().size(), 1u);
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
        designer.reject(); // unchanged: closes without asking
        EXPECT_EQ(asked, 0);
        designer.show();
        designer.Document().SelectBand(designer.Document().Template().Root().FindByName("Footer1"));
        designer.findChild<QAction*>("actDelete")->trigger();
        designer.reject();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(designer.isVisible(), !c.closes);
        EXPECT_EQ(ReadFile(f.Path) != before, c.saved);
        designer.AskSaveChanges = [] { return QMessageBox::No; };
        designer.hide();
    }
}

TEST(TfrmReportDesigner, PreviewsWithTheLiveLinkedDataAndOpensFromTheReport)
{
    TDesignerFixture f;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* designer = qobject_cast<TfrmReportDesigner*>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        designer->Document().SetAttribute(designer->Document().Template().Root().FindByName("Memo4"), "Text",
                                          "Změněno", "");
        QTimer::singleShot(0, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            seen << (preview ? preview->objectName() : QString());
            if (preview)
                preview->close();
        });
        designer->Preview();
        designer->AskSaveChanges = [] { return QMessageBox::No; };
        designer->close();
    });
    f.Report.DesignReport();
    EXPECT_EQ(seen, QStringList{"frmReportPreview"});
    bool changed = false;
    for (const auto& page : f.Report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            changed |= item.Text == QString::fromUtf8("Změněno");
    EXPECT_TRUE(changed);
}

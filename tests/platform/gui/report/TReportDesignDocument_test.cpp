/*
 * Tests the designer's editable view of a report template. TReportDesignDocument works on the
 * template it is given, not a copy: it stacks the page's bands top to bottom under caption strips,
 * maps points to bands and objects, and routes edits through itself so they can be undone, redone
 * and compared with the last save. The tests make changes through the document, then read the
 * template directly or serialise it with SaveToBytes to check the result. Moves snap to a
 * millimetre grid, and each new band is placed by its kind. ReadPageDef, the engine's own page
 * reading, is checked to see the bands in the same order.
 */
#include "platform/gui/report/TReportDesignDocument.h"

#include "platform/gui/report/TReportDefinition.h"
#include "support/TestFiles.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Loads the template from the test data directory. A failed load is flagged by the expectation,
// but the template is still returned, so the calling test goes on and reports its own mismatches.
TReportTemplate Fixture()
{
    TReportTemplate t;
    QString error;
    EXPECT_TRUE(t.LoadFromFile(
        QString::fromStdString(TestData("report/title-header-master-footer-summary.fr3")), error));
    return t;
}

// Collects each laid-out band's element name, which is its kind such as TfrxMasterData, in the
// order Bands() stacks them.
std::vector<QString> BandOrder(const TReportDesignDocument& doc)
{
    std::vector<QString> names;
    for (const auto& box : doc.Bands())
        names.push_back(box.Band->Name());
    return names;
}

} // namespace

TEST(TReportDesignDocument, StacksBandsUnderTheirCaptionsAndFindsObjects)
{
    TReportTemplate t = Fixture();
    TReportDesignDocument doc(t);
    const auto bands = doc.Bands();
    // Seven bands are stacked for this fixture.
    ASSERT_EQ(bands.size(), 7u);
    EXPECT_EQ(bands[0].Band->Attribute("Name"), "ReportTitle1");
    // The first band's top lies 10 mm plus one caption height down, because each band is drawn
    // below its caption strip.
    EXPECT_NEAR(bands[0].Rect.top(), 10 * ReportUnitsPerMm + TReportDesignDocument::CaptionHeight, 1e-6);
    // The next caption starts exactly where the previous band ends, so captions and bands tile
    // with no gap.
    EXPECT_NEAR(bands[1].Caption.top(), bands[0].Rect.bottom(), 1e-6);
    TReportElement* memo = t.Root().FindByName("MemoJmeno");
    const QRectF r = doc.ObjectRect(memo);
    // ObjectRect gives the memo's rectangle in document units, starting 20 mm from the left edge.
    EXPECT_NEAR(r.left(), 20 * ReportUnitsPerMm, 1e-3);
    // Hit testing at the memo's centre returns the memo itself, and the band under that point is
    // the master band.
    EXPECT_EQ(doc.ObjectAt(r.center()), memo);
    EXPECT_EQ(doc.BandAt(r.center())->Attribute("Name"), "MasterData1");
    // A point near the origin lies on no object.
    EXPECT_EQ(doc.ObjectAt(QPointF(1, 1)), nullptr);
}

TEST(TReportDesignDocument, UndoesAndRedoesEditsAndTracksTheSavedState)
{
    TReportTemplate t = Fixture();
    TReportDesignDocument doc(t);
    // The template's bytes before any edit, used to check that undoing everything restores it
    // exactly.
    const QByteArray original = t.SaveToBytes();
    TReportElement* memo = t.Root().FindByName("Memo4");
    doc.Select(memo);
    doc.BeginChange();
    doc.MoveSelection(10 * ReportUnitsPerMm, 0);
    // The move is one undo step and this text edit starts another; the next edit joins this one,
    // so the text edits undo together and separately from the move.
    doc.SetAttribute(t.Root().FindByName("Memo4"), "Text", "a", "text");
    doc.SetAttribute(t.Root().FindByName("Memo4"), "Text", "ab", "text"); // joins the step before
    EXPECT_TRUE(doc.Modified());
    const QByteArray edited = t.SaveToBytes();

    // The first Undo reverts both joined text edits at once and leaves the move in place, which is
    // why Left still reads 10 mm.
    doc.Undo();
    EXPECT_EQ(t.Root().FindByName("Memo4")->Attribute("Text"), "Konec seznamu");
    EXPECT_NEAR(t.Root().FindByName("Memo4")->Number("Left", 0), 10 * ReportUnitsPerMm, 1e-3);
    ASSERT_EQ(doc.Selection().size(), 1u); // the selection follows the restored tree
    // The memo is looked up again rather than reusing the memo pointer taken before the edits.
    EXPECT_EQ(doc.Selection().front(), t.Root().FindByName("Memo4"));
    doc.Undo();
    // Once both steps are undone, the bytes match the original, and the document is neither
    // modified nor undoable.
    EXPECT_EQ(t.SaveToBytes(), original);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    // Two Redo calls replay the move and then the joined text step, giving the edited bytes again.
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(t.SaveToBytes(), edited);
    // MarkSaved makes the current state the clean one without touching the template.
    doc.MarkSaved();
    EXPECT_FALSE(doc.Modified());
    doc.SetAttribute(t.Root().FindByName("Memo4"), "Text", "abc", "text");
    EXPECT_TRUE(doc.Modified()); // a save ends the joined step
}

// The shipped templates are laid out by the pixel, off the millimetre grid: a move along one axis snaps that
// axis only and leaves the object on its row (or in its column).
TEST(TReportDesignDocument, SnapsOnlyTheAxisThatMoves)
{
    struct Case
    {
        const char* what;
        double dx, dy;
        bool drag;        // placed from the start of a drag, else nudged by the keys
        double left, top; // in grid steps (millimetres) where snapped, else the units as they were
    };
    // One grid step is one millimetre in report units.
    const double step = ReportUnitsPerMm;
    // Both start values are off the grid, so a snapped axis shows up as different from an
    // unsnapped one.
    const double left0 = 10.3, top0 = 5.7; // units, off the grid
    // The expected values are computed the same way as the snap, for example nudge right gives
    // round(10.3 / step + 1) * step for Left, while Top stays at exactly 5.7.
    const Case cases[] = {
        {"nudge right", step, 0, false, std::round(left0 / step + 1) * step, top0},
        {"nudge down", 0, step, false, left0, std::round(top0 / step + 1) * step},
        {"drag sideways", 3 * step, 0, true, std::round(left0 / step + 3) * step, top0},
        {"drag both ways", 3 * step, -step, true, std::round(left0 / step + 3) * step,
         std::round(top0 / step - 1) * step},
        {"drag back to the start", 0, 0, true, left0, top0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TReportTemplate t = Fixture();
        TReportDesignDocument doc(t);
        TReportElement* memo = t.Root().FindByName("Memo4");
        memo->SetNumber("Left", left0);
        memo->SetNumber("Top", top0);
        doc.Select(memo);
        // Each case builds a fresh template and opens an undo step before moving.
        doc.BeginChange();
        if (c.drag) {
            const std::vector<QRectF> starts{QRectF(left0, top0, 10, 10)};
            doc.PlaceSelection(starts, 5 * step, 2 * step); // the drag passes elsewhere first
            // PlaceSelection measures its offset from the starting rectangles, not from the
            // previous call, so this call replaces the earlier 5-by-2-step placement. A zero
            // offset leaves the memo at its unsnapped start.
            doc.PlaceSelection(starts, c.dx, c.dy);
        } else {
            // MoveSelection shifts by the given amount from where the object is now.
            doc.MoveSelection(c.dx, c.dy);
        }
        EXPECT_NEAR(memo->Number("Left", 0), c.left, 1e-3);
        EXPECT_NEAR(memo->Number("Top", 0), c.top, 1e-3);
    }
}

TEST(TReportDesignDocument, AddsBandsInTheirPlaceAndRemovesThem)
{
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    TReportDesignDocument doc(t);
    // Bands are added out of order to show that AddBand places each one by its kind, not by call
    // order. The second argument gives a data band its data set.
    doc.AddBand("TfrxMasterData", "Report");
    doc.AddBand("TfrxPageFooter");
    doc.AddBand("TfrxReportTitle");
    doc.AddBand("TfrxFooter");
    doc.AddBand("TfrxHeader");
    doc.AddBand("TfrxPageHeader");
    // AddBand returns the new band element, which is kept here to remove it later.
    TReportElement* summary = doc.AddBand("TfrxReportSummary");
    EXPECT_EQ(BandOrder(doc),
              (std::vector<QString>{"TfrxReportTitle", "TfrxPageHeader", "TfrxHeader", "TfrxMasterData",
                                    "TfrxFooter", "TfrxReportSummary", "TfrxPageFooter"}));
    // The new master band is named MasterData1 and carries the data set passed to AddBand.
    EXPECT_EQ(t.Root().FindByName("MasterData1")->Attribute("DataSetName"), "Report");
    // The engine orders bands by Top just as the designer stacks them.
    const TPageDef def = ReadPageDef(*t.Pages()[0]);
    for (size_t i = 0; i < def.Bands.size(); ++i)
        EXPECT_EQ(def.Bands[i].ElementName, BandOrder(doc)[i]);
    // RemoveBand and the DeleteSelection below each take away one band; the two Undo calls
    // afterwards bring both back, giving seven again.
    doc.RemoveBand(summary);
    EXPECT_EQ(doc.Bands().size(), 6u);
    // SelectBand selects the band itself, so DeleteSelection removes the whole header band.
    doc.SelectBand(t.Root().FindByName("Header1"));
    doc.DeleteSelection();
    EXPECT_EQ(t.Root().FindByName("Header1"), nullptr);
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.Bands().size(), 7u);
}

TEST(TReportDesignDocument, AddsGroupDetailChildAndColumnBandsAroundTheirMaster)
{
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    TReportDesignDocument doc(t);
    // The master is added first, and each later band is placed relative to it. Group headers and
    // footers come in two pairs, the second pair nesting inside the first.
    TReportElement* master = doc.AddBand("TfrxMasterData", "Zam");
    for (const char* kind : {"TfrxFooter", "TfrxGroupHeader", "TfrxGroupFooter", "TfrxHeader",
                             "TfrxGroupHeader", "TfrxGroupFooter", "TfrxDetailData", "TfrxSubdetailData",
                             "TfrxPageFooter", "TfrxColumnFooter", "TfrxColumnHeader", "TfrxPageHeader"})
        doc.AddBand(kind);
    // With the master selected, the first child band attaches to it, as the master's Child
    // attribute checked below shows.
    doc.SelectBand(master);
    doc.AddBand("TfrxChild");
    doc.AddBand("TfrxChild"); // the child's own child, after it
    // The second group is the inner one: its header and footer lie nearest to the data.
    const std::vector<QString> names = {"PageHeader1",  "ColumnHeader1",  "Header1",      "GroupHeader1",
                                        "GroupHeader2", "MasterData1",    "Child1",       "Child2",
                                        "DetailData1",  "SubdetailData1", "GroupFooter2", "GroupFooter1",
                                        "Footer1",      "ColumnFooter1",  "PageFooter1"};
    // Order is compared by the Name attribute, for example MasterData1, rather than by element
    // kind.
    std::vector<QString> order;
    for (const auto& box : doc.Bands())
        order.push_back(box.Band->Attribute("Name"));
    EXPECT_EQ(order, names);
    EXPECT_EQ(master->Attribute("Child"), "Child1");
    EXPECT_EQ(t.Root().FindByName("Child1")->Attribute("Child"), "Child2");
    // New group headers get a Condition attribute and new detail bands a DataSetName attribute,
    // even though AddBand was given no value for them.
    EXPECT_TRUE(t.Root().FindByName("GroupHeader1")->HasAttribute("Condition"));
    EXPECT_TRUE(t.Root().FindByName("DetailData1")->HasAttribute("DataSetName"));
    // The engine reads the bands in the order the designer stacks them.
    const TPageDef def = ReadPageDef(*t.Pages()[0]);
    ASSERT_EQ(def.Bands.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(def.Bands[i].Name, names[i]);

    // A removed child is no longer named by its parent.
    doc.RemoveBand(t.Root().FindByName("Child2"));
    EXPECT_FALSE(t.Root().FindByName("Child1")->HasAttribute("Child"));
}

TEST(TReportDesignDocument, CaptionsBandsInCzechWithTheirNames)
{
    struct Case
    {
        const char* element;
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* caption;
    };
    // A caption is the band kind in Czech with its Name in parentheses, then ": " and the group
    // Condition, the DataSetName or the DataSet when present. The detail case shows DataSetName
    // chosen over DataSet.
    const Case cases[] = {
        {"TfrxReportTitle", {{"Name", "ReportTitle1"}}, "Titulek reportu (ReportTitle1)"},
        {"TfrxGroupHeader",
         {{"Name", "GroupHeader1"}, {"Condition", "Zam.\"Stredisko\""}},
         "Záhlaví skupiny (GroupHeader1): Zam.\"Stredisko\""},
        {"TfrxDetailData",
         {{"Name", "DetailData1"}, {"DataSet", "frxDBMzdy"}, {"DataSetName", "Mzdy"}},
         "Detailní data (DetailData1): Mzdy"},
        {"TfrxMasterData",
         {{"Name", "MasterData1"}, {"DataSet", "frxDBZam"}},
         "Hlavní data (MasterData1): frxDBZam"},
        {"TfrxColumnFooter", {{"Name", "ColumnFooter1"}}, "Zápatí sloupců (ColumnFooter1)"},
        {"TfrxOverlay", {{"Name", "Overlay1"}}, "Překryv (Overlay1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // BandCaption is static and needs only a free-standing element, with no template or
        // document.
        TReportElement band(c.element);
        for (const auto& [name, value] : c.attributes)
            band.SetAttribute(name, value);
        EXPECT_EQ(TReportDesignDocument::BandCaption(band), QString::fromUtf8(c.caption));
    }
}

TEST(TReportDesignDocument, DropsAFieldAsAMemoOnTheBandUnderIt)
{
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    TReportDesignDocument doc(t);
    // With no band at all the field gets a master band of its own.
    TReportElement* memo = doc.AddFieldMemo("Report", "Jmeno", QPointF(200, 200));
    ASSERT_NE(memo, nullptr);
    // The memo's text is the field reference in bracket form, with the field name quoted.
    EXPECT_EQ(memo->Attribute("Text"), "[Report.\"Jmeno\"]");
    EXPECT_EQ(doc.BandOf(memo)->Name(), "TfrxMasterData");
    EXPECT_EQ(doc.BandOf(memo)->Attribute("DataSetName"), "Report");

    const QRectF band = doc.BandRect(doc.BandOf(memo));
    // Dropping 100.4 units to the right of the band's corner gives a Left of the snapped offset,
    // on the same band and under a new name.
    TReportElement* second = doc.AddFieldMemo("Report", "Rodne cislo", band.topLeft() + QPointF(100.4, 2));
    EXPECT_EQ(second->Attribute("Text"), "[Report.\"Rodne cislo\"]");
    EXPECT_NEAR(second->Number("Left", 0), doc.Snap(100.4), 1e-3);
    EXPECT_EQ(doc.BandOf(second), doc.BandOf(memo));
    EXPECT_NE(second->Attribute("Name"), memo->Attribute("Name"));
}

TEST(TReportDesignDocument, GivesATemplateWithoutPagesOneA4Page)
{
    TReportTemplate t;
    // Building the document on a template with no pages adds one 210 mm wide page, and that
    // addition does not count as a modification.
    TReportDesignDocument doc(t);
    ASSERT_EQ(t.Pages().size(), 1u);
    EXPECT_EQ(t.Pages()[0]->Attribute("PaperWidth"), "210");
    EXPECT_FALSE(doc.Modified());
}

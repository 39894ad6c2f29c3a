/*
 * Keeps the design-mode model of a report template page: it stacks the page's bands under caption
 * strips, finds objects and bands at points, holds the selection, applies edits and records undo
 * snapshots. Bands() is the layout everything else rests on: it orders bands by their "Top"
 * attribute and recomputes every rectangle from the printable top. Edits that change the template
 * start with BeginChange, which copies the whole template before the change, and end with Changed,
 * which calls OnChanged. The selection holds raw element pointers, so Undo and Redo store element
 * names and look the elements up again after the template is replaced.
 */
#include "platform/gui/report/TReportDesignDocument.h"

#include "platform/gui/report/TReportDefinition.h"

#include <algorithm>
#include <cmath>

namespace {

// Deepest undo history kept; when BeginChange pushes past this count, the oldest snapshot is
// dropped first.
constexpr size_t UndoDepth = 200;

// Null-safe test of a band's element name, so callers can pass FSelectedBand or a missing master
// without checking first.
bool Is(const TReportElement* band, const char* elementName)
{
    return band && band->Name() == QLatin1String(elementName);
}

// Data bands are the kinds that AddBand gives a DataSetName and a RowCount, and the lower default
// height.
bool IsDataBand(const QString& elementName)
{
    return elementName == "TfrxMasterData" || elementName == "TfrxDetailData" ||
           elementName == "TfrxSubdetailData";
}

// Where a band kind stands on the page; bands of the data (headers, groups, data, footers, children)
// share one rank and are placed by AddBand around their master band.
int Rank(const QString& elementName)
{
    static const std::pair<const char*, int> ranks[] = {
        {"TfrxReportTitle", 0},   {"TfrxPageHeader", 1}, {"TfrxColumnHeader", 2}, {"TfrxColumnFooter", 4},
        {"TfrxReportSummary", 5}, {"TfrxPageFooter", 6}, {"TfrxOverlay", 7},
    };
    for (const auto& [element, rank] : ranks)
        if (elementName == QLatin1String(element))
            return rank;
    // Every kind not listed, data bands included, gets rank 3; InsertPosition places a band after
    // the last band whose rank is not higher. Example: with a title, a page header, master data
    // and a page footer, a column footer (rank 4) goes at index 3, just before the page footer.
    return 3;
}

// Base for a unique object or band name: "TfrxMemoView" gives "Memo", "TfrxMasterData" gives
// "MasterData", and a name without the prefix or suffix is kept as it is.
QString Prefix(const QString& elementName)
{
    QString prefix = elementName;
    if (prefix.startsWith("Tfrx"))
        prefix = prefix.mid(4);
    if (prefix.endsWith("View"))
        prefix.chop(4);
    return prefix;
}

// Titles for object kinds and the page; KindTitle searches these only after the band kinds.
const TReportDesignDocument::TKindTitle ObjectKinds[] = {
    {"TfrxMemoView", "Text"},      {"TfrxSysMemoView", "Systémový text"}, {"TfrxLineView", "Čára"},
    {"TfrxShapeView", "Obdélník"}, {"TfrxPictureView", "Obrázek"},        {"TfrxOverlay", "Překryv"},
    {"TfrxReportPage", "Stránka"},
};

} // namespace

// The first page of a fresh template is copied into the edited template's root, so Page() and the
// layout code always have a page to work on.
TReportDesignDocument::TReportDesignDocument(TReportTemplate& report) : FTemplate(report)
{
    if (FTemplate.Pages().empty()) {
        const TReportTemplate blank = TReportTemplate::NewWithA4Page();
        FTemplate.Root().InsertChild(std::make_unique<TReportElement>(*blank.Pages().front()));
    }
}

const std::vector<TReportDesignDocument::TKindTitle>& TReportDesignDocument::BandKinds()
{
    // The order here is the menu order only; placement on the page comes from Rank and
    // InsertPosition.
    static const std::vector<TKindTitle> kinds = {
        {"TfrxReportTitle", "Titulek reportu"},
        {"TfrxPageHeader", "Záhlaví stránky"},
        {"TfrxColumnHeader", "Záhlaví sloupců"},
        {"TfrxHeader", "Záhlaví dat"},
        {"TfrxGroupHeader", "Záhlaví skupiny"},
        {"TfrxMasterData", "Hlavní data"},
        {"TfrxDetailData", "Detailní data"},
        {"TfrxSubdetailData", "Vnořená detailní data"},
        {"TfrxChild", "Podřízený pás"},
        {"TfrxGroupFooter", "Zápatí skupiny"},
        {"TfrxFooter", "Zápatí dat"},
        {"TfrxColumnFooter", "Zápatí sloupců"},
        {"TfrxReportSummary", "Souhrn reportu"},
        {"TfrxPageFooter", "Zápatí stránky"},
    };
    return kinds;
}

QString TReportDesignDocument::KindTitle(const QString& elementName)
{
    // Band kinds are searched before object kinds, and an unknown element name is returned
    // unchanged, so nothing is ever shown empty.
    for (const auto& kind : BandKinds())
        if (elementName == QLatin1String(kind.Element))
            return QString::fromUtf8(kind.Title);
    for (const auto& kind : ObjectKinds)
        if (elementName == QLatin1String(kind.Element))
            return QString::fromUtf8(kind.Title);
    return elementName;
}

QString TReportDesignDocument::BandCaption(const TReportElement& band)
{
    QString text = KindTitle(band.Name());
    if (!band.Attribute("Name").isEmpty())
        text += " (" + band.Attribute("Name") + ")";
    // "DataSetName" is preferred, and "DataSet" is the fallback. Example: a band named MasterData1
    // linked to Customers shows its kind title, then " (MasterData1): Customers".
    const QString link = band.Attribute("DataSetName", band.Attribute("DataSet"));
    if (!link.isEmpty())
        text += QStringLiteral(": ") + link;
    if (!band.Attribute("Condition").isEmpty())
        text += QStringLiteral(": ") + band.Attribute("Condition");
    return text;
}

int TReportDesignDocument::PageCount() const
{
    return static_cast<int>(FTemplate.Pages().size());
}

void TReportDesignDocument::SetPageIndex(int index)
{
    // With no pages the upper bound becomes 0, so the index stays 0 and never goes negative; the
    // selection is cleared because it points into the previous page.
    FPageIndex = std::clamp(index, 0, std::max(0, PageCount() - 1));
    ClearSelection();
}

TReportElement* TReportDesignDocument::Page() const
{
    const auto pages = FTemplate.Pages();
    // The index is clamped again here because an undo can leave fewer pages than FPageIndex
    // expects.
    return pages.empty() ? nullptr : pages[static_cast<size_t>(std::min<int>(FPageIndex, pages.size() - 1))];
}

QRectF TReportDesignDocument::Printable() const
{
    const TReportElement* page = Page();
    if (!page)
        return {};
    // A page without paper or margin attributes uses these defaults: 210 by 297 with 10 on every
    // side, all in millimetres, which PrintableUnits turns into template units.
    TPageDef def;
    def.PaperWidth = page->Number("PaperWidth", 210);
    def.PaperHeight = page->Number("PaperHeight", 297);
    def.LeftMargin = page->Number("LeftMargin", 10);
    def.RightMargin = page->Number("RightMargin", 10);
    def.TopMargin = page->Number("TopMargin", 10);
    def.BottomMargin = page->Number("BottomMargin", 10);
    return def.PrintableUnits();
}

QSizeF TReportDesignDocument::CanvasSize() const
{
    const TReportElement* page = Page();
    if (!page)
        return {};
    const QRectF printable = Printable();
    double height = page->Number("PaperHeight", 297) * ReportUnitsPerMm;
    const auto bands = Bands();
    if (!bands.empty())
        height = std::max(height, bands.back().Rect.bottom() + (height - printable.bottom()));
    return QSizeF(page->Number("PaperWidth", 210) * ReportUnitsPerMm, height);
}

std::vector<TReportDesignDocument::TBandBox> TReportDesignDocument::Bands() const
{
    std::vector<TBandBox> boxes;
    TReportElement* page = Page();
    if (!page)
        return boxes;
    for (const auto& child : page->Children())
        if (IsBandElement(child->Name()))
            boxes.push_back({child.get(), {}, {}});
    // A stable sort keeps page order for bands with equal Top, so a band added with the same Top
    // as another still has a fixed place.
    std::stable_sort(boxes.begin(), boxes.end(), [](const TBandBox& a, const TBandBox& b) {
        return a.Band->Number("Top", 0) < b.Band->Number("Top", 0);
    });
    const QRectF printable = Printable();
    double y = printable.top();
    // Bands are stacked with no gaps, and the stored Top only decides their order. Example: with
    // printable top 40, a band of height 30 gets caption 40–56 and rect 56–86, and the next
    // caption starts at 86.
    for (auto& box : boxes) {
        // A band width of zero or less means the full printable width.
        const double width =
            box.Band->Number("Width", 0) > 0 ? box.Band->Number("Width", 0) : printable.width();
        const double left = printable.left() + box.Band->Number("Left", 0);
        box.Caption = QRectF(left, y, width, CaptionHeight);
        box.Rect = QRectF(left, y + CaptionHeight, width, std::max(0.0, box.Band->Number("Height", 0)));
        y = box.Rect.bottom();
    }
    return boxes;
}

TReportElement* TReportDesignDocument::BandOf(const TReportElement* element) const
{
    // Walks up the parents, so a band returns itself and an object returns its enclosing band; an
    // element outside any band gives nullptr.
    for (const TReportElement* e = element; e; e = e->Parent())
        if (IsBandElement(e->Name()))
            return const_cast<TReportElement*>(e);
    return nullptr;
}

QRectF TReportDesignDocument::BandRect(const TReportElement* band) const
{
    for (const auto& box : Bands())
        if (box.Band == band)
            return box.Rect;
    return {};
}

QRectF TReportDesignDocument::ObjectRect(const TReportElement* object) const
{
    // Object coordinates are offsets from the band rectangle's corner, not from the page.
    const QRectF band = BandRect(BandOf(object));
    return QRectF(band.left() + object->Number("Left", 0), band.top() + object->Number("Top", 0),
                  object->Number("Width", 0), object->Number("Height", 0));
}

TReportElement* TReportDesignDocument::ObjectAt(QPointF point) const
{
    const auto bands = Bands();
    // Bands and children are searched from last to first, so the object drawn last, which is on
    // top, wins a click where objects overlap.
    for (auto box = bands.rbegin(); box != bands.rend(); ++box) {
        const auto& children = box->Band->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const TReportElement* e = child->get();
            const QRectF r(box->Rect.left() + e->Number("Left", 0), box->Rect.top() + e->Number("Top", 0),
                           e->Number("Width", 0), e->Number("Height", 0));
            // Lines have no area: they are caught a little around.
            if (r.normalized().adjusted(-2, -2, 2, 2).contains(point))
                return child->get();
        }
    }
    return nullptr;
}

std::vector<TReportElement*> TReportDesignDocument::ObjectsIn(const QRectF& rect) const
{
    std::vector<TReportElement*> found;
    const QRectF area = rect.normalized();
    for (const auto& box : Bands())
        for (const auto& child : box.Band->Children()) {
            // A line has no area: its box is widened a little, as for a click.
            const QRectF r = ObjectRect(child.get()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
            // Band elements are skipped, so a rubber band only ever selects objects; the 0.5-unit
            // widening lets a zero-height line be caught.
            if (!IsBandElement(child->Name()) && area.intersects(r))
                found.push_back(child.get());
        }
    return found;
}

TReportElement* TReportDesignDocument::BandAt(QPointF point) const
{
    // Band rectangles and captions never overlap in the stacked layout, so at most one band
    // matches any point.
    for (const auto& box : Bands())
        if (box.Rect.contains(point) || box.Caption.contains(point))
            return box.Band;
    return nullptr;
}

bool TReportDesignDocument::IsSelected(const TReportElement* object) const
{
    return std::find(FSelection.begin(), FSelection.end(), object) != FSelection.end();
}

void TReportDesignDocument::Select(TReportElement* object, bool toggle)
{
    // Without toggle the selection is replaced. With toggle a selected object is removed and an
    // unselected one is appended, so an object never appears twice.
    if (!toggle)
        FSelection.clear();
    if (object) {
        const auto it = std::find(FSelection.begin(), FSelection.end(), object);
        if (it != FSelection.end() && toggle)
            FSelection.erase(it);
        else if (it == FSelection.end())
            FSelection.push_back(object);
    }
    // The selected band follows the last object in the selection, or is cleared when the selection
    // becomes empty.
    FSelectedBand = FSelection.empty() ? nullptr : BandOf(FSelection.back());
    Changed();
}

void TReportDesignDocument::SelectBand(TReportElement* band)
{
    FSelection.clear();
    FSelectedBand = band;
    Changed();
}

void TReportDesignDocument::ClearSelection()
{
    FSelection.clear();
    FSelectedBand = nullptr;
    Changed();
}

void TReportDesignDocument::SelectIn(const QRectF& rect, bool add)
{
    if (!add)
        FSelection.clear();
    // The IsSelected test keeps objects already selected from being added twice when add is set.
    for (TReportElement* object : ObjectsIn(rect))
        if (!IsSelected(object))
            FSelection.push_back(object);
    FSelectedBand = FSelection.empty() ? nullptr : BandOf(FSelection.back());
    Changed();
}

void TReportDesignDocument::BeginChange(const QString& mergeKey)
{
    // A repeated non-empty key joins the open step: for example, a run of arrow-key nudges with
    // "keys-move" gives one undo snapshot. An empty key always starts a new step.
    if (!mergeKey.isEmpty() && mergeKey == FLastMergeKey)
        return;
    // The snapshot holds the template as it was before the edit, with its state id, so Undo can
    // restore both the content and the Modified flag.
    FUndo.push_back({FTemplate, FState});
    if (FUndo.size() > UndoDepth)
        FUndo.erase(FUndo.begin());
    // Any new edit discards the redo history.
    FRedo.clear();
    // Each step gets a new id from a counter that only grows, so Modified() sees a change even
    // when an edit reaches a state it had earlier.
    FState = FNextState++;
    FLastMergeKey = mergeKey;
}

double TReportDesignDocument::Snap(double value) const
{
    if (!SnapToGrid || GridStep <= 0)
        return value;
    // Rounds to the nearest grid line. Example: with step 4, 9.9 gives round(2.475) = 2, so the
    // result is 8. Turning snapping off, or a step of zero or less, returns the value unchanged.
    return std::round(value / GridStep) * GridStep;
}

void TReportDesignDocument::SetObjectRect(TReportElement* object, const QRectF& rect)
{
    object->SetNumber("Left", rect.left());
    object->SetNumber("Top", rect.top());
    object->SetNumber("Width", rect.width());
    object->SetNumber("Height", rect.height());
    Changed();
}

void TReportDesignDocument::MoveSelection(double dx, double dy)
{
    for (TReportElement* object : FSelection)
        MoveObject(object, QPointF(object->Number("Left", 0), object->Number("Top", 0)), dx, dy);
    Changed();
}

void TReportDesignDocument::PlaceSelection(const std::vector<QRectF>& starts, double dx, double dy)
{
    // starts is matched to the selection by index, so it must be in the selection's order, and
    // only the shorter of the two lengths is used.
    for (size_t i = 0; i < FSelection.size() && i < starts.size(); ++i)
        MoveObject(FSelection[i], starts[i].topLeft(), dx, dy);
    Changed();
}

void TReportDesignDocument::MoveObject(TReportElement* object, QPointF from, double dx, double dy)
{
    // Only the axis that moves snaps: a sideways nudge keeps an object laid out by the pixel on its row.
    object->SetNumber("Left", dx != 0 ? Snap(from.x() + dx) : from.x());
    object->SetNumber("Top", dy != 0 ? Snap(from.y() + dy) : from.y());
}

void TReportDesignDocument::ResizeSelection(double dw, double dh)
{
    for (TReportElement* object : FSelection) {
        // Size is clamped at zero, so shrinking never gives a negative width or height.
        object->SetNumber("Width", std::max(0.0, object->Number("Width", 0) + dw));
        object->SetNumber("Height", std::max(0.0, object->Number("Height", 0) + dh));
    }
    Changed();
}

void TReportDesignDocument::MoveSelectionToBand(TReportElement* band)
{
    if (!band || !IsBandElement(band->Name()))
        return;
    const QRectF target = BandRect(band);
    bool moved = false;
    for (TReportElement* object : FSelection) {
        // The band is looked up from the parent because BandOf on a nested band element would
        // return the element itself.
        TReportElement* from = BandOf(object->Parent());
        if (!from || from == band)
            continue;
        // The object stays where it stands on the page, now measured from the top of its new band.
        const QRectF r = ObjectRect(object);
        // The page rectangle is read before the move, while the object still measures from its old
        // band; the new offsets are then taken from the target band's rectangle.
        band->InsertChild(object->Parent()->TakeChild(object));
        object->SetNumber("Left", Snap(r.left() - target.left()));
        // A negative offset is clamped to the band's top. Example: an object at page y 300 dropped
        // on a band whose rect starts at 350 gets Top 0.
        object->SetNumber("Top", Snap(std::max(0.0, r.top() - target.top())));
        moved = true;
    }
    // Nothing is reported when every selected object was already in the band or outside any band.
    if (moved) {
        FSelectedBand = band;
        Changed();
    }
}

void TReportDesignDocument::SetBandHeight(TReportElement* band, double height)
{
    band->SetNumber("Height", std::max(0.0, height));
    // Bands are renumbered so that each stored Top again matches its stacked position after the
    // height changes.
    RenumberBands();
    Changed();
}

void TReportDesignDocument::SetAttribute(TReportElement* element, const QString& name, const QString& value,
                                         const QString& mergeKey)
{
    // Setting an attribute to its current value makes no undo step and sends no notification. An
    // absent attribute is always set, even to an empty value.
    if (element->HasAttribute(name) && element->Attribute(name) == value)
        return;
    BeginChange(mergeKey);
    element->SetAttribute(name, value);
    Changed();
}

TReportElement* TReportDesignDocument::AddObject(const QString& elementName, TReportElement* band,
                                                 QPointF inBand)
{
    if (!band)
        return nullptr;
    BeginChange();
    auto object = std::make_unique<TReportElement>(elementName);
    object->SetAttribute("Name", FTemplate.UniqueName(Prefix(elementName)));
    // Default size in template units: width 94.49, height 18.9; a line has height 0, and shapes
    // and pictures are 56.69 high.
    const double width = 37.7953 * 2.5;
    double height = 18.89765;
    if (elementName == "TfrxLineView")
        height = 0;
    else if (elementName == "TfrxShapeView" || elementName == "TfrxPictureView")
        height = 37.7953 * 1.5;
    // Negative points are clamped to the band's corner before snapping, so a new object never
    // starts above or left of its band.
    object->SetNumber("Left", Snap(std::max(0.0, inBand.x())));
    object->SetNumber("Top", Snap(std::max(0.0, inBand.y())));
    object->SetNumber("Width", width);
    object->SetNumber("Height", height);
    if (elementName == "TfrxMemoView") {
        object->SetAttribute("Font.Color", "0");
        object->SetAttribute("Font.Height", "-13");
        object->SetAttribute("Font.Name", "Arial");
        object->SetAttribute("Font.Style", "0");
        object->SetAttribute("Frame.Typ", "0");
        object->SetAttribute("Text", "");
    } else if (elementName == "TfrxShapeView") {
        object->SetAttribute("Shape", "skRectangle");
    } else if (elementName == "TfrxPictureView") {
        object->SetAttribute("KeepAspectRatio", "True");
        object->SetAttribute("Stretched", "True");
    }
    TReportElement* added = band->InsertChild(std::move(object));
    // The new object becomes the only selection, and its band becomes the selected band.
    FSelection = {added};
    FSelectedBand = band;
    Changed();
    return added;
}

TReportElement* TReportDesignDocument::AddFieldMemo(const QString& link, const QString& field, QPointF point)
{
    TReportElement* band = BandAt(point);
    if (!band) {
        // When the point is on no band, the band whose top or bottom edge is nearest in height is
        // chosen; horizontal distance is ignored.
        double best = 1e300;
        for (const auto& box : Bands()) {
            const double distance =
                std::min(std::fabs(point.y() - box.Rect.top()), std::fabs(point.y() - box.Rect.bottom()));
            if (distance < best) {
                best = distance;
                band = box.Band;
            }
        }
    }
    if (!band) {
        // A page with no bands gets a master data band linked to the dragged field's link, and the
        // memo goes to that band's corner.
        band = AddBand("TfrxMasterData", link);
        point = BandRect(band).topLeft();
    }
    const QRectF rect = BandRect(band);
    TReportElement* memo = AddObject("TfrxMemoView", band,
                                     QPointF(point.x() - rect.left(), std::max(0.0, point.y() - rect.top())));
    memo->SetNumber("Width", 37.7953 * 3);
    // Example: link Customers and field Name give the text [Customers."Name"].
    memo->SetAttribute("Text", "[" + link + ".\"" + field + "\"]");
    // A data band takes the link only when it has none yet, so an existing binding is never
    // overwritten.
    if (IsDataBand(band->Name()) && band->Attribute("DataSetName").isEmpty())
        band->SetAttribute("DataSetName", link);
    Changed();
    return memo;
}

std::vector<TReportElement*> TReportDesignDocument::BandsOfKind(const QString& elementName) const
{
    std::vector<TReportElement*> bands;
    for (const auto& box : Bands())
        if (box.Band->Name() == elementName)
            bands.push_back(box.Band);
    return bands;
}

size_t TReportDesignDocument::InsertPosition(const QString& elementName,
                                             const std::vector<TBandBox>& bands) const
{
    const size_t n = bands.size();
    auto index = [&](const TReportElement* band) {
        // Returns n for a band not in the list, and callers treat n as "not found".
        for (size_t i = 0; i < n; ++i)
            if (bands[i].Band == band)
                return i;
        return n;
    };
    auto byRank = [&] {
        size_t pos = 0;
        for (size_t i = 0; i < n; ++i)
            if (Rank(bands[i].Band->Name()) <= Rank(elementName))
                pos = i + 1;
        return pos;
    };

    if (elementName == "TfrxChild") {
        // After its parent's chain of children: the selected band, else the last one.
        TReportElement* parent = FSelectedBand ? FSelectedBand : (n ? bands.back().Band : nullptr);
        // The Child chain is followed to its end, so a new child goes after the last one already
        // linked. The guard of n steps stops a chain that loops, and a name that is missing or on
        // no band of the list ends the walk.
        for (size_t guard = 0; parent && guard < n && !parent->Attribute("Child").isEmpty(); ++guard) {
            TReportElement* child = Page()->FindByName(parent->Attribute("Child"));
            if (!child || index(child) == n)
                break;
            parent = child;
        }
        return parent ? index(parent) + 1 : byRank();
    }

    // The selected band is used when it is master data; otherwise the last master data on the page
    // is used.
    const TReportElement* master = Is(FSelectedBand, "TfrxMasterData") ? FSelectedBand : nullptr;
    for (size_t i = n; i-- > 0 && !master;)
        if (Is(bands[i].Band, "TfrxMasterData"))
            master = bands[i].Band;
    const bool aroundMaster = elementName == "TfrxHeader" || elementName == "TfrxFooter" ||
                              elementName == "TfrxGroupHeader" || elementName == "TfrxGroupFooter" ||
                              elementName == "TfrxDetailData" || elementName == "TfrxSubdetailData";
    if (!master || !aroundMaster)
        return byRank();

    const size_t m = index(master);
    if (elementName == "TfrxGroupHeader")
        return m; // the innermost group, right above the data
    if (elementName == "TfrxHeader") {
        size_t pos = m;
        // Goes up past group headers and children. Example: with page header, group header, child
        // and master at 0 to 3, a new header goes at index 1, above the groups.
        while (pos > 0 &&
               (Is(bands[pos - 1].Band, "TfrxGroupHeader") || Is(bands[pos - 1].Band, "TfrxChild")))
            --pos;
        return pos;
    }
    // The master's block: its children, then its detail bands with their own headers, footers and children.
    size_t end = m + 1;
    bool inDetail = false;
    // The block runs over children, detail bands, headers directly before a detail, and footers
    // after a detail. Example: with master, child, header, detail, footer and page footer at 0 to
    // 5, the end is 5.
    while (end < n) {
        const TReportElement* band = bands[end].Band;
        const bool detailNext = end + 1 < n && (Is(bands[end + 1].Band, "TfrxDetailData") ||
                                                Is(bands[end + 1].Band, "TfrxSubdetailData"));
        if (Is(band, "TfrxDetailData") || Is(band, "TfrxSubdetailData"))
            inDetail = true;
        else if (!Is(band, "TfrxChild") && !(Is(band, "TfrxHeader") && detailNext) &&
                 !(Is(band, "TfrxFooter") && inDetail))
            break;
        ++end;
    }
    // A data footer also goes past existing group footers and their children, so it ends up
    // outside the groups.
    if (elementName == "TfrxFooter")
        while (end < n && (Is(bands[end].Band, "TfrxGroupFooter") || Is(bands[end].Band, "TfrxChild")))
            ++end;
    return end; // detail bands and the innermost group footer right after the block
}

TReportElement* TReportDesignDocument::AddBand(const QString& elementName, const QString& dataSetName)
{
    TReportElement* page = Page();
    if (!page)
        return nullptr;
    BeginChange();
    RenumberBands(); // bands lie at least a caption apart, so that a half-unit step places the new one
    const auto bands = Bands();
    const size_t pos = InsertPosition(elementName, bands);
    double top = -1;
    // Renumbering has left consecutive Tops at least a caption height apart, so Top minus 0.5
    // sorts the new band just before band pos. Example: Tops 16 and 72 with pos 1 give 71.5. Past
    // the end, the last Top plus 0.5 is used, and an empty page uses -1.
    if (pos < bands.size())
        top = bands[pos].Band->Number("Top", 0) - 0.5;
    else if (!bands.empty())
        top = bands.back().Band->Number("Top", 0) + 0.5;
    // A child band is linked from the band just before its place, which is the end of the parent's
    // chain found by InsertPosition.
    TReportElement* parent = elementName == "TfrxChild" && pos > 0 ? bands[pos - 1].Band : nullptr;

    auto band = std::make_unique<TReportElement>(elementName);
    band->SetAttribute("Name", FTemplate.UniqueName(Prefix(elementName)));
    band->SetNumber("Height", IsDataBand(elementName) ? 18.89765 : 37.7953);
    band->SetNumber("Left", 0);
    band->SetNumber("Top", top);
    band->SetNumber("Width", Printable().width());
    if (elementName == "TfrxGroupHeader")
        band->SetAttribute("Condition", "");
    if (IsDataBand(elementName)) {
        band->SetAttribute("DataSetName", dataSetName);
        band->SetAttribute("RowCount", "0");
    }
    TReportElement* added = page->InsertChild(std::move(band));
    // An existing Child link is only replaced when it names no band on the page, so a chain is
    // never cut in two.
    if (parent && (parent->Attribute("Child").isEmpty() || !page->FindByName(parent->Attribute("Child"))))
        parent->SetAttribute("Child", added->Attribute("Name"));
    // Renumbering here turns the half-unit Top into regular stacked values for the next insertion.
    RenumberBands();
    FSelection.clear();
    FSelectedBand = added;
    Changed();
    return added;
}

void TReportDesignDocument::RemoveBand(TReportElement* band)
{
    if (!band || !band->Parent())
        return;
    BeginChange();
    // Selected objects inside the removed band are dropped from the selection so that no pointer
    // to them is left behind.
    std::erase_if(FSelection, [&](TReportElement* e) { return BandOf(e) == band; });
    if (FSelectedBand == band)
        FSelectedBand = nullptr;
    // A parent band no longer names a child that is gone.
    const QString name = band->Attribute("Name");
    // Every band whose Child names the removed band loses that attribute; an unnamed band can
    // match nothing, so nothing is cleared for it.
    for (const auto& box : Bands())
        if (!name.isEmpty() && box.Band->Attribute("Child") == name)
            box.Band->RemoveAttribute("Child");
    band->Parent()->TakeChild(band);
    RenumberBands();
    Changed();
}

void TReportDesignDocument::DeleteSelection()
{
    if (FSelection.empty()) {
        // With no objects selected, Delete removes the selected band, and RemoveBand does nothing
        // when there is none.
        RemoveBand(FSelectedBand);
        return;
    }
    BeginChange();
    for (TReportElement* object : FSelection)
        if (object->Parent())
            object->Parent()->TakeChild(object);
    FSelection.clear();
    Changed();
}

void TReportDesignDocument::Undo()
{
    // The current state is pushed onto redo before the undo snapshot is applied and popped; Redo
    // mirrors this between the two stacks.
    if (!FUndo.empty())
        Restore(FUndo.back(), FRedo), FUndo.pop_back();
}

void TReportDesignDocument::Redo()
{
    if (!FRedo.empty())
        Restore(FRedo.back(), FUndo), FRedo.pop_back();
}

void TReportDesignDocument::Restore(TSnapshot& from, std::vector<TSnapshot>& pushTo)
{
    // Selection and band are remembered by Name because the stored pointers are not carried over
    // when the template is replaced; after the restore they are looked up again on the current
    // page, and unnamed or missing elements are dropped.
    QStringList selected;
    for (const TReportElement* e : FSelection)
        selected << e->Attribute("Name");
    const QString band = FSelectedBand ? FSelectedBand->Attribute("Name") : QString();
    pushTo.push_back({FTemplate, FState});
    FTemplate = from.Template;
    FState = from.State;
    // The merge key is cleared so that the next edit after an undo or redo opens its own step.
    FLastMergeKey.clear();
    // The restored template can have fewer pages, so the page index is clamped to the last one.
    FPageIndex = std::clamp(FPageIndex, 0, std::max(0, PageCount() - 1));
    FSelection.clear();
    FSelectedBand = nullptr;
    if (TReportElement* page = Page()) {
        for (const QString& name : selected)
            if (TReportElement* e = name.isEmpty() ? nullptr : page->FindByName(name))
                FSelection.push_back(e);
        if (!band.isEmpty())
            FSelectedBand = page->FindByName(band);
    }
    Changed();
}

void TReportDesignDocument::RenumberBands()
{
    const double top = Printable().top();
    // Each Top becomes its rect's offset from the printable top. Example: a first band gets 16,
    // and the next one, after a band of height 40, gets 72.
    for (const auto& box : Bands())
        box.Band->SetNumber("Top", box.Caption.top() - top + CaptionHeight);
}

void TReportDesignDocument::Changed() const
{
    // OnChanged is optional; with no handler set, changes are simply not reported.
    if (OnChanged)
        OnChanged();
}

#include "platform/gui/report/TReportPreparer.h"

#include "platform/gui/report/TReportRenderer.h"
#include "platform/gui/report/TReportTemplate.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

// Stands for the page count in texts until the last page is known.
const QChar TotalPagesMark(0xE000);
constexpr double Epsilon = 0.001;
constexpr int MaxChildDepth = 16;

// A data band with the bands printed around its rows and the data bands nested under it.
struct TDataNode
{
    const TBandDef* Data = nullptr;
    const TBandDef* Header = nullptr;
    const TBandDef* Footer = nullptr;
    std::vector<const TBandDef*> Groups;       // outermost first
    std::vector<const TBandDef*> GroupFooters; // by group; null where a group has none
    std::vector<TDataNode*> Details;
};

struct TLaidObject
{
    const TObjectDef* Def = nullptr;  // layout and stretching
    const TObjectDef* Look = nullptr; // drawing: Def or the highlight that holds
    QRectF Rect;                      // relative to the band
    QString Text;
    bool Checked = false;
    std::shared_ptr<const QImage> Image;
};

bool IsColumnBand(TBandKind kind)
{
    switch (kind) {
    case TBandKind::Header:
    case TBandKind::MasterData:
    case TBandKind::DetailData:
    case TBandKind::SubdetailData:
    case TBandKind::Footer:
    case TBandKind::GroupHeader:
    case TBandKind::GroupFooter:
    case TBandKind::Child:
        return true;
    default:
        return false;
    }
}

// Zero as HideZeros sees it: a number, or a text that reads as one.
bool IsZeroValue(const Variant& value, const TFormatSettings& settings)
{
    if (value.IsNull() || value.Holds<bool>())
        return false;
    if (value.Holds<std::string>()) {
        double d = 0;
        const std::string text = value.AsString(settings);
        return (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma())) &&
               d == 0;
    }
    try {
        return value.AsFloat() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

struct TAggregate
{
    const TExprNode* Node = nullptr;
    QString Written;        // the memo's text of it, for warnings
    bool PerPage = false;   // shown in the page footer
    bool Forward = false;   // shown above its rows (a group header, a header, the title): the total of
                            // the rows that follow, known from the first pass
    std::int64_t Shown = 0; // times its band has been placed
    bool AnyDouble = false, AnyCurrency = false;
    Currency Sum;     // whole numbers and amounts, exactly
    double Float = 0; // binary floating values
    std::int64_t Count = 0, Values = 0;
    std::optional<Variant> Min, Max;

    void Reset()
    {
        AnyDouble = AnyCurrency = false;
        Sum = Currency();
        Float = 0;
        Count = Values = 0;
        Min.reset();
        Max.reset();
    }
};

// Puts every linked data set back on its row when preparation ends, however it ends.
class TPositionGuard
{
public:
    explicit TPositionGuard(const std::vector<TReportLink>& links)
    {
        for (const auto& link : links)
            if (link.Source)
                FSaved.emplace_back(link.Source, link.Source->GetBookmark());
    }
    ~TPositionGuard()
    {
        for (auto& [source, bookmark] : FSaved)
            source->GotoBookmark(bookmark);
    }
    TPositionGuard(const TPositionGuard&) = delete;
    TPositionGuard& operator=(const TPositionGuard&) = delete;

private:
    std::vector<std::pair<IReportDataSource*, TReportBookmark>> FSaved;
};

// A hostile template's expression may be thousands of characters long: the note shows its start.
QString WarningOf(const QString& written)
{
    constexpr qsizetype Shown = 80;
    const QString text = written.size() > Shown ? written.left(Shown) + QChar(0x2026) : written;
    return QStringLiteral("Výraz nelze vyhodnotit: %1").arg(text);
}

class TPreparer : public IReportExpressionContext
{
public:
    using TForwardValues = std::unordered_map<const TExprNode*, std::vector<Variant>>;

    TPreparer(const std::vector<TReportLink>& links, TDateTime now, const TFormatSettings& settings,
              int totalPages, const TForwardValues* forward)
        : FLinks(links), FNow(now), FSettings(settings), FTotalPages(totalPages), FForward(forward)
    {
    }

    bool NeedsTotalPages() const { return FNeedsTotalPages; }
    bool NeedsForwardTotals() const { return FNeedsForward; }
    /// Each total shown above its rows, as it stood when those rows ended, in the order of showing.
    const TForwardValues& ForwardTotals() const { return FRecorded; }

    void PreparePage(const TPageDef& page)
    {
        FPage = &page;
        FPrintable = page.PrintableUnits();
        FTitle = FHeader = FFooter = FSummary = FColumnHeader = FColumnFooter = nullptr;
        FBandsByName.clear();
        FNodes.clear();
        FReprint.clear();
        FKeep.reset();
        for (const auto& band : page.Bands)
            if (!band.Name.isEmpty())
                FBandsByName.insert(band.Name.toLower(), &band);
        const std::vector<TDataNode*> roots = BuildTree(page);
        RegisterAggregates(page, roots);
        NoteUnprinted(page);
        FColumnWidth =
            page.ColumnWidth > 0 ? page.ColumnWidth * ReportUnitsPerMm : FPrintable.width() / page.Columns;
        FInColumns = false;

        FFirstPageOfSection = true;
        StartPage(0);
        if (FTitle && !page.TitleBeforeHeader)
            ShowBand(*FTitle);
        for (TDataNode* root : roots)
            RunNode(*root);
        if (FSummary)
            ShowBand(*FSummary);
        EndPage(true);
        for (auto& [node, a] : FAggregates)
            if (a.Forward && a.Shown > 0)
                FRecorded[node].push_back(ValueOf(a));
    }

    TPreparedReport Finish()
    {
        const QString total = QString::number(FResult.Pages.size());
        for (auto& page : FResult.Pages)
            for (auto& item : page.Items)
                if (item.Text.contains(TotalPagesMark))
                    item.Text.replace(TotalPagesMark, total);
        return std::move(FResult);
    }

    void RewindLinks()
    {
        for (const auto& link : FLinks)
            if (link.Source)
                link.Source->First();
    }

    // ---- IReportExpressionContext ------------------------------------------------------------------

    std::optional<Variant> FieldValue(const TExprNode& field) override
    {
        // Links and field positions do not change while the report is prepared: looked up once per place.
        auto bound = FFields.find(&field);
        if (bound == FFields.end()) {
            IReportDataSource* source = FindLink(field.Link);
            bound = FFields
                        .emplace(&field,
                                 std::make_pair(source, source ? FieldIndex(source, field.FieldName) : -1))
                        .first;
        }
        const auto [source, index] = bound->second;
        if (!source) {
            Warn(QStringLiteral("Výraz %1 odkazuje na propojení „%2“, které v reportu není")
                     .arg(FWritten, field.Link));
            FExplained = true;
            return std::nullopt;
        }
        if (index < 0) {
            Warn(QStringLiteral("Propojení „%1“ nemá pole „%2“").arg(field.Link, field.FieldName));
            FExplained = true;
            return std::nullopt;
        }
        if (source->Eof() && source->GetBookmark().RecNo == 0)
            return Variant(); // an empty data set shows its fields empty
        Variant value = source->FieldValue(index);
        if (value.Holds<double>() && source->IsCurrencyField(index))
            value = Variant(Currency::FromDouble(value.AsFloat()));
        return value;
    }

    std::optional<Variant> VariableValue(const QString& name) override
    {
        if (name == "Page#")
            return Variant(static_cast<std::int64_t>(FResult.Pages.size()));
        if (name == "TotalPages#") {
            if (FTotalPages > 0)
                return Variant(static_cast<std::int64_t>(FTotalPages));
            FNeedsTotalPages = true;
            return Variant(std::int64_t(0));
        }
        if (name == "Line#")
            return Variant(static_cast<std::int64_t>(FLine));
        if (name == "Date")
            return Variant::FromDate(std::floor(FNow));
        if (name == "Time")
            return Variant::FromDate(FNow - std::floor(FNow));
        if (name == "Now")
            return Variant::FromDate(FNow);
        if (name == "Value")
            return FMemoValue;
        if (FPage)
            for (const auto& v : FPage->Variables)
                if (v.Name.compare(name, Qt::CaseInsensitive) == 0) {
                    // A variable that reads itself, directly or not, fails rather than recurring for ever.
                    if (!v.Expr || FVariableDepth >= 16)
                        return std::nullopt;
                    ++FVariableDepth;
                    const auto value = EvaluateReportExpression(*v.Expr, *this, FSettings);
                    --FVariableDepth;
                    return value;
                }
        return std::nullopt;
    }

    std::optional<Variant> AggregateValue(const TExprNode& node) override
    {
        const auto found = FAggregates.find(&node);
        if (found == FAggregates.end())
            return std::nullopt;
        const TAggregate& a = found->second;
        if (a.Forward) {
            // A header printed again on a new page shows the total of the group it began.
            const std::int64_t showing = FReprinting && a.Shown > 0 ? a.Shown - 1 : a.Shown;
            if (FForward) {
                const auto known = FForward->find(&node);
                if (known != FForward->end() && showing < static_cast<std::int64_t>(known->second.size()))
                    return known->second[static_cast<size_t>(showing)];
            }
            FNeedsForward = true;
        }
        return ValueOf(a);
    }

private:
    Variant ValueOf(const TAggregate& a) const
    {
        const TExprNode& node = *a.Node;
        if (node.Name == "COUNT")
            return Variant(a.Count);
        if (node.Name == "MIN" || node.Name == "MAX") {
            const auto& v = node.Name == "MIN" ? a.Min : a.Max;
            return v ? *v : Variant();
        }
        Variant sum = a.AnyDouble     ? Variant(a.Sum.ToDouble() + a.Float)
                      : a.AnyCurrency ? Variant(a.Sum)
                                      : Variant(a.Sum.Trunc());
        if (node.Name == "SUM")
            return sum;
        if (a.Values == 0)
            return Variant(std::int64_t(0));
        if (a.AnyDouble || !a.AnyCurrency)
            return Variant(sum.AsFloat() / static_cast<double>(a.Values));
        return Variant(a.Sum / Currency::FromInt(a.Values));
    }

    // Each kind of object or band the engine leaves out, and the script, is named once in the notes.
    void NoteUnprinted(const TPageDef& page)
    {
        auto note = [this](const QString& kind, const QString& text) {
            if (!FNotedKinds.contains(kind)) {
                FNotedKinds.insert(kind);
                Warn(text);
            }
        };
        for (const auto& u : page.Unprinted)
            note(u.Kind, QStringLiteral("Pás %1 (%2) se netiskne").arg(u.Element->Attribute("Name"), u.Kind));
        for (const auto& band : page.Bands)
            for (const auto& u : band.Unprinted)
                note(u.Kind,
                     QStringLiteral("Objekt %1 (%2) se netiskne").arg(u.Element->Attribute("Name"), u.Kind));
        if (page.HasScript)
            note(QStringLiteral("script"), QStringLiteral("Skript a události šablony se nespouštějí"));
    }

    // Whether a condition holds; a condition that cannot be evaluated is named in the notes and does not.
    bool Holds(const TExprPtr& expr, const QString& written)
    {
        if (!expr) {
            Warn(WarningOf(written));
            return false;
        }
        FWritten = written;
        FExplained = false;
        const auto value = EvaluateReportExpression(*expr, *this, FSettings);
        if (!value) {
            if (!FExplained)
                Warn(WarningOf(written));
            return false;
        }
        if (value->Holds<bool>())
            return value->AsBoolean();
        if (value->Holds<std::string>()) {
            const QString text = QString::fromStdString(value->AsString(FSettings)).trimmed();
            return text.compare("True", Qt::CaseInsensitive) == 0 || text == "1";
        }
        return !value->IsNull() && !IsZeroValue(*value, FSettings);
    }

    bool Passes(const TBandDef& data) { return data.Filter.isEmpty() || Holds(data.FilterExpr, data.Filter); }

    // ---- Structure -------------------------------------------------------------------------------

    std::vector<TDataNode*> BuildTree(const TPageDef& page)
    {
        std::vector<TDataNode*> roots;
        const TBandDef* pendingHeader = nullptr;
        std::vector<const TBandDef*> pendingGroups;
        TDataNode* lastAtLevel[4] = {};
        for (const auto& band : page.Bands) {
            switch (band.Kind) {
            case TBandKind::ReportTitle:
                FTitle = FTitle ? FTitle : &band;
                break;
            case TBandKind::PageHeader:
                FHeader = FHeader ? FHeader : &band;
                break;
            case TBandKind::PageFooter:
                FFooter = FFooter ? FFooter : &band;
                break;
            case TBandKind::ReportSummary:
                FSummary = FSummary ? FSummary : &band;
                break;
            case TBandKind::ColumnHeader:
                FColumnHeader = FColumnHeader ? FColumnHeader : &band;
                break;
            case TBandKind::ColumnFooter:
                FColumnFooter = FColumnFooter ? FColumnFooter : &band;
                break;
            case TBandKind::Header:
                pendingHeader = &band;
                break;
            case TBandKind::GroupHeader:
                pendingGroups.push_back(&band);
                break;
            case TBandKind::MasterData:
            case TBandKind::DetailData:
            case TBandKind::SubdetailData: {
                const int level = DataLevelOf(band.Kind);
                auto node = std::make_unique<TDataNode>();
                node->Data = &band;
                node->Header = pendingHeader;
                node->Groups = std::move(pendingGroups);
                node->GroupFooters.assign(node->Groups.size(), nullptr);
                pendingHeader = nullptr;
                pendingGroups.clear();
                TDataNode* parent = nullptr;
                for (int l = level - 1; l >= 1 && !parent; --l)
                    parent = lastAtLevel[l];
                if (parent)
                    parent->Details.push_back(node.get());
                else
                    roots.push_back(node.get());
                lastAtLevel[level] = node.get();
                for (int l = level + 1; l < 4; ++l)
                    lastAtLevel[l] = nullptr;
                FNodes.push_back(std::move(node));
                break;
            }
            case TBandKind::GroupFooter:
                // The innermost group still without a footer, of the deepest data band seen.
                for (int l = 3; l >= 1; --l) {
                    TDataNode* node = lastAtLevel[l];
                    if (!node)
                        continue;
                    auto open = std::find(node->GroupFooters.rbegin(), node->GroupFooters.rend(), nullptr);
                    if (open != node->GroupFooters.rend()) {
                        *open = &band;
                        break;
                    }
                }
                break;
            case TBandKind::Footer:
                for (int l = 3; l >= 1; --l)
                    if (lastAtLevel[l] && !lastAtLevel[l]->Footer) {
                        lastAtLevel[l]->Footer = &band;
                        break;
                    }
                break;
            case TBandKind::Child:
            case TBandKind::Other:
                break;
            }
        }
        return roots;
    }

    const TBandDef* BandNamed(const QString& name) const
    {
        return FBandsByName.value(name.toLower(), nullptr);
    }

    // Each aggregate counts the rows of its data band and starts again after the band it is shown in.
    void RegisterAggregates(const TPageDef& page, const std::vector<TDataNode*>& roots)
    {
        FAggregates.clear();
        FCountedBy.clear();
        FShownIn.clear();
        std::unordered_map<const TBandDef*, const TBandDef*> dataOf; // footers to their data band
        for (const auto& node : FNodes) {
            if (node->Footer)
                dataOf[node->Footer] = node->Data;
            if (node->Header)
                dataOf[node->Header] = node->Data;
            for (const auto* b : node->Groups)
                dataOf[b] = node->Data;
            for (const auto* b : node->GroupFooters)
                if (b)
                    dataOf[b] = node->Data;
        }
        const TBandDef* firstData = roots.empty() ? nullptr : roots.front()->Data;
        for (const auto& band : page.Bands)
            for (const auto& object : band.Objects)
                for (const auto& segment : object.Segments) {
                    std::vector<const TExprNode*> found;
                    CollectAggregates(segment.Expr, found);
                    for (const TExprNode* node : found) {
                        const TBandDef* data = nullptr;
                        if (!node->Band.isEmpty()) {
                            data = BandNamed(node->Band);
                            if (!data || DataLevelOf(data->Kind) == 0) {
                                Warn(WarningOf(segment.Text));
                                continue;
                            }
                        } else {
                            data = DataLevelOf(band.Kind) > 0 ? &band
                                   : dataOf.count(&band)      ? dataOf[&band]
                                                              : firstData;
                        }
                        if (!data)
                            continue;
                        TAggregate& a = FAggregates[node];
                        a.Node = node;
                        a.Written = segment.Text;
                        FCountedBy[data].push_back(&a);
                        if (DataLevelOf(band.Kind) == 0 && !(node->Flags & 2))
                            FShownIn[&band].push_back(&a);
                        a.PerPage = band.Kind == TBandKind::PageFooter;
                        a.Forward = band.Kind == TBandKind::GroupHeader || band.Kind == TBandKind::Header ||
                                    band.Kind == TBandKind::ReportTitle;
                    }
                }
    }

    void Count(const TBandDef& data)
    {
        const auto counted = FCountedBy.find(&data);
        if (counted == FCountedBy.end())
            return;
        for (TAggregate* a : counted->second) {
            std::optional<Variant> value;
            if (!a->Node->Args.empty()) {
                FWritten = a->Written;
                FExplained = false;
                value = EvaluateReportExpression(*a->Node->Args[0], *this, FSettings);
                if (!value) {
                    if (!FExplained)
                        Warn(WarningOf(a->Written));
                    ++a->Count;
                    continue;
                }
            }
            Add(*a, value);
            if (FKeep && a->PerPage)
                FKeep->Counted.emplace_back(a, value);
        }
    }

    void Add(TAggregate& a, const std::optional<Variant>& value)
    {
        ++a.Count;
        if (!value || value->IsNull())
            return;
        ++a.Values;
        if (value->Holds<Currency>()) {
            a.AnyCurrency = true;
            a.Sum += value->AsCurrency();
        } else if (value->Holds<std::int32_t>() || value->Holds<std::int64_t>()) {
            a.Sum += Currency::FromInt(value->AsInt64());
        } else if (value->Holds<double>() || value->Holds<TVariantDate>()) {
            a.AnyDouble = true;
            a.Float += value->AsFloat();
        } else {
            double d = 0;
            if (TryStrToFloat(value->AsString(FSettings), d, FSettings)) {
                a.AnyDouble = true;
                a.Float += d;
            }
        }
        if (!a.Min || CompareReportValues(*value, *a.Min, FSettings) < 0)
            a.Min = *value;
        if (!a.Max || CompareReportValues(*value, *a.Max, FSettings) > 0)
            a.Max = *value;
    }

    void AfterPlaced(const TBandDef& band)
    {
        if (DataLevelOf(band.Kind) > 0)
            Count(band);
        const auto shown = FShownIn.find(&band);
        if (shown != FShownIn.end())
            for (TAggregate* a : shown->second) {
                if (a->Forward && FReprinting)
                    continue; // the group goes on
                // A header shown again begins the next group: what was counted since was the last one's.
                if (a->Forward && a->Shown++ > 0)
                    FRecorded[a->Node].push_back(ValueOf(*a));
                a->Reset();
            }
    }

    // ---- Pages -----------------------------------------------------------------------------------

    void StartPage(size_t reprintCount)
    {
        TPreparedPage page;
        page.PaperWidth = FPage->PaperWidth;
        page.PaperHeight = FPage->PaperHeight;
        page.Landscape = FPage->Landscape;
        FResult.Pages.push_back(std::move(page));
        FY = FPrintable.top();
        FColumn = 0;
        FLastTexts.clear(); // a repeated value shows again at the top of a page
        FHeaderItems = {0, 0};
        if (FFirstPageOfSection && FTitle && FPage->TitleBeforeHeader)
            PlaceFixed(*FTitle);
        if (FHeader && (!FFirstPageOfSection || FHeader->PrintOnFirstPage)) {
            FHeaderItems.first = FResult.Pages.back().Items.size();
            PlaceFixed(*FHeader);
            FHeaderItems.second = FResult.Pages.back().Items.size();
        }
        if (FColumnHeader)
            PlaceFixed(*FColumnHeader);
        if (!FFirstPageOfSection) {
            FReprinting = true;
            for (size_t i = 0; i < reprintCount && i < FReprint.size(); ++i)
                PlaceFixed(*FReprint[i]);
            FReprinting = false;
        }
        FFirstPageOfSection = false;
        FBodyTop = FY;
        FBodyPlaced = false;
        FColumnTop = FColumnsBottom = FY;
    }

    void EndPage(bool last)
    {
        FColumn = 0;
        if (FColumnFooter)
            PlaceFixed(*FColumnFooter);
        if (FFooter) {
            const bool first = FResult.Pages.size() == FSectionFirstPage + 1;
            if ((!first || FFooter->PrintOnFirstPage) && (!last || FFooter->PrintOnLastPage)) {
                FY = FPrintable.bottom() - FFooter->Height;
                PlaceFixed(*FFooter);
            }
        }
        if (last && FHeader && !FHeader->PrintOnLastPage && FHeaderItems.second > FHeaderItems.first) {
            auto& items = FResult.Pages.back().Items;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(FHeaderItems.first),
                        items.begin() + static_cast<std::ptrdiff_t>(FHeaderItems.second));
        }
        if (last)
            FSectionFirstPage = FResult.Pages.size();
    }

    // A group kept together that has begun lower on this page moves whole to the next one.
    void NewPage()
    {
        const bool move = FKeep && FKeep->Page == FResult.Pages.size() - 1 && FKeep->Y > FBodyTop + Epsilon;
        std::vector<TPreparedItem> moved;
        double movedHeight = 0;
        if (move) {
            // The page totals of the old page leave out the rows that move; the new page counts them.
            for (auto& [aggregate, before] : FKeep->PageTotals)
                *aggregate = before;
            auto& items = FResult.Pages.back().Items;
            moved.assign(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(FKeep->Item)),
                         std::make_move_iterator(items.end()));
            items.resize(FKeep->Item);
            movedHeight = FY - FKeep->Y;
            FY = FKeep->Y;
        }
        EndPage(false);
        StartPage(move ? FKeep->Reprint : FReprint.size());
        if (move) {
            const double dy = FY - FKeep->Y;
            for (auto& item : moved) {
                item.Rect.translate(0, dy);
                FResult.Pages.back().Items.push_back(std::move(item));
            }
            FY += movedHeight;
            FBodyPlaced = true;
            for (const auto& [aggregate, value] : FKeep->Counted)
                Add(*aggregate, value);
            FKeep.reset();
        }
    }

    double BodyBottom() const
    {
        return FPrintable.bottom() - (FFooter ? FFooter->Height : 0) -
               (FColumnFooter ? FColumnFooter->Height : 0);
    }

    // ---- Bands -----------------------------------------------------------------------------------

    // The band's height as it would be placed now, for keeping bands together.
    double HeightOf(const TBandDef& band)
    {
        if (!band.Visible)
            return 0;
        double height = 0;
        Layout(band, height);
        return height;
    }

    // Data bands and those around them run down the page's columns; the others span the page below them.
    void EnterColumns(const TBandDef& band)
    {
        if (FPage->Columns <= 1)
            return;
        const bool inColumns = IsColumnBand(band.Kind);
        if (inColumns && !FInColumns) {
            FColumnTop = FColumnsBottom = FY;
            FColumn = 0;
        } else if (!inColumns && FInColumns) {
            FY = std::max(FY, FColumnsBottom);
            FColumn = 0;
        }
        FInColumns = inColumns;
    }

    // keepWith: the height of what must stand on the same page right below the band.
    void ShowBand(const TBandDef& band, int depth = 0, double keepWith = 0)
    {
        if (!band.Visible)
            return;
        EnterColumns(band);
        const TBandDef* child = nullptr;
        if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
            if (const TBandDef* c = BandNamed(band.ChildName); c && c != &band)
                child = c;
        if (band.KeepChild && child)
            keepWith += HeightOf(*child);
        double height = 0;
        std::vector<TLaidObject> laid = Layout(band, height);
        const bool overflow = FY + height + keepWith > BodyBottom() + Epsilon;
        if (FBodyPlaced && overflow && !band.StartNewPage && FInColumns && FColumn + 1 < FPage->Columns) {
            ++FColumn;
            FY = FColumnTop;
        } else if (FBodyPlaced && (band.StartNewPage || overflow)) {
            NewPage();
            laid = Layout(band, height); // page numbers and the like as on the new page
        }
        if (FY + height > BodyBottom() + Epsilon && (band.Stretched || band.AllowSplit))
            PlaceSplit(band, std::move(laid), height);
        else
            Put(band, laid, height);
        FBodyPlaced = true;
        AfterPlaced(band);
        if (child)
            ShowBand(*child, depth + 1);
    }

    void PlaceFixed(const TBandDef& band, int depth = 0)
    {
        if (!band.Visible)
            return;
        double height = 0;
        const std::vector<TLaidObject> laid = Layout(band, height);
        Put(band, laid, height);
        AfterPlaced(band);
        if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
            if (const TBandDef* child = BandNamed(band.ChildName); child && child != &band)
                PlaceFixed(*child, depth + 1);
    }

    void Put(const TBandDef& band, const std::vector<TLaidObject>& laid, double height)
    {
        const double left = FPrintable.left() + band.Left + FColumn * FColumnWidth;
        auto& items = FResult.Pages.back().Items;
        for (const auto& object : laid) {
            TPreparedItem item;
            item.Def = object.Look;
            item.Rect = object.Rect.translated(left, FY);
            item.Text = object.Text;
            if (object.Def->SuppressRepeated) {
                auto last = FLastTexts.find(object.Def);
                if (last != FLastTexts.end() && last->second == object.Text)
                    item.Text.clear();
                else
                    FLastTexts[object.Def] = object.Text;
            }
            item.Clip =
                object.Def->Kind == TObjectDef::Memo && Overflows(*object.Look, object.Rect, item.Text);
            item.Checked = object.Checked;
            item.Image = object.Image;
            items.push_back(std::move(item));
        }
        FY += height;
        FColumnsBottom = std::max(FColumnsBottom, FY);
    }

    // A band taller than the rest of the page: what fits stays, texts are cut between lines and go on
    // on the next page with the objects below the cut.
    void PlaceSplit(const TBandDef& band, std::vector<TLaidObject> laid, double height)
    {
        for (int guard = 0; guard < 10000; ++guard) {
            double room = BodyBottom() - FY;
            if (height <= room + Epsilon || room < 1) {
                if (room < 1 && FBodyPlaced) {
                    NewPage();
                    continue;
                }
                Put(band, laid, height);
                return;
            }
            std::vector<TLaidObject> now, later;
            for (auto& o : laid) {
                if (o.Rect.bottom() <= room + Epsilon) {
                    now.push_back(o);
                } else if (o.Rect.top() >= room - Epsilon) {
                    o.Rect.translate(0, -room);
                    later.push_back(o);
                } else {
                    TLaidObject first = o, rest = o;
                    first.Rect.setBottom(room);
                    rest.Rect = QRectF(o.Rect.left(), 0, o.Rect.width(), o.Rect.bottom() - room);
                    if (o.Def->Kind == TObjectDef::Memo && !o.Text.isEmpty()) {
                        const qsizetype cut = FittingLength(*o.Look, first.Rect, o.Text);
                        first.Text = o.Text.left(cut);
                        rest.Text = o.Text.mid(cut);
                        while (!rest.Text.isEmpty() &&
                               (rest.Text.front() == ' ' || rest.Text.front() == '\n'))
                            rest.Text.remove(0, 1);
                        while (first.Text.endsWith('\n') || first.Text.endsWith(' '))
                            first.Text.chop(1);
                    }
                    now.push_back(first);
                    later.push_back(rest);
                }
            }
            Put(band, now, room);
            FBodyPlaced = true;
            NewPage();
            laid = std::move(later);
            height -= room;
        }
    }

    std::vector<TLaidObject> Layout(const TBandDef& band, double& height)
    {
        std::vector<TLaidObject> laid;
        laid.reserve(band.Objects.size());
        for (const auto& object : band.Objects) {
            TLaidObject l;
            l.Def = l.Look = &object;
            l.Rect = object.Rect;
            if (object.Kind == TObjectDef::Memo) {
                l.Text = Evaluate(object);
                l.Look = Highlighted(object);
            } else if (object.Kind == TObjectDef::CheckBox) {
                l.Checked = object.CheckWritten.isEmpty() ? object.Checked
                                                          : Holds(object.CheckExpr, object.CheckWritten);
            } else if (object.Kind == TObjectDef::Picture && !object.ImageSourceText.isEmpty()) {
                l.Image = PictureOf(object);
            }
            laid.push_back(std::move(l));
        }
        height = band.Height;
        if (!band.Stretched)
            return laid;
        bool grown = false;
        for (auto& l : laid) {
            const TObjectDef& o = *l.Def;
            if (o.Kind != TObjectDef::Memo || o.StretchMode != TObjectDef::ActualHeight || o.Rotation == 90 ||
                o.Rotation == 270)
                continue;
            const double need = TextHeight(*l.Look, o.Rect.width(), l.Text);
            if (need > l.Rect.height() + Epsilon) {
                l.Rect.setHeight(need);
                grown = true;
            }
        }
        if (grown)
            Shift(laid);
        for (const auto& l : laid)
            if (l.Def->StretchMode != TObjectDef::MaxHeight)
                height = std::max(height, l.Rect.bottom());
        for (auto& l : laid)
            if (l.Def->StretchMode == TObjectDef::MaxHeight)
                l.Rect.setBottom(std::max(l.Rect.bottom(), height));
        return laid;
    }

    // Objects below a grown one move down by its growth, as their shift mode allows.
    static void Shift(std::vector<TLaidObject>& laid)
    {
        std::vector<size_t> order(laid.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return laid[a].Def->Rect.top() < laid[b].Def->Rect.top();
        });
        for (size_t k = 0; k < order.size(); ++k) {
            TLaidObject& o = laid[order[k]];
            if (o.Def->ShiftMode == TObjectDef::ShiftNever)
                continue;
            const QRectF& design = o.Def->Rect;
            double shift = 0;
            for (size_t j = 0; j < k; ++j) {
                const TLaidObject& above = laid[order[j]];
                const QRectF& d = above.Def->Rect;
                if (d.bottom() > design.top() + Epsilon)
                    continue;
                if (o.Def->ShiftMode == TObjectDef::ShiftWhenOverlapped &&
                    (d.right() <= design.left() + Epsilon || d.left() >= design.right() - Epsilon))
                    continue;
                shift = std::max(shift, above.Rect.bottom() - d.bottom());
            }
            if (shift > 0)
                o.Rect.moveTop(design.top() + shift);
        }
    }

    // A picture named by a file or held in a field; each source read once per report.
    std::shared_ptr<const QImage> PictureOf(const TObjectDef& picture)
    {
        std::optional<Variant> value;
        if (picture.ImageSource) {
            FWritten = picture.ImageSourceText;
            FExplained = false;
            value = EvaluateReportExpression(*picture.ImageSource, *this, FSettings);
        }
        if (!value) {
            if (!FExplained)
                Warn(WarningOf(picture.ImageSourceText));
            return nullptr;
        }
        const std::string source = value->AsString(FSettings);
        if (source.empty())
            return nullptr;
        // A data set's value is the picture's bytes; only the template names files (see ImageIsPath).
        auto cached = FPictures.find((picture.ImageIsPath ? "f:" : "d:") + source);
        if (cached == FPictures.end()) {
            QImage image;
            const QString path = QString::fromStdString(source);
            if (picture.ImageIsPath)
                image = LoadPictureFile(path);
            else
                image.loadFromData(QByteArray::fromStdString(source));
            if (image.isNull())
                Warn(QStringLiteral("Obrázek %1 nelze načíst z %2")
                         .arg(picture.Name,
                              picture.ImageIsPath && source.size() < 200 ? path : picture.ImageSourceText));
            cached = FPictures
                         .emplace((picture.ImageIsPath ? "f:" : "d:") + source,
                                  image.isNull() ? nullptr : std::make_shared<QImage>(image))
                         .first;
        }
        return cached->second;
    }

    const TObjectDef* Highlighted(const TObjectDef& memo)
    {
        for (const auto& h : memo.Highlights)
            if (Holds(h.Condition, h.ConditionText))
                return h.Look.get();
        return &memo;
    }

    // ---- Text measure ----------------------------------------------------------------------------

    struct TMeasure
    {
        QFontMetricsF Metrics;
        std::vector<double> Advances; // of the characters below LatinChars; negative until measured
    };
    static constexpr char16_t LatinChars = 0x180; // Latin-1 and Latin Extended-A: Czech included

    TMeasure& Measure(const TObjectDef& o)
    {
        auto found = FMetrics.find(&o);
        if (found == FMetrics.end())
            found = FMetrics
                        .emplace(&o, TMeasure{QFontMetricsF(MakeReportFont(o.Font)),
                                              std::vector<double>(LatinChars, -1.0)})
                        .first;
        return found->second;
    }

    const QFontMetricsF& Metrics(const TObjectDef& o) { return Measure(o).Metrics; }

    // The width of one line from the widths of its characters (fonts are laid out without kerning);
    // nullopt for a text with characters outside the table.
    static std::optional<double> LineWidth(TMeasure& m, const QString& text)
    {
        double width = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= LatinChars)
                return std::nullopt;
            double& advance = m.Advances[u];
            if (advance < 0)
                advance = m.Metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

    static int TextFlags(const TObjectDef& o)
    {
        return static_cast<int>(o.Align) | (o.WordWrap ? Qt::TextWordWrap : 0);
    }

    double TextHeight(const TObjectDef& o, double width, const QString& text)
    {
        if (text.isEmpty())
            return 0;
        const double inner = std::max(1.0, width - 2 * o.GapX);
        const QRectF r = Metrics(o).boundingRect(QRectF(0, 0, inner, 1e7), TextFlags(o), text);
        return r.height() + 2 * o.GapY;
    }

    bool Overflows(const TObjectDef& o, const QRectF& box, const QString& text)
    {
        if (text.isEmpty())
            return false;
        const bool across = o.Rotation == 90 || o.Rotation == 270;
        const double w = (across ? box.height() : box.width()) - 2 * o.GapX;
        const double h = (across ? box.width() : box.height()) - 2 * o.GapY;
        TMeasure& m = Measure(o);
        const QFontMetricsF& fm = m.Metrics;
        if (fm.height() <= h + 0.5 && !text.contains('\n')) {
            const auto width = LineWidth(m, text);
            if (width ? *width <= w - 0.5 : fm.horizontalAdvance(text) <= w)
                return false;
        }
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, w), 1e7), TextFlags(o), text);
        return r.height() > h + 0.5 || r.width() > w + 0.5;
    }

    // How many characters of the text fit in the box, whole lines only; at least one line.
    qsizetype FittingLength(const TObjectDef& o, const QRectF& box, const QString& text)
    {
        QString laidText = text;
        laidText.replace('\n', QChar::LineSeparator);
        QTextLayout layout(laidText, MakeReportFont(o.Font));
        QTextOption option;
        option.setWrapMode(o.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
        layout.setTextOption(option);
        const double width = std::max(1.0, box.width() - 2 * o.GapX);
        const double room = box.height() - 2 * o.GapY;
        const double leading = Metrics(o).leading();
        double y = 0;
        qsizetype end = 0;
        layout.beginLayout();
        for (int i = 0;; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            y += (i > 0 ? leading : 0) + line.height();
            if (y > room + Epsilon && i > 0)
                break;
            end = line.textStart() + line.textLength();
        }
        layout.endLayout();
        return std::max<qsizetype>(1, end);
    }

    // ---- Data ------------------------------------------------------------------------------------

    QString GroupValue(const TBandDef& group)
    {
        if (group.Condition.isEmpty())
            return {};
        if (!group.ConditionExpr) {
            Warn(WarningOf(group.Condition));
            return {};
        }
        FWritten = group.Condition;
        FExplained = false;
        const auto value = EvaluateReportExpression(*group.ConditionExpr, *this, FSettings);
        if (!value) {
            if (!FExplained)
                Warn(WarningOf(group.Condition));
            return {};
        }
        return QString::fromStdString(value->AsString(FSettings));
    }

    bool AnyDetailRows(const TDataNode& node)
    {
        for (const TDataNode* detail : node.Details) {
            const TBandDef& d = *detail->Data;
            if (d.DataSetName.isEmpty()) {
                if (d.RowCount > 0)
                    return true;
                continue;
            }
            if (IReportDataSource* source = FindLink(d.DataSetName)) {
                source->First();
                if (!source->Eof())
                    return true;
            }
        }
        return false;
    }

    struct TKeep
    {
        size_t Page = 0, Item = 0, Reprint = 0;
        double Y = 0;
        const TBandDef* Group = nullptr;
        std::vector<std::pair<TAggregate*, TAggregate>> PageTotals; // as they stood when the group began
        std::vector<std::pair<TAggregate*, std::optional<Variant>>> Counted; // into page totals since
    };

    void OpenGroup(const TBandDef& group, std::vector<size_t>& reprintAt, size_t g)
    {
        reprintAt[g] = FReprint.size();
        if (group.KeepTogether && !FKeep) {
            FKeep = TKeep{FResult.Pages.size() - 1,
                          FResult.Pages.back().Items.size(),
                          FReprint.size(),
                          FY,
                          &group,
                          {},
                          {}};
            for (auto& [node, aggregate] : FAggregates)
                if (aggregate.PerPage)
                    FKeep->PageTotals.emplace_back(&aggregate, aggregate);
        }
        ShowBand(group);
        if (FKeep && FKeep->Group == &group && FKeep->Page != FResult.Pages.size() - 1)
            FKeep.reset(); // the header itself went to a new page: the group starts at its top
        if (group.ReprintOnNewPage)
            FReprint.push_back(&group);
    }

    void CloseGroups(const TDataNode& node, size_t from, const std::vector<size_t>& reprintAt)
    {
        for (size_t g = node.Groups.size(); g-- > from;) {
            if (node.GroupFooters[g])
                ShowBand(*node.GroupFooters[g]);
            FReprint.resize(std::min(FReprint.size(), reprintAt[g]));
            if (FKeep && FKeep->Group == node.Groups[g])
                FKeep.reset();
        }
    }

    void RunNode(const TDataNode& node)
    {
        const TBandDef& data = *node.Data;
        IReportDataSource* source = nullptr;
        if (!data.DataSetName.isEmpty()) {
            source = FindLink(data.DataSetName);
            if (!source) {
                Warn(QStringLiteral("Pás %1 je vázán na propojení „%2“, které v reportu není")
                         .arg(data.Name, data.DataSetName));
                return;
            }
            source->First();
            if (source->Eof())
                return;
            if (!data.Filter.isEmpty()) {
                // Header and footer only around rows that print.
                bool any = false;
                for (; !source->Eof() && !any; source->Next())
                    any = Passes(data);
                source->First();
                if (!any)
                    return;
            }
        } else if (data.RowCount <= 0) {
            return;
        }
        const size_t reprintBase = FReprint.size();
        if (node.Header) {
            ShowBand(*node.Header, 0, data.KeepHeader ? HeightOf(data) : 0);
            if (node.Header->ReprintOnNewPage)
                FReprint.push_back(node.Header);
        }
        const size_t groups = node.Groups.size();
        std::vector<QString> values(groups);
        std::vector<size_t> reprintAt(groups, FReprint.size());
        TReportBookmark previous;
        bool first = true;
        int line = 0;
        for (int row = 0; source ? !source->Eof() : row < data.RowCount; ++row) {
            if (!Passes(data)) {
                if (source)
                    source->Next();
                continue;
            }
            std::vector<QString> current(groups);
            for (size_t g = 0; g < groups; ++g)
                current[g] = GroupValue(*node.Groups[g]);
            size_t changed = first ? 0 : groups;
            for (size_t g = 0; g < groups && !first; ++g)
                if (current[g] != values[g]) {
                    changed = g;
                    break;
                }
            if (!first && changed < groups) {
                // The footers show the last row of the group that ends.
                const TReportBookmark here = source ? source->GetBookmark() : TReportBookmark{};
                if (source)
                    source->GotoBookmark(previous);
                CloseGroups(node, changed, reprintAt);
                if (source)
                    source->GotoBookmark(here);
            }
            for (size_t g = changed; g < groups; ++g) {
                OpenGroup(*node.Groups[g], reprintAt, g);
                line = 0;
            }
            values = std::move(current);
            if (node.Details.empty() || data.PrintIfDetailEmpty || AnyDetailRows(node)) {
                FLine = ++line;
                const bool keepFooter =
                    data.KeepFooter && node.Footer && !data.FooterAfterEach && IsLastRow(data, source, row);
                ShowBand(data, 0, keepFooter ? HeightOf(*node.Footer) : 0);
                for (const TDataNode* detail : node.Details) {
                    RunNode(*detail);
                    FLine = line;
                }
                if (data.FooterAfterEach && node.Footer)
                    ShowBand(*node.Footer);
            }
            first = false;
            if (source) {
                previous = source->GetBookmark();
                source->Next();
            }
        }
        if (!first) {
            if (source)
                source->GotoBookmark(previous);
            CloseGroups(node, 0, reprintAt);
        }
        if (node.Footer && !data.FooterAfterEach)
            ShowBand(*node.Footer);
        FReprint.resize(std::min(FReprint.size(), reprintBase));
    }

    // Whether no row that prints follows the current one; the data set stays where it is.
    bool IsLastRow(const TBandDef& data, IReportDataSource* source, int row)
    {
        if (!source)
            return row + 1 >= data.RowCount;
        const TReportBookmark here = source->GetBookmark();
        bool last = true;
        for (source->Next(); !source->Eof() && last; source->Next())
            last = !Passes(data);
        source->GotoBookmark(here);
        return last;
    }

    IReportDataSource* FindLink(const QString& name) const
    {
        for (const auto& link : FLinks)
            if (link.Name.compare(name, Qt::CaseInsensitive) == 0)
                return link.Source;
        return nullptr;
    }

    int FieldIndex(IReportDataSource* source, const QString& name)
    {
        const QString key = QString::number(reinterpret_cast<quintptr>(source)) + '\n' + name.toLower();
        auto cached = FFieldIndex.find(key);
        if (cached == FFieldIndex.end())
            cached = FFieldIndex.insert(key, source->FieldIndex(name.toStdString()));
        return *cached;
    }

    void Warn(const QString& text)
    {
        if (std::find(FResult.Warnings.begin(), FResult.Warnings.end(), text) == FResult.Warnings.end())
            FResult.Warnings.push_back(text);
    }

    QString Evaluate(const TObjectDef& memo)
    {
        QString text;
        FMemoValue = Variant();
        for (const auto& s : memo.Segments) {
            switch (s.Kind) {
            case TMemoSegment::Literal:
                text += s.Text;
                break;
            case TMemoSegment::PageNumber:
                text += QString::number(FResult.Pages.size());
                break;
            case TMemoSegment::TotalPages:
                text += FTotalPages > 0 ? QString::number(FTotalPages) : QString(TotalPagesMark);
                break;
            case TMemoSegment::Date: {
                const TDisplayFormat& format = s.Format ? *s.Format : memo.DisplayFormat;
                text += format.Kind == TDisplayFormat::DateTime
                            ? FormatDisplayValue(Variant::FromDate(FNow), format, FSettings)
                            : QString::fromStdString(DateToStr(FNow, FSettings));
                break;
            }
            case TMemoSegment::Time:
                text += QString::fromStdString(TimeToStr(FNow, FSettings));
                break;
            case TMemoSegment::Field:
            case TMemoSegment::Expression: {
                if (!s.Expr) {
                    Warn(WarningOf(s.Text));
                    break;
                }
                FWritten = s.Text;
                FExplained = false;
                const auto value = EvaluateReportExpression(*s.Expr, *this, FSettings);
                if (!value) {
                    if (!FExplained)
                        Warn(WarningOf(s.Text));
                    break;
                }
                FMemoValue = *value;
                if (memo.HideZeros && IsZeroValue(*value, FSettings))
                    break;
                text += FormatDisplayValue(*value, s.Format ? *s.Format : memo.DisplayFormat, FSettings);
                break;
            }
            }
        }
        return text;
    }

    const std::vector<TReportLink>& FLinks;
    TDateTime FNow;
    const TFormatSettings& FSettings;
    const int FTotalPages;
    const TForwardValues* FForward;
    bool FNeedsTotalPages = false;
    bool FNeedsForward = false;
    TForwardValues FRecorded;
    TPreparedReport FResult;
    QHash<QString, int> FFieldIndex;
    std::unordered_map<const TExprNode*, std::pair<IReportDataSource*, int>> FFields;
    std::unordered_map<const TObjectDef*, TMeasure> FMetrics;

    const TPageDef* FPage = nullptr;
    QRectF FPrintable;
    const TBandDef* FTitle = nullptr;
    const TBandDef* FHeader = nullptr;
    const TBandDef* FFooter = nullptr;
    const TBandDef* FSummary = nullptr;
    const TBandDef* FColumnHeader = nullptr;
    const TBandDef* FColumnFooter = nullptr;
    QHash<QString, const TBandDef*> FBandsByName;
    std::vector<std::unique_ptr<TDataNode>> FNodes;
    std::vector<const TBandDef*> FReprint; // headers printed again at the top of every new page
    std::optional<TKeep> FKeep;
    std::unordered_map<const TExprNode*, TAggregate> FAggregates;
    std::unordered_map<const TBandDef*, std::vector<TAggregate*>> FCountedBy;
    std::unordered_map<const TBandDef*, std::vector<TAggregate*>> FShownIn;

    double FY = 0;
    double FBodyTop = 0;
    bool FBodyPlaced = false;
    bool FFirstPageOfSection = true;
    size_t FSectionFirstPage = 0;
    std::pair<size_t, size_t> FHeaderItems{0, 0};
    int FLine = 0;
    int FColumn = 0; // the page column the data bands now run down
    double FColumnWidth = 0;
    bool FInColumns = false;
    double FColumnTop = 0;                                     // where the columns of this page begin
    double FColumnsBottom = 0;                                 // the lowest point any column has reached
    std::unordered_map<const TObjectDef*, QString> FLastTexts; // of memos that suppress repeated values
    std::unordered_map<std::string, std::shared_ptr<const QImage>> FPictures;
    QSet<QString> FNotedKinds;
    int FVariableDepth = 0;
    bool FReprinting = false; // placing the headers of groups that go on from the page before
    Variant FMemoValue;
    QString FWritten;        // the expression being evaluated, for warnings
    bool FExplained = false; // its failure has already been named by a more precise warning
};

struct TPass
{
    bool NeedsAgain = false; // the page count or a total shown above its rows was used before it was known
    TPreparer::TForwardValues Forward;
};

TPreparedReport RunPreparation(const std::shared_ptr<const std::vector<TPageDef>>& pages,
                               const std::vector<TReportLink>& links, TDateTime now,
                               const TFormatSettings& settings, int totalPages,
                               const TPreparer::TForwardValues* forward, TPass& pass)
{
    TPreparer preparer(links, now, settings, totalPages, forward);
    // Bands outside a master band read the first row of their data set.
    preparer.RewindLinks();
    if (pages)
        for (const auto& page : *pages)
            preparer.PreparePage(page);
    pass.NeedsAgain = preparer.NeedsTotalPages() || preparer.NeedsForwardTotals();
    pass.Forward = preparer.ForwardTotals();
    return preparer.Finish();
}

} // namespace

TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings)
{
    TPositionGuard guard(links);
    TPass first;
    TPreparedReport result = RunPreparation(pages, links, now, settings, 0, nullptr, first);
    // The page count and the totals shown above their rows are known after a first pass: a report
    // that uses them is laid out again with them.
    if (first.NeedsAgain) {
        const int total = static_cast<int>(result.Pages.size());
        TPass second;
        result = RunPreparation(pages, links, now, settings, total, &first.Forward, second);
    }
    result.Definitions = std::move(pages);
    return result;
}

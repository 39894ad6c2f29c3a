#include "platform/gui/report/TReportPreparer.h"

#include "platform/gui/report/TReportAggregates.h"
#include "platform/gui/report/TReportBandTree.h"
#include "platform/gui/report/TReportEvaluator.h"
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

constexpr double Epsilon = 0.001;
constexpr int MaxChildDepth = 16;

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

class TPreparer
{
public:
    using TForwardValues = TReportAggregates::TForwardValues;

    TPreparer(const std::vector<TReportLink>& links, TDateTime now, const TFormatSettings& settings,
              int totalPages, const TForwardValues* forward)
        : FLinks(links), FEvaluator(links, now, settings, totalPages, FResult),
          FAggregates(FEvaluator, forward)
    {
        FEvaluator.SetAggregates(&FAggregates);
    }

    bool NeedsTotalPages() const { return FEvaluator.NeedsTotalPages(); }
    bool NeedsForwardTotals() const { return FAggregates.NeedsForward(); }
    /// Each total shown above its rows, as it stood when those rows ended, in the order of showing.
    const TForwardValues& ForwardTotals() const { return FAggregates.Recorded(); }

    void PreparePage(const TPageDef& page)
    {
        FPage = &page;
        FPrintable = page.PrintableUnits();
        FTree = std::make_unique<TReportBandTree>(page);
        FTitle = FTree->Title;
        FHeader = FTree->Header;
        FFooter = FTree->Footer;
        FSummary = FTree->Summary;
        FColumnHeader = FTree->ColumnHeader;
        FColumnFooter = FTree->ColumnFooter;
        FReprint.clear();
        DropKeep();
        FEvaluator.SetPage(&page);
        FAggregates.Register(page, *FTree);
        FEvaluator.NoteUnprinted(page);
        FColumnWidth =
            page.ColumnWidth > 0 ? page.ColumnWidth * ReportUnitsPerMm : FPrintable.width() / page.Columns;
        FInColumns = false;

        FFirstPageOfSection = true;
        StartPage(0);
        if (FTitle && !page.TitleBeforeHeader)
            ShowBand(*FTitle);
        for (TReportDataNode* root : FTree->Roots())
            RunNode(*root);
        if (FSummary)
            ShowBand(*FSummary);
        EndPage(true);
        FAggregates.EndSection();
    }

    TPreparedReport Finish()
    {
        const QString total = QString::number(FResult.Pages.size());
        for (auto& page : FResult.Pages)
            for (auto& item : page.Items)
                if (item.Text.contains(QChar(TotalPagesMark)))
                    item.Text.replace(QChar(TotalPagesMark), total);
        return std::move(FResult);
    }

    void RewindLinks()
    {
        for (const auto& link : FLinks)
            if (link.Source)
                link.Source->First();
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
        FAcross.Band = nullptr;
        const bool titled = FFirstPageOfSection && FTitle && FPage->TitleBeforeHeader && FTitle->Visible;
        if (titled)
            PlaceFixed(*FTitle);
        if (FHeader && (!FFirstPageOfSection || FHeader->PrintOnFirstPage)) {
            FHeaderItems.first = FResult.Pages.back().Items.size();
            PlaceFixed(*FHeader);
            FHeaderItems.second = FResult.Pages.back().Items.size();
        }
        if (FColumnHeader)
            PlaceFixed(*FColumnHeader);
        if (!FFirstPageOfSection) {
            FAggregates.SetReprinting(true);
            for (size_t i = 0; i < reprintCount && i < FReprint.size(); ++i)
                PlaceFixed(*FReprint[i]);
            FAggregates.SetReprinting(false);
        }
        FFirstPageOfSection = false;
        FBodyTop = FY;
        // A band that does not fit below the title moves to the next page, which has more room.
        FBodyPlaced = titled;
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
            FAggregates.KeepMovesOut();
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
            FAggregates.KeepMovesIn();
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

    // Rows of a data band with columns of its own fill a line left to right, then the next line below;
    // any other band ends the line. Whether the band runs across.
    bool NextAcross(const TBandDef& band)
    {
        if (band.Columns <= 1) {
            FAcross.Band = nullptr;
            return false;
        }
        if (FAcross.Band == &band && FAcross.Column + 1 < band.Columns) {
            ++FAcross.Column;
            FY = FAcross.Top;
        } else {
            FAcross = {&band, 0, FY, FY};
        }
        return true;
    }

    double AcrossOffset(const TBandDef& band) const
    {
        if (FAcross.Band != &band)
            return 0;
        const double width = band.ColumnWidth > 0
                                 ? band.ColumnWidth
                                 : std::max(0.0, (band.Width > 0 ? band.Width : FPrintable.width()) -
                                                     band.ColumnGap * (band.Columns - 1)) /
                                       band.Columns;
        return FAcross.Column * (width + band.ColumnGap);
    }

    // keepWith: the height of what must stand on the same page right below the band.
    void ShowBand(const TBandDef& band, int depth = 0, double keepWith = 0)
    {
        if (!band.Visible)
            return;
        EnterColumns(band);
        if (DataLevelOf(band.Kind) > 0)
            FAggregates.Count(band, true);
        const bool across = NextAcross(band);
        const TBandDef* child = nullptr;
        if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
            if (const TBandDef* c = FTree->BandNamed(band.ChildName); c && c != &band)
                child = c;
        if (band.KeepChild && child)
            keepWith += HeightOf(*child);
        double height = 0;
        std::vector<TLaidObject> laid = Layout(band, height);
        bool overflow = FY + height + keepWith > BodyBottom() + Epsilon;
        if (across && overflow && FAcross.Column > 0) {
            FY = FAcross.Bottom; // no room beside the line's rows: a new line below them
            FAcross = {&band, 0, FY, FY};
            overflow = FY + height + keepWith > BodyBottom() + Epsilon;
        }
        if (FBodyPlaced && overflow && !band.StartNewPage && FInColumns && FColumn + 1 < FPage->Columns) {
            ++FColumn;
            FY = FColumnTop;
            if (across)
                FAcross = {&band, 0, FY, FY};
        } else if (FBodyPlaced && (band.StartNewPage || overflow)) {
            NewPage();
            if (across)
                FAcross = {&band, 0, FY, FY};
            laid = Layout(band, height); // page numbers and the like as on the new page
        }
        // A band taller than an empty page is cut over pages rather than drawn past the bottom margin.
        if (FY + height > BodyBottom() + Epsilon && (band.Stretched || band.AllowSplit || !FBodyPlaced))
            PlaceSplit(band, std::move(laid), height);
        else
            Put(band, laid, height);
        if (across && FAcross.Band == &band) {
            FAcross.Bottom = std::max(FAcross.Bottom, FY);
            FY = FAcross.Bottom;
        }
        FBodyPlaced = true;
        FAggregates.AfterPlaced(band);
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
        FAggregates.AfterPlaced(band);
        if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
            if (const TBandDef* child = FTree->BandNamed(band.ChildName); child && child != &band)
                PlaceFixed(*child, depth + 1);
    }

    void Put(const TBandDef& band, const std::vector<TLaidObject>& laid, double height)
    {
        const double left = FPrintable.left() + band.Left + FColumn * FColumnWidth + AcrossOffset(band);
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
                l.Text = FEvaluator.Evaluate(object);
                l.Look = FEvaluator.Highlighted(object);
            } else if (object.Kind == TObjectDef::CheckBox) {
                l.Checked = object.CheckWritten.isEmpty()
                                ? object.Checked
                                : FEvaluator.Holds(object.CheckExpr, object.CheckWritten);
            } else if (object.Kind == TObjectDef::Picture && !object.ImageSourceText.isEmpty()) {
                l.Image = FEvaluator.PictureOf(object);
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

    bool AnyDetailRows(const TReportDataNode& node)
    {
        for (const TReportDataNode* detail : node.Details) {
            const TBandDef& d = *detail->Data;
            if (d.DataSetName.isEmpty()) {
                if (d.RowCount > 0)
                    return true;
                continue;
            }
            if (IReportDataSource* source = FEvaluator.FindLink(d.DataSetName)) {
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
    };

    void DropKeep()
    {
        FKeep.reset();
        FAggregates.EndKeep();
    }

    void OpenGroup(const TBandDef& group, std::vector<size_t>& reprintAt, size_t g)
    {
        reprintAt[g] = FReprint.size();
        if (group.KeepTogether && !FKeep) {
            FKeep = TKeep{FResult.Pages.size() - 1, FResult.Pages.back().Items.size(), FReprint.size(), FY,
                          &group};
            FAggregates.BeginKeep();
        }
        ShowBand(group);
        if (FKeep && FKeep->Group == &group && FKeep->Page != FResult.Pages.size() - 1)
            DropKeep(); // the header itself went to a new page: the group starts at its top
        if (group.ReprintOnNewPage)
            FReprint.push_back(&group);
    }

    void CloseGroups(const TReportDataNode& node, size_t from, const std::vector<size_t>& reprintAt)
    {
        for (size_t g = node.Groups.size(); g-- > from;) {
            if (node.GroupFooters[g])
                ShowBand(*node.GroupFooters[g]);
            FReprint.resize(std::min(FReprint.size(), reprintAt[g]));
            if (FKeep && FKeep->Group == node.Groups[g])
                DropKeep();
        }
    }

    void RunNode(const TReportDataNode& node)
    {
        const TBandDef& data = *node.Data;
        IReportDataSource* source = nullptr;
        if (!data.DataSetName.isEmpty()) {
            source = FEvaluator.FindLink(data.DataSetName);
            if (!source) {
                FEvaluator.Warn(QStringLiteral("Pás %1 je vázán na propojení „%2“, které v reportu není")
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
                    any = FEvaluator.Passes(data);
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
            if (!FEvaluator.Passes(data)) {
                if (source)
                    source->Next();
                continue;
            }
            std::vector<QString> current(groups);
            for (size_t g = 0; g < groups; ++g)
                current[g] = FEvaluator.GroupValue(*node.Groups[g]);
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
                FEvaluator.SetLine(++line);
                const bool keepFooter =
                    data.KeepFooter && node.Footer && !data.FooterAfterEach && IsLastRow(data, source, row);
                ShowBand(data, 0, keepFooter ? HeightOf(*node.Footer) : 0);
                for (const TReportDataNode* detail : node.Details) {
                    RunNode(*detail);
                    FEvaluator.SetLine(line);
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
            last = !FEvaluator.Passes(data);
        source->GotoBookmark(here);
        return last;
    }

    const std::vector<TReportLink>& FLinks;
    TPreparedReport FResult;
    TReportEvaluator FEvaluator;
    TReportAggregates FAggregates;
    std::unique_ptr<TReportBandTree> FTree;
    std::unordered_map<const TObjectDef*, TMeasure> FMetrics;

    const TPageDef* FPage = nullptr;
    QRectF FPrintable;
    const TBandDef* FTitle = nullptr;
    const TBandDef* FHeader = nullptr;
    const TBandDef* FFooter = nullptr;
    const TBandDef* FSummary = nullptr;
    const TBandDef* FColumnHeader = nullptr;
    const TBandDef* FColumnFooter = nullptr;
    std::vector<const TBandDef*> FReprint; // headers printed again at the top of every new page
    std::optional<TKeep> FKeep;

    double FY = 0;
    double FBodyTop = 0;
    bool FBodyPlaced = false;
    bool FFirstPageOfSection = true;
    size_t FSectionFirstPage = 0;
    std::pair<size_t, size_t> FHeaderItems{0, 0};
    int FColumn = 0; // the page column the data bands now run down
    double FColumnWidth = 0;
    bool FInColumns = false;
    double FColumnTop = 0;     // where the columns of this page begin
    double FColumnsBottom = 0; // the lowest point any column has reached
    struct TAcross
    {
        const TBandDef* Band = nullptr; // the data band whose rows run across its own columns
        int Column = 0;
        double Top = 0, Bottom = 0; // of the line being filled
    } FAcross;
    std::unordered_map<const TObjectDef*, QString> FLastTexts; // of memos that suppress repeated values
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

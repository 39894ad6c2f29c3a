#include "platform/gui/report/TReportPager.h"

#include "platform/gui/report/TReportAggregates.h"
#include "platform/gui/report/TReportEvaluator.h"

#include <algorithm>

namespace {

constexpr int MaxChildDepth = 16;

} // namespace

TReportPager::TReportPager(TPreparedReport& report, TReportEvaluator& evaluator,
                           TReportAggregates& aggregates)
    : FResult(report), FEvaluator(evaluator), FAggregates(aggregates), FLayout(evaluator)
{
}

void TReportPager::BeginSection(const TPageDef& page, const TReportBandTree& tree)
{
    FPage = &page;
    FTree = &tree;
    FPrintable = page.PrintableUnits();
    FReprint.clear();
    DropKeep();
    FColumns.BeginSection(page);
    FFirstPageOfSection = true;
    StartPage(0);
    if (FTree->Title && !page.TitleBeforeHeader)
        ShowBand(*FTree->Title);
}

void TReportPager::EndSection()
{
    EndPage(true);
}

void TReportPager::StartPage(size_t reprintCount)
{
    TPreparedPage page;
    page.PaperWidth = FPage->PaperWidth;
    page.PaperHeight = FPage->PaperHeight;
    page.Landscape = FPage->Landscape;
    FResult.Pages.push_back(std::move(page));
    FY = FPrintable.top();
    FColumns.ResetPage();
    FLastTexts.clear(); // a repeated value shows again at the top of a page
    FHeaderItems = {0, 0};
    const bool titled =
        FFirstPageOfSection && FTree->Title && FPage->TitleBeforeHeader && FTree->Title->Visible;
    const bool header = FTree->Header && (!FFirstPageOfSection || FTree->Header->PrintOnFirstPage);
    // A title that leaves no room for the headers below it stands on a page of its own; the headers open
    // the next page, where the body begins.
    FTitleAlone = false;
    if (titled) {
        const double headers = (header ? ChainHeight(*FTree->Header) : 0) +
                               (FTree->ColumnHeader ? ChainHeight(*FTree->ColumnHeader) : 0);
        FTitleAlone = headers > 0 && FY + ChainHeight(*FTree->Title) + headers > BodyBottom() + ReportEpsilon;
        PlaceTop(*FTree->Title);
    }
    if (header && !FTitleAlone) {
        FHeaderItems.first = FResult.Pages.back().Items.size();
        PlaceTop(*FTree->Header);
        FHeaderItems.second = FResult.Pages.back().Items.size();
    }
    if (FTree->ColumnHeader && !FTitleAlone)
        PlaceTop(*FTree->ColumnHeader);
    if (!FFirstPageOfSection) {
        FAggregates.SetReprinting(true);
        for (size_t i = 0; i < reprintCount && i < FReprint.size(); ++i)
            PlaceTop(*FReprint[i]);
        FAggregates.SetReprinting(false);
    }
    FFirstPageOfSection = false;
    FBodyTop = FY;
    // A band that does not fit below the title moves to the next page, which has more room.
    FBodyPlaced = titled;
    FColumns.SetTop(FY);
}

// The band and the children printed with it.
double TReportPager::ChainHeight(const TBandDef& band)
{
    double height = 0;
    const TBandDef* b = &band;
    for (int depth = 0; b && b->Visible && depth <= MaxChildDepth; ++depth) {
        height += FLayout.HeightOf(*b);
        const TBandDef* child = b->ChildName.isEmpty() ? nullptr : FTree->BandNamed(b->ChildName);
        b = child == b ? nullptr : child;
    }
    return height;
}

// A band at the top of a page (title, headers) as far as the room above the page footer reaches: what lies
// below is cut off, with a note, rather than drawn over the footer.
void TReportPager::PlaceTop(const TBandDef& band, int depth)
{
    if (!band.Visible)
        return;
    double height = 0;
    std::vector<TReportLaidObject> laid = FLayout.Layout(band, height);
    const double room = std::max(0.0, BodyBottom() - FY);
    if (height > room + ReportEpsilon) {
        // The band's blank foot goes without a word; what it prints is cut, and named.
        if (std::any_of(laid.begin(), laid.end(), [room](const TReportLaidObject& o) {
                return o.Rect.bottom() > room + ReportEpsilon;
            })) {
            FEvaluator.Warn(QStringLiteral("Pás %1 je vyšší než místo nad patičkou stránky; jeho spodní část "
                                           "se netiskne")
                                .arg(band.Name));
            // What crosses the cut ends at it, except a text that would no longer fit its shortened box: the
            // top of its last line would stand above the footer, so it is left out whole.
            std::erase_if(laid, [this, room](const TReportLaidObject& o) {
                if (o.Rect.bottom() <= room + ReportEpsilon)
                    return false;
                if (o.Rect.top() >= room - ReportEpsilon)
                    return true;
                const QRectF above(o.Rect.topLeft(), QPointF(o.Rect.right(), room));
                return o.Def->Kind == TObjectDef::Memo && FLayout.Overflows(*o.Look, above, o.Text);
            });
            for (TReportLaidObject& o : laid)
                o.Rect.setBottom(std::min(o.Rect.bottom(), room));
        }
        height = room;
    }
    Put(band, laid, height);
    FAggregates.AfterPlaced(band);
    if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
        if (const TBandDef* child = FTree->BandNamed(band.ChildName); child && child != &band)
            PlaceTop(*child, depth + 1);
}

// The page's headers fill it down to the page footer, as they will every page: the body cannot print.
void TReportPager::NoteNoRoom(const TBandDef& band)
{
    FEvaluator.Warn(
        QStringLiteral("Pod záhlavím stránky nezbývá místo nad patičkou; pás %1 se netiskne").arg(band.Name));
}

void TReportPager::EndPage(bool last)
{
    FColumns.ResetPage();
    if (FTree->ColumnFooter)
        PlaceFixed(*FTree->ColumnFooter);
    if (FTree->Footer) {
        const bool first = FResult.Pages.size() == FSectionFirstPage + 1;
        if ((!first || FTree->Footer->PrintOnFirstPage) && (!last || FTree->Footer->PrintOnLastPage)) {
            FY = FPrintable.bottom() - FTree->Footer->Height;
            PlaceFixed(*FTree->Footer);
        }
    }
    if (last && FTree->Header && !FTree->Header->PrintOnLastPage &&
        FHeaderItems.second > FHeaderItems.first) {
        auto& items = FResult.Pages.back().Items;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(FHeaderItems.first),
                    items.begin() + static_cast<std::ptrdiff_t>(FHeaderItems.second));
    }
    if (last)
        FSectionFirstPage = FResult.Pages.size();
}

// A group kept together that has begun lower on this page moves whole to the next one.
void TReportPager::NewPage()
{
    const bool move = FKeep && FKeep->Page == FResult.Pages.size() - 1 && FKeep->Y > FBodyTop + ReportEpsilon;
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

double TReportPager::BodyBottom() const
{
    return FPrintable.bottom() - (FTree->Footer ? FTree->Footer->Height : 0) -
           (FTree->ColumnFooter ? FTree->ColumnFooter->Height : 0);
}

// keepWith: the height of what must stand on the same page right below the band.
void TReportPager::ShowBand(const TBandDef& band, int depth, double keepWith)
{
    if (!band.Visible)
        return;
    if (!FBodyPlaced && BodyBottom() - FY < 1) {
        NoteNoRoom(band);
        return;
    }
    FY = FColumns.Enter(band, FY);
    if (DataLevelOf(band.Kind) > 0)
        FAggregates.Count(band, true);
    const bool across = FColumns.NextAcross(band, FY);
    const TBandDef* child = nullptr;
    if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
        if (const TBandDef* c = FTree->BandNamed(band.ChildName); c && c != &band)
            child = c;
    if (band.KeepChild && child)
        keepWith += FLayout.HeightOf(*child);
    double height = 0;
    std::vector<TReportLaidObject> laid = FLayout.Layout(band, height);
    bool overflow = FTitleAlone || FY + height + keepWith > BodyBottom() + ReportEpsilon;
    if (across && overflow && FColumns.BesideAnother()) {
        FY = FColumns.LineBottom(); // no room beside the line's rows: a new line below them
        FColumns.StartLine(band, FY);
        overflow = FY + height + keepWith > BodyBottom() + ReportEpsilon;
    }
    if (FBodyPlaced && overflow && !band.StartNewPage && !FTitleAlone && FColumns.CanMoveRight()) {
        FY = FColumns.MoveRight();
        if (across)
            FColumns.StartLine(band, FY);
    } else if (FBodyPlaced && (band.StartNewPage || overflow)) {
        NewPage();
        if (across)
            FColumns.StartLine(band, FY);
        laid = FLayout.Layout(band, height); // page numbers and the like as on the new page
    }
    // A band taller than an empty page is cut over pages rather than drawn past the bottom margin.
    if (FY + height > BodyBottom() + ReportEpsilon && (band.Stretched || band.AllowSplit || !FBodyPlaced)) {
        // Dropped (the headers leave no room on any page): nothing was placed that a next band must follow.
        if (!PlaceSplit(band, std::move(laid), height))
            return;
    } else {
        Put(band, laid, height);
    }
    if (across)
        FY = FColumns.EndRow(band, FY);
    FBodyPlaced = true;
    FAggregates.AfterPlaced(band);
    if (child)
        ShowBand(*child, depth + 1);
}

void TReportPager::PlaceFixed(const TBandDef& band, int depth)
{
    if (!band.Visible)
        return;
    double height = 0;
    const std::vector<TReportLaidObject> laid = FLayout.Layout(band, height);
    Put(band, laid, height);
    FAggregates.AfterPlaced(band);
    if (!band.ChildName.isEmpty() && depth < MaxChildDepth)
        if (const TBandDef* child = FTree->BandNamed(band.ChildName); child && child != &band)
            PlaceFixed(*child, depth + 1);
}

void TReportPager::Put(const TBandDef& band, const std::vector<TReportLaidObject>& laid, double height)
{
    const double left = FPrintable.left() + band.Left + FColumns.Left(band);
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
            object.Def->Kind == TObjectDef::Memo && FLayout.Overflows(*object.Look, object.Rect, item.Text);
        item.Checked = object.Checked;
        item.Image = object.Image;
        items.push_back(std::move(item));
    }
    FY += height;
    FColumns.Placed(FY);
}

// A band taller than the rest of the page: what fits stays, texts are cut between lines and go on
// on the next page with the objects below the cut. False when its end found no room (headers fill every
// page), so that it was left out there with a note.
bool TReportPager::PlaceSplit(const TBandDef& band, std::vector<TReportLaidObject> laid, double height)
{
    for (int guard = 0; guard < 10000; ++guard) {
        double room = BodyBottom() - FY;
        if (height <= room + ReportEpsilon) {
            Put(band, laid, height);
            return true;
        }
        if (room < 1) {
            if (!FBodyPlaced) {
                NoteNoRoom(band);
                return false;
            }
            NewPage();
            continue;
        }
        auto [now, later] = FLayout.Cut(std::move(laid), room);
        Put(band, now, room);
        FBodyPlaced = true;
        NewPage();
        laid = std::move(later);
        height -= room;
    }
    return true;
}

// A group kept together begins with its header; when the header itself goes to a new page, the group
// starts at that page's top and need not move.
void TReportPager::OpenGroup(const TBandDef& group)
{
    if (group.KeepTogether && !FKeep) {
        FKeep =
            TKeep{FResult.Pages.size() - 1, FResult.Pages.back().Items.size(), FReprint.size(), FY, &group};
        FAggregates.BeginKeep();
    }
    ShowBand(group);
    if (FKeep && FKeep->Group == &group && FKeep->Page != FResult.Pages.size() - 1)
        DropKeep();
    if (group.ReprintOnNewPage)
        FReprint.push_back(&group);
}

void TReportPager::CloseGroup(const TBandDef& group)
{
    if (FKeep && FKeep->Group == &group)
        DropKeep();
}

void TReportPager::TrimReprint(size_t count)
{
    FReprint.resize(std::min(FReprint.size(), count));
}

void TReportPager::DropKeep()
{
    FKeep.reset();
    FAggregates.EndKeep();
}

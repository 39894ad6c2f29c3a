#pragma once
// TReportPager: puts bands onto the pages of a prepared report: the title, page and column headers and
// footers on every page they belong on, the body's bands one below another, a band that does not fit
// on a new page (or cut over pages when it may split or is taller than a page), headers printed again
// at the top of a new page, and a group kept together moved whole to the next page. Nothing is drawn over
// the page footer: a title that leaves its page's headers no room gets a page of its own, and a title or
// header taller than the room above the footer is cut there with a note (a text that no longer fits its box
// cut there is left out whole).
#include "platform/gui/report/TPreparedReport.h"
#include "platform/gui/report/TReportBandLayout.h"
#include "platform/gui/report/TReportBandTree.h"
#include "platform/gui/report/TReportColumns.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TReportAggregates;
class TReportEvaluator;

class TReportPager
{
public:
    TReportPager(TPreparedReport& report, TReportEvaluator& evaluator, TReportAggregates& aggregates);

    /// Starts the page definition's first page (with its title when the title comes before the header).
    void BeginSection(const TPageDef& page, const TReportBandTree& tree);
    /// Ends its last page.
    void EndSection();
    /// keepWith: the height of what must stand on the same page right below the band.
    void ShowBand(const TBandDef& band, int depth = 0, double keepWith = 0);
    /// The band's height as it would be placed now, for keeping bands together.
    double HeightOf(const TBandDef& band) { return FLayout.HeightOf(band); }

    /// A group header: a group kept together begins with it, and it is printed again on new pages when
    /// it says so.
    void OpenGroup(const TBandDef& group);
    /// The group that began with the header has ended: it is no longer kept together.
    void CloseGroup(const TBandDef& group);
    /// Headers printed again at the top of every new page: how many there are now, one more, and back
    /// to the first count of them when their rows end.
    size_t ReprintCount() const { return FReprint.size(); }
    void Reprint(const TBandDef& header) { FReprint.push_back(&header); }
    void TrimReprint(size_t count);

private:
    struct TKeep
    {
        size_t Page = 0, Item = 0, Reprint = 0;
        double Y = 0;
        const TBandDef* Group = nullptr;
    };

    void StartPage(size_t reprintCount);
    void EndPage(bool last);
    void NewPage();
    double BodyBottom() const;
    void PlaceFixed(const TBandDef& band, int depth = 0);
    void PlaceTop(const TBandDef& band, int depth = 0);
    double ChainHeight(const TBandDef& band);
    void NoteNoRoom(const TBandDef& band);
    void Put(const TBandDef& band, const std::vector<TReportLaidObject>& laid, double height);
    bool PlaceSplit(const TBandDef& band, std::vector<TReportLaidObject> laid, double height);
    void DropKeep();

    TPreparedReport& FResult;
    TReportEvaluator& FEvaluator;
    TReportAggregates& FAggregates;
    TReportBandLayout FLayout;
    TReportColumns FColumns;
    const TPageDef* FPage = nullptr;
    const TReportBandTree* FTree = nullptr;
    QRectF FPrintable;
    std::vector<const TBandDef*> FReprint; // headers printed again at the top of every new page
    std::optional<TKeep> FKeep;
    double FY = 0;
    double FBodyTop = 0;
    bool FBodyPlaced = false;
    bool FTitleAlone = false; // the page holds the title alone: the body begins on the next page
    bool FFirstPageOfSection = true;
    size_t FSectionFirstPage = 0;
    std::pair<size_t, size_t> FHeaderItems{0, 0};
    std::unordered_map<const TObjectDef*, QString> FLastTexts; // of memos that suppress repeated values
};

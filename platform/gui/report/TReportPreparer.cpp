#include "platform/gui/report/TReportPreparer.h"

#include "platform/gui/report/TReportAggregates.h"
#include "platform/gui/report/TReportBandTree.h"
#include "platform/gui/report/TReportEvaluator.h"
#include "platform/gui/report/TReportPager.h"

#include <cstddef>
#include <memory>

namespace {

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

// One pass over the pages: walks the data bands' rows, groups and details and hands the bands to the pager.
class TPreparer
{
public:
    using TForwardValues = TReportAggregates::TForwardValues;

    TPreparer(const std::vector<TReportLink>& links, TDateTime now, const TFormatSettings& settings,
              int totalPages, const TForwardValues* forward, const TReportLimits& limits)
        : FLinks(links), FLimits(limits), FEvaluator(links, now, settings, totalPages, FResult),
          FAggregates(FEvaluator, forward), FPager(FResult, FEvaluator, FAggregates)
    {
        FEvaluator.SetAggregates(&FAggregates);
        FEvaluator.SetCharacterLimit(limits.Characters);
    }

    bool NeedsTotalPages() const { return FEvaluator.NeedsTotalPages(); }
    bool NeedsForwardTotals() const { return FAggregates.NeedsForward(); }
    /// Each total shown above its rows, as it stood when those rows ended, in the order of showing.
    const TForwardValues& ForwardTotals() const { return FAggregates.Recorded(); }

    void PreparePage(const TPageDef& page)
    {
        FTree = std::make_unique<TReportBandTree>(page);
        FEvaluator.SetPage(&page);
        FAggregates.Register(page, *FTree);
        FEvaluator.NoteUnprinted(page);
        FPager.BeginSection(page, *FTree);
        for (TReportDataNode* root : FTree->Roots())
            RunNode(*root);
        if (FTree->Summary)
            FPager.ShowBand(*FTree->Summary);
        FPager.EndSection();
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

    // Rows multiply what a band places: each row first asks whether the report may still grow, and the
    // end of the pass asks once more. Pages are counted once finished, so every check costs the same.
    void CheckLimits()
    {
        for (; FCountedPages + 1 < FResult.Pages.size(); ++FCountedPages)
            FCountedItems += FResult.Pages[FCountedPages].Items.size();
        const std::size_t items =
            FCountedItems + (FResult.Pages.empty() ? 0 : FResult.Pages.back().Items.size());
        if (FResult.Pages.size() > FLimits.Pages)
            throw TReportLimitReached{TReportLimit::Pages};
        if (items > FLimits.Items)
            throw TReportLimitReached{TReportLimit::Items};
    }

    void RewindLinks()
    {
        for (const auto& link : FLinks)
            if (link.Source)
                link.Source->First();
    }

private:
    // Every row a data band steps to, printed or not: a band that places nothing (no height, a filter that
    // passes no row) must not run for ever either.
    void CountRow()
    {
        if (++FRows > FLimits.Rows)
            throw TReportLimitReached{TReportLimit::Rows};
    }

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

    void CloseGroups(const TReportDataNode& node, size_t from, const std::vector<size_t>& reprintAt)
    {
        for (size_t g = node.Groups.size(); g-- > from;) {
            if (node.GroupFooters[g])
                FPager.ShowBand(*node.GroupFooters[g]);
            FPager.TrimReprint(reprintAt[g]);
            FPager.CloseGroup(*node.Groups[g]);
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
                for (; !source->Eof() && !any; source->Next()) {
                    CountRow();
                    any = FEvaluator.Passes(data);
                }
                source->First();
                if (!any)
                    return;
            }
        } else if (data.RowCount <= 0) {
            return;
        }
        const size_t reprintBase = FPager.ReprintCount();
        if (node.Header) {
            FPager.ShowBand(*node.Header, 0, data.KeepHeader ? FPager.HeightOf(data) : 0);
            if (node.Header->ReprintOnNewPage)
                FPager.Reprint(*node.Header);
        }
        const size_t groups = node.Groups.size();
        std::vector<QString> values(groups);
        std::vector<size_t> reprintAt(groups, FPager.ReprintCount());
        TReportBookmark previous;
        bool first = true;
        int line = 0;
        for (int row = 0; source ? !source->Eof() : row < data.RowCount; ++row) {
            CountRow();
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
                reprintAt[g] = FPager.ReprintCount();
                FPager.OpenGroup(*node.Groups[g]);
                line = 0;
            }
            values = std::move(current);
            if (node.Details.empty() || data.PrintIfDetailEmpty || AnyDetailRows(node)) {
                CheckLimits();
                FEvaluator.SetLine(++line);
                const bool keepFooter =
                    data.KeepFooter && node.Footer && !data.FooterAfterEach && IsLastRow(data, source, row);
                FPager.ShowBand(data, 0, keepFooter ? FPager.HeightOf(*node.Footer) : 0);
                for (const TReportDataNode* detail : node.Details) {
                    RunNode(*detail);
                    FEvaluator.SetLine(line);
                }
                if (data.FooterAfterEach && node.Footer)
                    FPager.ShowBand(*node.Footer);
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
            FPager.ShowBand(*node.Footer);
        FPager.TrimReprint(reprintBase);
    }

    // Whether no row that prints follows the current one; the data set stays where it is.
    bool IsLastRow(const TBandDef& data, IReportDataSource* source, int row)
    {
        if (!source)
            return row + 1 >= data.RowCount;
        const TReportBookmark here = source->GetBookmark();
        bool last = true;
        for (source->Next(); !source->Eof() && last; source->Next()) {
            CountRow();
            last = !FEvaluator.Passes(data);
        }
        source->GotoBookmark(here);
        return last;
    }

    const std::vector<TReportLink>& FLinks;
    const TReportLimits& FLimits;
    std::size_t FCountedPages = 0; // finished pages whose items FCountedItems holds
    std::size_t FCountedItems = 0;
    std::size_t FRows = 0;
    TPreparedReport FResult;
    TReportEvaluator FEvaluator;
    TReportAggregates FAggregates;
    TReportPager FPager;
    std::unique_ptr<TReportBandTree> FTree;
};

struct TPass
{
    bool NeedsAgain = false; // the page count or a total shown above its rows was used before it was known
    TPreparer::TForwardValues Forward;
};

TPreparedReport RunPreparation(const std::shared_ptr<const std::vector<TPageDef>>& pages,
                               const std::vector<TReportLink>& links, TDateTime now,
                               const TFormatSettings& settings, int totalPages,
                               const TPreparer::TForwardValues* forward, const TReportLimits& limits,
                               TPass& pass)
{
    TPreparer preparer(links, now, settings, totalPages, forward, limits);
    // Bands outside a master band read the first row of their data set.
    preparer.RewindLinks();
    if (pages)
        for (const auto& page : *pages)
            preparer.PreparePage(page);
    preparer.CheckLimits();
    pass.NeedsAgain = preparer.NeedsTotalPages() || preparer.NeedsForwardTotals();
    pass.Forward = preparer.ForwardTotals();
    return preparer.Finish();
}

} // namespace

TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings, const TReportLimits& limits)
{
    TPositionGuard guard(links);
    TPreparedReport result;
    try {
        TPass first;
        result = RunPreparation(pages, links, now, settings, 0, nullptr, limits, first);
        // The page count and the totals shown above their rows are known after a first pass: a report
        // that uses them is laid out again with them.
        if (first.NeedsAgain) {
            const int total = static_cast<int>(result.Pages.size());
            TPass second;
            result = RunPreparation(pages, links, now, settings, total, &first.Forward, limits, second);
        }
    } catch (const TReportLimitReached& reached) {
        // Part of a report could pass for the whole of it on paper: none is shown.
        result = {};
        result.Warnings.push_back(ReportLimitNote(reached.Limit, limits));
    }
    result.Definitions = std::move(pages);
    return result;
}

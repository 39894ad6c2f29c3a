/*
 * Keeps running values for each aggregate call found in a page's expressions: COUNT, SUM, MIN,
 * MAX, and a mean for any other name. Register links each call to the data band whose rows it
 * counts and to the non-data band whose showing resets it. The report loop then calls AfterPlaced
 * after each band, which counts data rows and resets shown totals. Totals shown in headers and
 * titles are recorded for each group, so that a later pass given them as forward values can print
 * them before their rows are counted. The keep calls save page-footer totals and the rows counted
 * while a block is placed, so those totals can be restored or replayed.
 */
#include "platform/gui/report/TReportAggregates.h"

#include "platform/gui/report/TReportEvaluator.h"
#include "platform/gui/report/TReportValues.h"

#include <cstdint>

void TReportAggregate::Reset()
{
    AnyDouble = AnyCurrency = false;
    Whole = Units = TExactSum();
    Float = 0;
    Count = Values = 0;
    Min.reset();
    Max.reset();
}

TReportAggregates::TReportAggregates(TReportEvaluator& evaluator, const TForwardValues* forward)
    : FEvaluator(evaluator), FForward(forward)
{
}

// Each aggregate counts the rows of its data band and starts again after the band it is shown in.
void TReportAggregates::Register(const TPageDef& page, const TReportBandTree& tree)
{
    // Everything is cleared, and any keep ended, so Register can be called again for each page.
    FAggregates.clear();
    FCountedBy.clear();
    FShownIn.clear();
    EndKeep();
    // Headers, footers, group headers and group footers count the rows of their node's data band;
    // an empty group-footer slot is skipped.
    std::unordered_map<const TBandDef*, const TBandDef*> dataOf; // footers to their data band
    for (const auto& node : tree.Nodes()) {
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
    // The fallback for a band tied to no data band, such as a report title.
    const TBandDef* firstData = tree.Roots().empty() ? nullptr : tree.Roots().front()->Data;
    for (const auto& band : page.Bands)
        for (const auto& object : band.Objects)
            for (const auto& segment : object.Segments) {
                std::vector<const TExprNode*> found;
                CollectAggregates(segment.Expr, found);
                for (const TExprNode* node : found) {
                    const TBandDef* data = nullptr;
                    // A band named in the call must be a data band; otherwise the call's text is
                    // warned about and it is not counted.
                    if (!node->Band.isEmpty()) {
                        data = tree.BandNamed(node->Band);
                        if (!data || DataLevelOf(data->Kind) == 0) {
                            FEvaluator.Warn(ReportWarningOf(segment.Text));
                            continue;
                        }
                    } else {
                        // A data band counts its own rows; other bands take their node's data
                        // band, then the first root's.
                        data = DataLevelOf(band.Kind) > 0 ? &band
                               : dataOf.count(&band)      ? dataOf[&band]
                                                          : firstData;
                    }
                    if (!data)
                        continue;
                    // Keyed by expression node, so the same text in two objects makes two
                    // aggregates.
                    TReportAggregate& a = FAggregates[node];
                    a.Node = node;
                    a.Written = segment.Text;
                    FCountedBy[data].push_back(&a);
                    // Count serves only aggregates whose OwnRow matches its ownRow argument;
                    // AfterPlaced counts only those placed outside their data band.
                    a.OwnRow = data == &band;
                    // Only aggregates in non-data bands are reset by showing; bit 2 of the node's
                    // flags keeps an aggregate off that list, so it runs on across showings.
                    if (DataLevelOf(band.Kind) == 0 && !(node->Flags & 2))
                        FShownIn[&band].push_back(&a);
                    // Page-footer totals are the ones the keep calls save and restore.
                    a.PerPage = band.Kind == TBandKind::PageFooter;
                    a.Forward = band.Kind == TBandKind::GroupHeader || band.Kind == TBandKind::Header ||
                                band.Kind == TBandKind::ReportTitle;
                }
            }
}

void TReportAggregates::Count(const TBandDef& data, bool ownRow)
{
    const auto counted = FCountedBy.find(&data);
    if (counted == FCountedBy.end())
        return;
    for (TReportAggregate* a : counted->second) {
        if (a->OwnRow != ownRow)
            continue;
        std::optional<Variant> value;
        // A first argument that cannot be evaluated still counts the row but adds no value; a call
        // without arguments only counts.
        if (!a->Node->Args.empty()) {
            value = FEvaluator.Value(*a->Node->Args[0], a->Written);
            if (!value) {
                ++a->Count;
                continue;
            }
        }
        Add(*a, value);
        // While a block is kept, page-footer rows are remembered so that KeepMovesIn can replay
        // them.
        if (FKeeping && a->PerPage)
            FKeptCounted.emplace_back(a, value);
    }
}

void TReportAggregates::Add(TReportAggregate& a, const std::optional<Variant>& value)
{
    // Count covers every row, Values only the non-null ones, which the mean divides by.
    ++a.Count;
    if (!value || value->IsNull())
        return;
    ++a.Values;
    // Currency, integers and floats go to separate sums, so integer and currency totals stay
    // exact.
    if (value->Holds<Currency>()) {
        a.AnyCurrency = true;
        a.Units.Add(value->AsCurrency().Units());
    } else if (value->Holds<std::int32_t>() || value->Holds<std::int64_t>()) {
        a.Whole.Add(value->AsInt64());
    } else if (value->Holds<double>() || value->Holds<TVariantDate>()) {
        a.AnyDouble = true;
        a.Float += value->AsFloat();
    } else {
        double d = 0;
        if (TryStrToFloat(value->AsString(FEvaluator.Settings()), d, FEvaluator.Settings())) {
            a.AnyDouble = true;
            a.Float += d;
        }
    }
    // MIN and MAX compare values of any kind, text included.
    if (!a.Min || CompareReportValues(*value, *a.Min, FEvaluator.Settings()) < 0)
        a.Min = *value;
    if (!a.Max || CompareReportValues(*value, *a.Max, FEvaluator.Settings()) > 0)
        a.Max = *value;
}

void TReportAggregates::AfterPlaced(const TBandDef& band)
{
    // Data rows are counted after the band is placed, only for aggregates not placed in it.
    if (DataLevelOf(band.Kind) > 0)
        Count(band, false);
    const auto shown = FShownIn.find(&band);
    if (shown != FShownIn.end())
        for (TReportAggregate* a : shown->second) {
            if (a->Forward && FReprinting)
                continue; // the group goes on
            // A header shown again begins the next group: what was counted since was the last one's.
            if (a->Forward && a->Shown++ > 0)
                FRecorded[a->Node].push_back(ValueOf(*a));
            // Reset after showing, so the next group starts from zero.
            a->Reset();
        }
}

std::optional<Variant> TReportAggregates::Value(const TExprNode& node)
{
    const auto found = FAggregates.find(&node);
    if (found == FAggregates.end())
        return std::nullopt;
    const TReportAggregate& a = found->second;
    // The first header printed reads recorded value 0 and the second value 1; a reprint of the
    // second, with Shown already 2, reads 1 again.
    if (a.Forward) {
        // A header printed again on a new page shows the total of the group it began.
        const std::int64_t showing = FReprinting && a.Shown > 0 ? a.Shown - 1 : a.Shown;
        if (FForward) {
            const auto known = FForward->find(&node);
            if (known != FForward->end() && showing < static_cast<std::int64_t>(known->second.size()))
                return known->second[static_cast<size_t>(showing)];
        }
        // Without a recorded value the running total is shown, and FNeedsForward tells the caller
        // that recorded values were missing.
        FNeedsForward = true;
    }
    return ValueOf(a);
}

Variant TReportAggregates::ValueOf(const TReportAggregate& a) const
{
    const TExprNode& node = *a.Node;
    if (node.Name == "COUNT")
        return Variant(a.Count);
    if (node.Name == "MIN" || node.Name == "MAX") {
        const auto& v = node.Name == "MIN" ? a.Min : a.Max;
        return v ? *v : Variant();
    }
    const __int128 whole = a.Whole.Value();
    // Integers are scaled into currency units when any value was currency: whole 3 plus 2.50 in
    // currency gives currency 5.50.
    const __int128 units = a.Units.Value() + whole * Currency::Scale;
    const __int128 exact = a.AnyCurrency ? units : whole;
    // A sum outside int64, or one that holds any float, is given as a double.
    const bool fits = exact >= INT64_MIN && exact <= INT64_MAX;
    const double total =
        static_cast<double>(a.Units.Value()) / Currency::Scale + static_cast<double>(whole) + a.Float;
    Variant sum = a.AnyDouble || !fits ? Variant(total)
                  : a.AnyCurrency      ? Variant(Currency::FromUnits(static_cast<std::int64_t>(units)))
                                       : Variant(static_cast<std::int64_t>(whole));
    if (node.Name == "SUM")
        return sum;
    // The mean of no values is integer 0.
    if (a.Values == 0)
        return Variant(std::int64_t(0));
    // Only all-currency means are divided in Currency; others in double, so integers 1 and 2 give
    // 1.5.
    if (a.AnyDouble || !a.AnyCurrency || !fits)
        return Variant(total / static_cast<double>(a.Values));
    return Variant(sum.AsCurrency() / Currency::FromInt(a.Values));
}

void TReportAggregates::EndSection()
{
    // Each forward total that was shown records its last group here, since AfterPlaced records a
    // group only when the next header comes.
    for (auto& [node, a] : FAggregates)
        if (a.Forward && a.Shown > 0)
            FRecorded[node].push_back(ValueOf(a));
}

void TReportAggregates::BeginKeep()
{
    // Each page-footer aggregate is copied before a kept block, so KeepMovesOut can undo the rows
    // counted in it.
    FKeeping = true;
    FKeptPageTotals.clear();
    FKeptCounted.clear();
    for (auto& [node, aggregate] : FAggregates)
        if (aggregate.PerPage)
            FKeptPageTotals.emplace_back(&aggregate, aggregate);
}

void TReportAggregates::EndKeep()
{
    FKeeping = false;
    FKeptPageTotals.clear();
    FKeptCounted.clear();
}

void TReportAggregates::KeepMovesOut()
{
    // Page totals go back to their values from before the kept block.
    for (auto& [aggregate, before] : FKeptPageTotals)
        *aggregate = before;
}

void TReportAggregates::KeepMovesIn()
{
    // Each remembered row is added again to the page totals as they now stand, then keeping stops.
    for (const auto& [aggregate, value] : FKeptCounted)
        Add(*aggregate, value);
    EndKeep();
}

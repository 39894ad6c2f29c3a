#pragma once
// TReportAggregates: the totals of a page's texts (SUM, COUNT, MIN, MAX, AVG): each counts the rows of
// its data band and starts again after the band it is shown in. A total shown above its rows (a group
// header, a header, the title) is known only once those rows are counted: the first pass records it,
// and the second pass shows it.
#include "platform/gui/report/TReportBandTree.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TReportEvaluator;

// A sum in 128 bits, held as two halves so that the aggregates in their map need no 16-byte alignment.
struct TExactSum
{
    std::uint64_t Low = 0;
    std::int64_t High = 0;

    __int128 Value() const { return static_cast<__int128>(High) * (static_cast<__int128>(1) << 64) + Low; }
    void Add(std::int64_t value)
    {
        const __int128 sum = Value() + value;
        Low = static_cast<std::uint64_t>(sum);
        High = static_cast<std::int64_t>(sum >> 64);
    }
};

struct TReportAggregate
{
    const TExprNode* Node = nullptr;
    QString Written;        // the memo's text of it, for warnings
    bool PerPage = false;   // shown in the page footer
    bool Forward = false;   // shown above its rows (a group header, a header, the title): the total of
                            // the rows that follow, known from the first pass
    std::int64_t Shown = 0; // times its band has been placed
    bool OwnRow = false;    // shown in the data band it counts: the row counts before it is shown
    bool AnyDouble = false, AnyCurrency = false;
    // Whole numbers and amounts are summed apart and exactly, in 128 bits: a total past 64 bits shows as
    // the nearest double rather than wrapped to a number of the other sign.
    TExactSum Whole;
    TExactSum Units;  // amounts, in units of 1/10000
    double Float = 0; // binary floating values
    std::int64_t Count = 0, Values = 0;
    std::optional<Variant> Min, Max;

    void Reset();
};

class TReportAggregates
{
public:
    /// Each total shown above its rows, as it stood when those rows ended, in the order of showing.
    using TForwardValues = std::unordered_map<const TExprNode*, std::vector<Variant>>;

    /// forward: what the first pass recorded; null in the first pass.
    TReportAggregates(TReportEvaluator& evaluator, const TForwardValues* forward);

    /// Takes the totals of the page's texts, in place of those of the page before.
    void Register(const TPageDef& page, const TReportBandTree& tree);
    /// ownRow: the totals shown in the data band itself, counted before its row is laid out; the others
    /// after it is placed.
    void Count(const TBandDef& data, bool ownRow);
    /// After a band is placed: the totals it shows start again.
    void AfterPlaced(const TBandDef& band);
    /// What the total shows now; nullopt for an expression that is no total of this page.
    std::optional<Variant> Value(const TExprNode& node);
    /// Placing the headers of groups that go on from the page before: their totals go on too.
    void SetReprinting(bool reprinting) { FReprinting = reprinting; }
    /// At the end of the page's bands: the totals shown above rows still open are recorded.
    void EndSection();

    bool NeedsForward() const { return FNeedsForward; }
    const TForwardValues& Recorded() const { return FRecorded; }

    /// A group kept together begins: the page totals as they stand, and what is counted into them since.
    void BeginKeep();
    void EndKeep();
    /// The kept group moves to a new page: the old page's totals leave its rows out ...
    void KeepMovesOut();
    /// ... and the new page counts them.
    void KeepMovesIn();

private:
    Variant ValueOf(const TReportAggregate& a) const;
    void Add(TReportAggregate& a, const std::optional<Variant>& value);

    TReportEvaluator& FEvaluator;
    const TForwardValues* FForward;
    bool FNeedsForward = false;
    bool FReprinting = false;
    TForwardValues FRecorded;
    std::unordered_map<const TExprNode*, TReportAggregate> FAggregates;
    std::unordered_map<const TBandDef*, std::vector<TReportAggregate*>> FCountedBy;
    std::unordered_map<const TBandDef*, std::vector<TReportAggregate*>> FShownIn;
    bool FKeeping = false;
    std::vector<std::pair<TReportAggregate*, TReportAggregate>> FKeptPageTotals;    // when the group began
    std::vector<std::pair<TReportAggregate*, std::optional<Variant>>> FKeptCounted; // into page totals since
};

#pragma once
// TReportLimits: how much one preparation of a report may do, and the note that names the limit a report
// reached instead of showing part of it.
#include <QString>

#include <cstddef>

/// Far above any form's print (a few hundred pages of a few thousand characters, thousands of rows and
/// objects), low enough that a template multiplied by many rows ends in a note within seconds, not in hours
/// or in running out of memory.
struct TReportLimits
{
    std::size_t Pages = 10'000;
    std::size_t Items = 500'000;         // memos, lines, rectangles and pictures over all pages
    std::size_t Rows = 1'000'000;        // rows the data bands step to, printed or filtered out
    std::size_t Characters = 10'000'000; // of the memo texts evaluated, each time one is laid out
};

enum class TReportLimit
{
    Pages,
    Items,
    Rows,
    Characters
};

/// Thrown where preparation passes a limit; caught where it began.
struct TReportLimitReached
{
    TReportLimit Limit;
};

/// The note a report shows instead of its pages when it passed the limit.
QString ReportLimitNote(TReportLimit limit, const TReportLimits& limits);
/// The note when the memory ran out while the report was prepared.
QString ReportOutOfMemoryNote();

#pragma once
// TReportPreparer: lays a template's bands out onto pages from the linked data sets: the report title
// once, page and column headers and footers on every page, a master band per row of its data set with its
// header, footer and groups around the rows and its detail bands walked for each row, child bands after
// their parent, the summary at the end. Stretched bands grow with their texts; a band that does not fit
// goes to a new page (or is split there when it is taller than a page). Totals count the printed rows.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/gui/report/IReportDataSource.h"
#include "platform/gui/report/TPreparedReport.h"
#include "platform/gui/report/TReportLink.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

/// How much one preparation may place: far above any form's print (tens of pages, a few thousand objects),
/// low enough that a template multiplied by many rows ends in a note within seconds, not in hours.
struct TReportLimits
{
    std::size_t Pages = 10'000;
    std::size_t Items = 500'000; // memos, lines, rectangles and pictures over all pages
};

/// The note a report too large to prepare shows instead of its pages.
QString ReportTooLargeNote();

/// Every linked data set is walked from its first row and put back on the row it stood on before,
/// also when preparation fails. now is the moment that [Date] and [Time] show. A report that would place
/// more than the limits allow stops there and gives no pages, only ReportTooLargeNote().
TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings = FormatSettings(),
                              const TReportLimits& limits = TReportLimits());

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
#include "platform/gui/report/TReportLimits.h"
#include "platform/gui/report/TReportLink.h"

#include <QString>

#include <memory>
#include <vector>

/// Every linked data set is walked from its first row and put back on the row it stood on before,
/// also when preparation fails. now is the moment that [Date] and [Time] show. A report that would go past
/// a limit stops there and gives no pages, only the note naming that limit (ReportLimitNote()).
TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings = FormatSettings(),
                              const TReportLimits& limits = TReportLimits());

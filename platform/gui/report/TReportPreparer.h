#pragma once
// TReportPreparer: lays a template's bands out onto pages from the linked data sets: the report title
// once, page header and footer on every page, a master band per row of its data set with its header
// and footer around the rows, the summary at the end, and a new page when a band does not fit.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/gui/report/IReportDataSource.h"
#include "platform/gui/report/TPreparedReport.h"

#include <QString>

#include <memory>
#include <vector>

struct TReportLink
{
    QString Name; // the name the template uses, compared without regard to letter case
    IReportDataSource* Source = nullptr;
};

/// Every linked data set is walked from its first row and put back on the row it stood on before,
/// also when preparation fails. now is the moment that [Date] and [Time] show.
TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings = FormatSettings());

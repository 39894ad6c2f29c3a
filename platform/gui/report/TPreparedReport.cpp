/*
 * Converts a page's paper size in millimetres to template units with ReportUnitsPerMm.
 */
#include "platform/gui/report/TPreparedReport.h"

#include "platform/gui/report/TReportTemplate.h"

double TPreparedPage::WidthUnits() const
{
    return PaperWidth * ReportUnitsPerMm;
}

double TPreparedPage::HeightUnits() const
{
    return PaperHeight * ReportUnitsPerMm;
}

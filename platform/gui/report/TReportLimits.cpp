/*
 * Builds the texts a report shows instead of its pages when preparation stopped. One names the
 * limit passed, with its number taken from the limits, and the other covers running out of memory.
 */
#include "platform/gui/report/TReportLimits.h"

// Each case fills in the phrase for its limit, and the phrase is placed into one shared sentence.
QString ReportLimitNote(TReportLimit limit, const TReportLimits& limits)
{
    QString what;
    switch (limit) {
    case TReportLimit::Pages:
        what = QStringLiteral("měl by víc než %1 stran").arg(limits.Pages);
        break;
    case TReportLimit::Items:
        what = QStringLiteral("měl by víc než %1 tištěných objektů").arg(limits.Items);
        break;
    case TReportLimit::Rows:
        what = QStringLiteral("jeho pásy by prošly víc než %1 řádků").arg(limits.Rows);
        break;
    case TReportLimit::Characters:
        what = QStringLiteral("jeho texty by měly víc než %1 znaků").arg(limits.Characters);
        break;
    }
    return QStringLiteral(
               "Report nelze připravit: %1, víc se nepřipravuje; zkontrolujte šablonu reportu a jeho "
               "data")
        .arg(what);
}

QString ReportOutOfMemoryNote()
{
    return QStringLiteral("Report nelze připravit: šablona a data jsou na dostupnou paměť příliš velké");
}

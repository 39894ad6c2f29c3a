#pragma once
// TReportLink: a data set linked to a report under the name its template uses.
#include "platform/gui/report/IReportDataSource.h"

#include <QString>

struct TReportLink
{
    QString Name; // the name the template uses, compared without regard to letter case
    IReportDataSource* Source = nullptr;
};

#pragma once
// Every text of a prepared report, one item a line, for the template tests to search.
#include "platform/gui/report/TfrxReport.h"

#include <QString>

inline QString VsechenText(const TfrxReport& report)
{
    QString text;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            text += item.Text + '\n';
    return text;
}

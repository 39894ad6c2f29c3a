#pragma once
// TReportDisplayFormat: a memo's display format ("DisplayFormat.Kind" and ".FormatStr") applied to the
// values of its field expressions: numbers in the "%[width][.decimals]d|f|n|g|e|m" form or as a mask
// ("#,##0.00", "0.0", "#,##0;-#,##0") through the same separators, dates with
// the d/m/y/h/n/s tokens, Booleans as "false text,true text".
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"

#include <QString>

#include <optional>
#include <vector>

class TReportElement;

struct TDisplayFormat
{
    enum TKind
    {
        Text,
        Numeric,
        DateTime,
        Boolean
    };
    TKind Kind = Text;
    QString FormatStr;
    QString DecimalSeparator;  // empty: the settings' separator
    QString ThousandSeparator; // empty: a no-break space, the Czech grouping
};

/// The memo's "DisplayFormat.*" attributes, or with prefix empty an item of its "Formats" list.
TDisplayFormat ReadDisplayFormat(const TReportElement& memo,
                                 const QString& prefix = QStringLiteral("DisplayFormat."));

/// What printed reports show numbers and dates with, as Czech paper has them: a decimal comma and
/// "dd.MM.yyyy" (thousands are grouped by a no-break space). Filings keep FormatSettings() apart.
const TFormatSettings& ReportPrintSettings();

/// Delphi's FormatFloat patterns ("0.00", "#,##0.00", "0.###", "#,##0 Kč;(#,##0 Kč)") with the settings'
/// decimal separator and a no-break space between thousands.
QString FormatFloatPattern(const QString& pattern, double value, const TFormatSettings& settings);

/// Delphi's Format over its values: "%s", "%d", "%x", "%n", "%f", "%m", "%g", "%e" with width and precision,
/// each conversion taking the next value; nullopt when a value is missing or is no number where one is
/// needed.
std::optional<QString> FormatValues(const QString& pattern, const std::vector<Variant>& values,
                                    const TFormatSettings& settings);

/// A value the format cannot take (a text that is not a number under a numeric format) is shown as its
/// text; an empty value stays empty; date 0 means "no date" and is shown empty.
QString FormatDisplayValue(const Variant& value, const TDisplayFormat& format,
                           const TFormatSettings& settings = FormatSettings());

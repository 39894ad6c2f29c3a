#include "platform/gui/report/TReportDisplayFormat.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "platform/gui/report/TReportElement.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

std::optional<double> AsNumber(const Variant& value, const TFormatSettings& settings)
{
    const auto& v = value.Value();
    if (std::holds_alternative<std::string>(v)) {
        double d = 0;
        const std::string& text = std::get<std::string>(v);
        if (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
            return d;
        return std::nullopt;
    }
    if (value.IsNull())
        return std::nullopt;
    try {
        return value.AsFloat();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

QString Group(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// One "%..." conversion of a Delphi-style format string.
QString FormatNumber(double number, QChar type, int precision, const QString& decimal,
                     const QString& thousand)
{
    const QChar t = type.toLower();
    QString text;
    if (t == 'd') {
        const long long whole = std::llround(number);
        text = QString::number(std::llabs(whole));
        if (precision > 0 && text.size() < precision)
            text = QString(precision - text.size(), '0') + text;
        return whole < 0 ? "-" + text : text;
    }
    if (t == 'g') {
        text = QString::fromStdString(FloatToStr(number));
        return text.replace('.', decimal);
    }
    if (t == 'e') {
        text = QString::number(number, 'E', precision < 0 ? 14 : precision);
        return text.replace('.', decimal);
    }
    const int decimals = precision < 0 ? 2 : precision;
    text = QString::number(std::fabs(number), 'f', decimals);
    QString whole = text.section('.', 0, 0);
    const QString fraction = text.section('.', 1);
    if (t == 'n' || t == 'm')
        whole = Group(whole, thousand);
    text = fraction.isEmpty() ? whole : whole + decimal + fraction;
    const bool negative = number < 0 && text.contains(QRegularExpression("[1-9]"));
    if (negative)
        text = "-" + text;
    if (t == 'm')
        text += QStringLiteral(" Kč");
    return text;
}

QString ApplyNumberFormat(double number, const QString& format, const QString& decimal,
                          const QString& thousand)
{
    if (format.isEmpty())
        return FormatNumber(number, 'g', -1, decimal, thousand);
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool leftAlign = j < format.size() && format[j] == '-';
        if (leftAlign)
            ++j;
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        if (j >= format.size() || !QString("dfngemDFNGEM").contains(format[j])) {
            out += format.mid(i, j - i); // not a conversion: literal
            i = j - 1;
            continue;
        }
        QString text = FormatNumber(number, format[j], precision, decimal, thousand);
        if (text.size() < width)
            text = leftAlign ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        i = j;
    }
    return out;
}

} // namespace

const TFormatSettings& ReportPrintSettings()
{
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.DecimalSeparator = ',';
        s.DateSeparator = '.';
        s.ShortDateFormat = "dd.MM.yyyy";
        s.TimeSeparator = ':';
        return s;
    }();
    return settings;
}

TDisplayFormat ReadDisplayFormat(const TReportElement& memo)
{
    TDisplayFormat f;
    const QString kind = memo.Attribute("DisplayFormat.Kind");
    if (kind == "fkNumeric")
        f.Kind = TDisplayFormat::Numeric;
    else if (kind == "fkDateTime")
        f.Kind = TDisplayFormat::DateTime;
    else if (kind == "fkBoolean")
        f.Kind = TDisplayFormat::Boolean;
    f.FormatStr = memo.Attribute("DisplayFormat.FormatStr");
    f.DecimalSeparator = memo.Attribute("DisplayFormat.DecimalSeparator");
    f.ThousandSeparator = memo.Attribute("DisplayFormat.ThousandSeparator");
    return f;
}

QString FormatDisplayValue(const Variant& value, const TDisplayFormat& format,
                           const TFormatSettings& settings)
{
    const QString text = QString::fromStdString(value.AsString(settings));
    if (format.Kind == TDisplayFormat::Text || value.IsNull() || text.trimmed().isEmpty())
        return text;
    switch (format.Kind) {
    case TDisplayFormat::Numeric: {
        const auto number = AsNumber(value, settings);
        if (!number)
            return text;
        const QString decimal = format.DecimalSeparator.isEmpty() ? QString(QChar(settings.DecimalSeparator))
                                                                  : format.DecimalSeparator;
        const QString thousand =
            format.ThousandSeparator.isEmpty() ? QString(QChar(0x00A0)) : format.ThousandSeparator;
        return ApplyNumberFormat(*number, format.FormatStr, decimal, thousand);
    }
    case TDisplayFormat::DateTime: {
        TDateTime date = 0;
        if (value.Holds<std::string>()) {
            if (!TryStrToDate(value.AsString(settings), date, settings))
                return text;
        } else {
            const auto number = AsNumber(value, settings);
            if (!number)
                return text;
            date = *number;
        }
        if (date == 0)
            return {};
        const QString f =
            format.FormatStr.isEmpty() ? QString::fromStdString(settings.ShortDateFormat) : format.FormatStr;
        return QString::fromStdString(FormatDateTime(f.toStdString(), date, settings));
    }
    case TDisplayFormat::Boolean: {
        bool truth = false;
        if (value.Holds<bool>())
            truth = value.AsBoolean();
        else if (const auto number = AsNumber(value, settings))
            truth = *number != 0;
        else
            truth = text.trimmed().compare("True", Qt::CaseInsensitive) == 0;
        const QStringList words = format.FormatStr.split(',');
        if (words.size() < 2)
            return truth ? QStringLiteral("True") : QStringLiteral("False");
        return truth ? words[1] : words[0];
    }
    case TDisplayFormat::Text:
        break;
    }
    return text;
}

/*
 * Turns report values into printed text. FormatFloatPattern applies a FormatFloat-style mask.
 * FormatValues walks "%" conversions and uses one value per conversion. FormatDisplayValue picks a
 * path from the kind that ReadDisplayFormat reads off a memo. Masks go through FormatMask and
 * FormatSection, and "%" strings go through WalkConversions and FormatNumber. Both number paths
 * round with FixedDigits and group thousands with Group. Values become doubles through AsNumber.
 * The only state is the static settings object that ReportPrintSettings builds once, on its first
 * call.
 */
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
    // Text is tried with the caller's settings first and then with TFormatSettings::Comma(). Text
    // that neither can parse gives nullopt, so the caller shows the raw text instead of failing.
    if (std::holds_alternative<std::string>(v)) {
        double d = 0;
        const std::string& text = std::get<std::string>(v);
        if (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
            return d;
        return std::nullopt;
    }
    if (value.IsNull())
        return std::nullopt;
    // For any other non-null value, an Exception from AsFloat also becomes nullopt rather than
    // escaping to the report.
    try {
        return value.AsFloat();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The digits of a magnitude with the decimals given, a half rounded away from zero as on paper.
QString FixedDigits(double magnitude, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = magnitude * scale;
    // std::round rounds halves away from zero: 0.125 with 2 decimals scales to 12.5, rounds to 13
    // and prints "0.13". Non-finite values and scaled values at or above 1e15 skip this rounding
    // and go straight to QString::number.
    const double rounded = std::isfinite(scaled) && scaled < 1e15 ? std::round(scaled) / scale : magnitude;
    return QString::number(rounded, 'f', decimals);
}

QString Group(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    // A separator goes before every digit whose remaining count is a multiple of three, never
    // before the first. For example, "1234567" becomes "1 234" at i=1 and then "1 234 567" at i=4.
    // The input must be bare digits with no sign, which is why callers pass magnitudes.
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
    // The 9.2e18 bound keeps llround inside long long. Larger 'd' values fall through to the fixed
    // path with 0 decimals. Here the precision is a minimum digit count: 42 with precision 5 gives
    // "00042", and -42 gives "-00042".
    if (t == 'd' && std::isfinite(number) && std::fabs(number) < 9.2e18) {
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
        // 'e' uses an upper-case exponent and 14 digits when no precision was given.
        text = QString::number(number, 'E', precision < 0 ? 14 : precision);
        return text.replace('.', decimal);
    }
    // 'f', 'n' and 'm' default to 2 decimals. 'd' only arrives here when it is out of range.
    const int decimals = t == 'd' ? 0 : precision < 0 ? 2 : precision;
    text = FixedDigits(std::fabs(number), decimals);
    QString whole = text.section('.', 0, 0);
    const QString fraction = text.section('.', 1);
    if (t == 'n' || t == 'm')
        whole = Group(whole, thousand);
    text = fraction.isEmpty() ? whole : whole + decimal + fraction;
    // The sign is kept only if a non-zero digit survives rounding, so -0.004 with 2 decimals
    // prints "0,00" and not "-0,00".
    const bool negative = number < 0 && text.contains(QRegularExpression("[1-9]"));
    if (negative)
        text = "-" + text;
    // The currency suffix goes after the sign and digits, so a negative 'm' reads "-5,00 Kč".
    if (t == 'm')
        text += QStringLiteral(" Kč");
    return text;
}

// Walks the "%[-][width][.precision]type" conversions of a Delphi format string; convert gives the text
// of one (nullopt: the whole format fails). A "%" not followed by one of types is literal.
template <class TConvert>
std::optional<QString> WalkConversions(const QString& format, const QString& types, TConvert convert)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // "%%" writes a single percent sign and consumes both characters.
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
        // The 1000 cap stops int overflow. Digits left unread then sit where the type should be,
        // so the whole run is copied as literal text: "%12345d" prints unchanged.
        while (j < format.size() && format[j].isDigit() && width < 1000)
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit() && precision < 1000)
                precision = precision * 10 + format[j++].digitValue();
        }
        // A run such as "%5q", or a trailing "%", is copied as written, and the walk resumes at
        // the character that stopped it.
        if (j >= format.size() || !types.contains(format[j], Qt::CaseInsensitive)) {
            out += format.mid(i, j - i); // not a conversion: literal
            i = j - 1;
            continue;
        }
        // A precision of -1 means none was given, and each conversion picks its own default.
        const std::optional<QString> converted = convert(format[j], precision);
        if (!converted)
            return std::nullopt;
        QString text = *converted;
        // Width only pads with spaces; text longer than the width is never cut.
        if (text.size() < width)
            text = leftAlign ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        i = j;
    }
    return out;
}

QString ApplyNumberFormat(double number, const QString& format, const QString& decimal,
                          const QString& thousand)
{
    // An empty format prints the number like "%g".
    if (format.isEmpty())
        return FormatNumber(number, 'g', -1, decimal, thousand);
    // Every conversion in the format gets the same number. The lambda always returns a value, so
    // the walk never yields nullopt and the dereference holds.
    return *WalkConversions(format, QStringLiteral("dfngem"), [&](QChar type, int precision) {
        return std::optional<QString>(FormatNumber(number, type, precision, decimal, thousand));
    });
}

// Literal text of a pattern part: quotes removed.
QString Unquote(const QString& text)
{
    QString out;
    QChar quote;
    // Either quote character opens a literal that only the same character closes. The quotes
    // themselves are dropped, and an unclosed quote keeps the rest of the text as literal.
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

QString FormatSection(const QString& section, double value, bool withSign, const QString& decimal,
                      const QString& thousand)
{
    qsizetype first = -1, last = -1;
    bool quoted = false;
    // first and last mark the outermost '0' or '#' outside quotes. Everything before and after
    // them is literal text.
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == '"' || c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == '0' || c == '#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section with no placeholder prints only its literal text and never shows the value.
    if (first < 0)
        return Unquote(section);
    // A separator right after the last placeholder still belongs to the number.
    const QString core = section.mid(first, last - first + 1);
    const qsizetype point = core.indexOf('.');
    const QString whole = point < 0 ? core : core.left(point);
    const QString fraction = point < 0 ? QString() : core.mid(point + 1);
    // For "#,##0.00": minWhole is 1, grouping is on, and both minDecimals and maxDecimals are 2.
    // For "0.###": minDecimals is 0 and maxDecimals is 3.
    const int minWhole = static_cast<int>(whole.count('0'));
    const int minDecimals = static_cast<int>(fraction.count('0'));
    const int maxDecimals = static_cast<int>(fraction.count('0') + fraction.count('#'));
    const bool grouping = whole.contains(',');

    QString digits = FixedDigits(std::fabs(value), maxDecimals);
    QString intPart = digits.section('.', 0, 0);
    QString fracPart = digits.section('.', 1);
    // Optional '#' decimals drop trailing zeros. 1234.5 with "#,##0.##" rounds to "1234.50", trims
    // to "5" and prints "1 234,5".
    while (fracPart.size() > minDecimals && fracPart.endsWith('0'))
        fracPart.chop(1);
    // With no required whole digit, a lone zero disappears: 0.5 with "#.##" prints ",5".
    if (intPart == "0" && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend('0');
    if (grouping)
        intPart = Group(intPart, thousand);
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += decimal + fracPart;
    // withSign is false for the negative and zero sections, which carry their own notation such as
    // parentheses. As in FormatNumber, the minus appears only when a non-zero digit is printed.
    const bool negative =
        withSign && value < 0 && QString(intPart + fracPart).contains(QRegularExpression("[1-9]"));
    return Unquote(section.left(first)) + (negative ? "-" : "") + number + Unquote(section.mid(last + 1));
}

// A mask of up to three sections (positive;negative;zero) with the given separators.
QString FormatMask(const QString& pattern, double value, const QString& decimal, const QString& thousand)
{
    const QStringList sections = pattern.split(';');
    // A negative value uses the second section only when it exists and is non-empty; otherwise the
    // first section prints the value with a minus. With "#,##0;(#,##0)", -5 prints "(5)".
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return FormatSection(sections[1], value, false, decimal, thousand);
    // Only an exact zero picks the third section. A value that merely rounds to zero still uses
    // the first section.
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return FormatSection(sections[2], value, false, decimal, thousand);
    return FormatSection(sections[0], value, true, decimal, thousand);
}

} // namespace

QString FormatFloatPattern(const QString& pattern, double value, const TFormatSettings& settings)
{
    if (pattern.isEmpty())
        return QString::fromStdString(FloatToStr(value, settings));
    // Thousands are always separated by a no-break space, whatever the settings say.
    return FormatMask(pattern, value, QString(QChar(settings.DecimalSeparator)), QString(QChar(0x00A0)));
}

std::optional<QString> FormatValues(const QString& pattern, const std::vector<Variant>& values,
                                    const TFormatSettings& settings)
{
    // next hands out values in order, and any values left over after the walk are ignored.
    size_t next = 0;
    const QString decimal(QChar(settings.DecimalSeparator)), thousand(QChar(0x00A0));
    auto text = WalkConversions(pattern, QStringLiteral("dfngemsx"), [&](QChar type, int precision) {
        // Running out of values fails the whole format, not just this conversion.
        if (next >= values.size())
            return std::optional<QString>();
        const Variant& value = values[next++];
        const QChar t = type.toLower();
        if (t == 's') {
            const QString text = QString::fromStdString(value.AsString(settings));
            // For 's', a precision cuts the text to that many characters.
            return std::optional<QString>(precision >= 0 ? text.left(precision) : text);
        }
        const auto number = AsNumber(value, settings);
        if (!number)
            return std::optional<QString>();
        if (t == 'x') {
            if (!std::isfinite(*number) || std::fabs(*number) >= 9.2e18)
                return std::optional<QString>();
            // A negative number prints as its 64-bit two's-complement pattern: -1 becomes
            // "FFFFFFFFFFFFFFFF".
            const auto bits = static_cast<unsigned long long>(std::llround(*number));
            QString hex = QString::number(bits, 16).toUpper();
            if (precision > 0 && hex.size() < precision)
                hex = QString(precision - hex.size(), '0') + hex;
            return std::optional<QString>(hex);
        }
        return std::optional<QString>(FormatNumber(*number, type, precision, decimal, thousand));
    });
    return text;
}

const TFormatSettings& ReportPrintSettings()
{
    // The lambda runs once, on the first call. Fields it does not set keep the TFormatSettings
    // defaults.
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

TDisplayFormat ReadDisplayFormat(const TReportElement& memo, const QString& prefix)
{
    TDisplayFormat f;
    const QString kind = memo.Attribute(prefix + "Kind");
    // A missing or unrecognised Kind leaves the format as Text.
    if (kind == "fkNumeric")
        f.Kind = TDisplayFormat::Numeric;
    else if (kind == "fkDateTime")
        f.Kind = TDisplayFormat::DateTime;
    else if (kind == "fkBoolean")
        f.Kind = TDisplayFormat::Boolean;
    f.FormatStr = memo.Attribute(prefix + "FormatStr");
    f.DecimalSeparator = memo.Attribute(prefix + "DecimalSeparator");
    f.ThousandSeparator = memo.Attribute(prefix + "ThousandSeparator");
    return f;
}

QString FormatDisplayValue(const Variant& value, const TDisplayFormat& format,
                           const TFormatSettings& settings)
{
    // The plain text is built first, because every path falls back to it.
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
        // Both the "%" conversions and the masks ("#,##0.00") of the designer's list.
        if (!format.FormatStr.contains('%') && format.FormatStr.contains(QRegularExpression("[0#]")))
            return FormatMask(format.FormatStr, *number, decimal, thousand);
        return ApplyNumberFormat(*number, format.FormatStr, decimal, thousand);
    }
    case TDisplayFormat::DateTime: {
        TDateTime date = 0;
        // Strings are parsed as dates. Other values are taken as a day count directly.
        if (value.Holds<std::string>()) {
            if (!TryStrToDate(value.AsString(settings), date, settings))
                return text;
        } else {
            const auto number = AsNumber(value, settings);
            if (!number)
                return text;
            date = *number;
        }
        // Day 0 prints empty rather than as a date.
        if (date == 0)
            return {};
        if (!std::isfinite(date) || std::fabs(date) > 3'000'000) // beyond the year 9999: not a date
            return text;
        // An empty FormatStr falls back to the settings' ShortDateFormat.
        const QString f =
            format.FormatStr.isEmpty() ? QString::fromStdString(settings.ShortDateFormat) : format.FormatStr;
        return QString::fromStdString(FormatDateTime(f.toStdString(), date, settings));
    }
    case TDisplayFormat::Boolean: {
        bool truth = false;
        // Truth comes from a stored bool, else from a non-zero number, else from the text "True"
        // in any case.
        if (value.Holds<bool>())
            truth = value.AsBoolean();
        else if (const auto number = AsNumber(value, settings))
            truth = *number != 0;
        else
            truth = text.trimmed().compare("True", Qt::CaseInsensitive) == 0;
        // "No,Yes" prints "No" for false and "Yes" for true. A third word is ignored, and with
        // fewer than two words the output is "True" or "False".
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

/*
 * Computes the values and built-in functions of report expressions. The ReportValues helpers turn
 * variants into numbers, truth values and dates. They also do arithmetic that widens to 128 bits
 * and gives a double rather than wrapping. TReportExpressionEvaluator::Call dispatches a function
 * node by its name and evaluates arguments through Eval and Text. Format collects the values of a
 * bracketed list, and Conversion picks out the one-argument functions whose work Convert does. A
 * failure such as an unparsed text, a zero divisor or an out-of-range date comes back as an empty
 * optional.
 */
#include "platform/gui/report/TReportExpressionFunctions.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "platform/gui/report/TReportDisplayFormat.h"
#include "platform/gui/report/TReportExpressionEvaluator.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace ReportValues;

namespace {

// Amounts in units of 1/10000, counted in 128 bits; an amount beyond Currency's range falls back to double.
std::optional<Variant> MoneyArithmetic(const QString& op, const Variant& x, const Variant& y)
{
    // Brings both operands to the same unit. A Currency gives its stored units, and a whole number
    // is multiplied by Currency::Scale, so whole 3 becomes 3 × Scale units.
    const auto units = [](const Variant& v) -> __int128 {
        return v.Holds<Currency>() ? __int128(v.AsCurrency().Units())
                                   : __int128(v.AsInt64()) * Currency::Scale;
    };
    __int128 result = 0;
    // Any op other than + or - is taken as multiplication. Two currencies carry the scale twice,
    // so their product is divided by Scale, rounding a tie to even: 1.5 × 2.0 is 15000 × 20000 =
    // 300,000,000 units, which divided by 10000 gives 30000 units, or 3.0.
    if (op == "+")
        result = units(x) + units(y);
    else if (op == "-")
        result = units(x) - units(y);
    else if (x.Holds<Currency>() && y.Holds<Currency>())
        result = DivRoundHalfEven(units(x) * units(y), Currency::Scale);
    else if (x.Holds<Currency>())
        result = units(x) * y.AsInt64();
    else
        result = __int128(x.AsInt64()) * units(y);
    // Only a result that fits the 64-bit units stays a Currency; otherwise the same operation is
    // redone on doubles.
    if (result >= INT64_MIN && result <= INT64_MAX)
        return Variant(Currency::FromUnits(static_cast<std::int64_t>(result)));
    const double p = x.AsFloat(), q = y.AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

} // namespace

namespace ReportValues {

// Dates count as numbers here, so they take part in arithmetic as day numbers.
bool IsNumber(const Variant& v)
{
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>() || v.Holds<double>() || v.Holds<Currency>() ||
           v.Holds<TVariantDate>();
}

// Tried in order. A number passes unchanged, null becomes 0, and a boolean becomes 1 or 0. Text is
// parsed first as a 64-bit integer and then as a double, so "12" gives whole 12 and "1.5" gives
// 1.5; text that parses as neither gives nullopt.
std::optional<Variant> ToNumber(const Variant& v, const TFormatSettings& settings)
{
    if (IsNumber(v))
        return v;
    if (v.IsNull())
        return Variant(std::int64_t(0));
    if (v.Holds<bool>())
        return Variant(std::int64_t(v.AsBoolean() ? 1 : 0));
    const std::string text = v.AsString(settings);
    long long whole = 0;
    if (TryStrToInt64(text, whole))
        return Variant(static_cast<std::int64_t>(whole));
    double d = 0;
    // When the report's own settings fail, the float parse is tried again with
    // TFormatSettings::Comma().
    if (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
        return Variant(d);
    return std::nullopt;
}

bool IsWhole(const Variant& v)
{
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>();
}

// Numbers are true when nonzero. Text is trimmed and matched against True or False without regard
// to case, and empty text is false. Any other text is undecided (nullopt), which makes IIF fail.
std::optional<bool> Truth(const Variant& v)
{
    if (v.Holds<bool>())
        return v.AsBoolean();
    if (IsNumber(v))
        return v.AsFloat() != 0;
    const QString text = QString::fromStdString(v.AsString()).trimmed();
    if (text.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("False", Qt::CaseInsensitive) == 0 || text.isEmpty())
        return false;
    return std::nullopt;
}

// A whole result beyond 64 bits is given as the nearest double, never wrapped.
Variant WholeOrFloat(__int128 value)
{
    if (value >= INT64_MIN && value <= INT64_MAX)
        return Variant(static_cast<std::int64_t>(value));
    return Variant(static_cast<double>(value));
}

// The whole number div and mod work on; none for a double that no 64-bit integer holds.
std::optional<std::int64_t> WholeOf(const Variant& v)
{
    // Only doubles and dates need the check: 9.2e18 lies just under the largest 64-bit integer, so
    // AsInt64 then stays in range, and NaN and infinities are refused.
    if (v.Holds<double>() || v.Holds<TVariantDate>()) {
        const double d = v.AsFloat();
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
    }
    return v.AsInt64();
}

std::optional<Variant> Arithmetic(const QString& op, const Variant& a, const Variant& b,
                                  const TFormatSettings& settings)
{
    // Two texts (or nulls) joined by + are concatenated, so "1" + "2" gives "12". "1" + 2 goes on
    // to the numeric path and gives 3.
    if (op == "+" && (a.Holds<std::string>() || a.IsNull()) && (b.Holds<std::string>() || b.IsNull()))
        return Variant(a.AsString(settings) + b.AsString(settings));
    const auto x = ToNumber(a, settings);
    const auto y = ToNumber(b, settings);
    if (!x || !y)
        return std::nullopt;
    // Both operands are made whole first, and a zero divisor fails. C++ division truncates toward
    // zero, so -7 div 2 is -3 and -7 mod 2 is -1.
    if (op == "div" || op == "mod") {
        const auto p = WholeOf(*x), q = WholeOf(*y);
        if (!p || !q || *q == 0)
            return std::nullopt;
        // The smallest integer by -1 is the one quotient 64 bits cannot hold (the processor traps on it).
        if (*q == -1)
            return op == "div" ? WholeOrFloat(-__int128(*p)) : Variant(std::int64_t(0));
        return Variant(op == "div" ? *p / *q : *p % *q);
    }
    // Always a double, even for whole operands: 7 / 2 gives 3.5.
    if (op == "/") {
        const double q = y->AsFloat();
        if (q == 0)
            return std::nullopt;
        return Variant(x->AsFloat() / q);
    }
    // Money arithmetic needs at least one Currency and no double or date on either side. A
    // Currency plus 1.5 therefore falls through to double arithmetic.
    const bool money = (x->Holds<Currency>() || IsWhole(*x)) && (y->Holds<Currency>() || IsWhole(*y)) &&
                       (x->Holds<Currency>() || y->Holds<Currency>());
    if (money)
        return MoneyArithmetic(op, *x, *y);
    // Whole operands are computed in 128 bits. INT64_MAX + 1 therefore comes back as the double
    // 9.223372036854775808e18 instead of wrapping to a negative value.
    if (IsWhole(*x) && IsWhole(*y)) {
        const __int128 p = x->AsInt64(), q = y->AsInt64();
        return WholeOrFloat(op == "+" ? p + q : op == "-" ? p - q : p * q);
    }
    const double p = x->AsFloat(), q = y->AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

// Text is parsed only as a date, so a text holding a number is not read as a day number. Every
// other value goes through ToNumber and yields its day number, so true gives 1.
std::optional<TDateTime> AsDate(const Variant& v, const TFormatSettings& settings)
{
    if (v.Holds<std::string>()) {
        TDateTime date = 0;
        if (TryStrToDate(v.AsString(settings), date, settings))
            return date;
        return std::nullopt;
    }
    const auto number = ToNumber(v, settings);
    if (!number)
        return std::nullopt;
    return number->AsFloat();
}

} // namespace ReportValues

// The node's name is compared exactly against upper-case names. Each branch evaluates its own
// arguments, so an argument is evaluated only when its function uses it.
std::optional<Variant> TReportExpressionEvaluator::Call(const TExprNode& n)
{
    const QString& f = n.Name;
    // Only the chosen branch is evaluated. A condition that does not evaluate, or that Truth
    // cannot decide, makes the whole IIF nullopt.
    if (f == "IIF") {
        const auto c = Eval(*n.Args[0]);
        const auto t = c ? Truth(*c) : std::nullopt;
        if (!t)
            return std::nullopt;
        return Eval(*n.Args[*t ? 1 : 2]);
    }
    if (f == "FORMATFLOAT") {
        const auto pattern = Text(*n.Args[0]);
        const auto v = Eval(*n.Args[1]);
        const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
        if (!pattern || !number)
            return std::nullopt;
        // The number is formatted as a double, so a Currency or a whole number passes through
        // AsFloat first.
        return Variant(FormatFloatPattern(*pattern, number->AsFloat(), FSettings).toStdString());
    }
    if (f == "FORMATDATETIME") {
        const auto pattern = Text(*n.Args[0]);
        const auto v = Eval(*n.Args[1]);
        const auto date = v ? AsDate(*v, FSettings) : std::nullopt;
        // The date must be finite and no farther from zero than MaxDateNumber before it is
        // formatted.
        if (!pattern || !date || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber)
            return std::nullopt;
        return Variant(FormatDateTime(pattern->toStdString(), *date, FSettings));
    }
    if (f == "COPY") {
        const auto text = Text(*n.Args[0]);
        const auto from = Eval(*n.Args[1]);
        const auto count = Eval(*n.Args[2]);
        const auto i = from ? ToNumber(*from, FSettings) : std::nullopt;
        const auto k = count ? ToNumber(*count, FSettings) : std::nullopt;
        if (!text || !i || !k)
            return std::nullopt;
        // Copy counts from 1. A start below 1 is clamped to the first character and a negative
        // count to 0. Copy("abcdef", 0, 3) gives "abc", and Copy("abcdef", 5, 10) gives "ef".
        const qsizetype start = std::max<qsizetype>(1, i->AsInt64()) - 1;
        const qsizetype length = std::max<qsizetype>(0, k->AsInt64());
        return Variant(text->mid(start, length).toStdString());
    }
    // These names are read from the context's variables Now, Date and Time, not from the clock
    // here.
    if (f == "NOW" || f == "DATE" || f == "TIME")
        return FContext.VariableValue(f == "NOW"    ? QStringLiteral("Now")
                                      : f == "DATE" ? QStringLiteral("Date")
                                                    : QStringLiteral("Time"));
    if (f == "FORMAT")
        return Format(n);
    if (f == "INCMONTH") {
        const auto v = Eval(*n.Args[0]);
        const auto date = v ? AsDate(*v, FSettings) : std::nullopt;
        if (!date)
            return std::nullopt;
        // The month count defaults to 1. It is bounded to ±120,000 months before the cast to int,
        // so a huge count fails instead of being truncated.
        std::optional<std::int64_t> months = 1;
        if (n.Args.size() > 1) {
            const auto m = Eval(*n.Args[1]);
            const auto number = m ? ToNumber(*m, FSettings) : std::nullopt;
            months = number ? WholeOf(*number) : std::nullopt;
        }
        TDateTime result = 0;
        // Compared, not negated: the most negative count has no positive counterpart.
        if (!months || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber || *months < -12 * 10000 ||
            *months > 12 * 10000 || !TryIncMonth(*date, static_cast<int>(*months), result))
            return std::nullopt;
        return Variant::FromDate(result);
    }
    if (f == "ENCODEDATE") {
        // Year, month and day must each convert to a whole number from 0 to 9999 before the int
        // casts. TryEncodeDate then rejects impossible dates, such as month 13.
        std::int64_t parts[3] = {};
        for (int i = 0; i < 3; ++i) {
            const auto v = Eval(*n.Args[static_cast<size_t>(i)]);
            const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
            const auto whole = number ? WholeOf(*number) : std::nullopt;
            if (!whole || *whole < 0 || *whole > 9999)
                return std::nullopt;
            parts[i] = *whole;
        }
        TDateTime date = 0;
        if (!TryEncodeDate(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                           date))
            return std::nullopt;
        return Variant::FromDate(date);
    }
    if (f == ArrayFunction)
        return std::nullopt; // an array is only Format's argument
    if (f == "POS") {
        const auto part = Text(*n.Args[0]);
        const auto whole = Text(*n.Args[1]);
        if (!part || !whole)
            return std::nullopt;
        // The position counts from 1. It is 0 when the part is missing, since indexOf gives -1,
        // and also when the part is empty. Pos("c", "abc") gives 3.
        return Variant(static_cast<std::int64_t>(part->isEmpty() ? 0 : whole->indexOf(*part) + 1));
    }
    // An outer empty optional means the name is not a conversion. An inner one means the
    // conversion failed and is returned as nullopt.
    if (const auto value = Conversion(n))
        return *value;
    // Every remaining function takes one text. The text is evaluated before the name is checked,
    // so an unknown name still evaluates its first argument.
    const auto text = Text(*n.Args[0]);
    if (!text)
        return std::nullopt;
    if (f == "TRIM")
        return Variant(text->trimmed().toStdString());
    if (f == "UPPERCASE")
        return Variant(text->toUpper().toStdString());
    if (f == "LOWERCASE")
        return Variant(text->toLower().toStdString());
    // The length counts UTF-16 code units.
    if (f == "LENGTH")
        return Variant(static_cast<std::int64_t>(text->size()));
    return std::nullopt;
}

// Format(pattern, [values]): the values taken by the pattern's conversions in order.
std::optional<Variant> TReportExpressionEvaluator::Format(const TExprNode& n)
{
    // The second argument is either a bracketed list, which is expanded, or a single value, which
    // is taken as a one-item list. Any item that fails to evaluate fails the whole Format.
    const auto pattern = Text(*n.Args[0]);
    if (!pattern)
        return std::nullopt;
    const TExprNode& list = *n.Args[1];
    std::vector<Variant> values;
    const bool array = list.Kind == TExprNode::Call && list.Name == ArrayFunction;
    for (const auto& item : array ? list.Args : std::vector<TExprPtr>{n.Args[1]}) {
        const auto v = Eval(*item);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    const auto text = FormatValues(*pattern, values, FSettings);
    if (!text)
        return std::nullopt;
    return Variant(text->toStdString());
}

// The conversions and the number and date functions of one argument; nullopt for any other function,
// and an empty optional inside when the argument does not convert.
std::optional<std::optional<Variant>> TReportExpressionEvaluator::Conversion(const TExprNode& n)
{
    // ROUND, TRUNC and INTTOSTR have no branch of their own in Convert; they reach its final
    // rounding step.
    static const QStringList names = {"INTTOSTR", "FLOATTOSTR", "DATETOSTR", "TIMETOSTR", "DATETIMETOSTR",
                                      "STRTOINT", "STRTOFLOAT", "ROUND",     "TRUNC",     "ABS",
                                      "YEAROF",   "MONTHOF",    "DAYOF",     "STR",       "VARTOSTR",
                                      "FRAC",     "INT",        "DAYOFWEEK", "STRTODATE", "CHR"};
    const QString& f = n.Name;
    if (!names.contains(f))
        return std::nullopt;
    const auto v = Eval(*n.Args[0]);
    // The name is a conversion but its argument did not evaluate, so an empty inner optional is
    // returned.
    if (!v)
        return std::optional<Variant>();
    return std::optional<Variant>(Convert(f, *v));
}

std::optional<Variant> TReportExpressionEvaluator::Convert(const QString& f, const Variant& v)
{
    if (f == "STR" || f == "VARTOSTR")
        return Variant(v.AsString(FSettings));
    if (f == "STRTOINT" || f == "STRTOFLOAT") {
        // The text is trimmed first. STRTOINT accepts only an integer, so "1.5" fails there, while
        // STRTOFLOAT tries the report's settings and then Comma().
        const std::string text = QString::fromStdString(v.AsString(FSettings)).trimmed().toStdString();
        long long whole = 0;
        if (f == "STRTOINT")
            return TryStrToInt64(text, whole) ? std::optional<Variant>(Variant(std::int64_t(whole)))
                                              : std::nullopt;
        double d = 0;
        if (TryStrToFloat(text, d, FSettings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
            return Variant(d);
        return std::nullopt;
    }
    if (f == "STRTODATE") {
        TDateTime date = 0;
        if (!TryStrToDate(QString::fromStdString(v.AsString(FSettings)).trimmed().toStdString(), date,
                          FSettings))
            return std::nullopt;
        return Variant::FromDate(date);
    }
    // Every date function goes through AsDate and the same range check before decoding.
    if (f == "DATETOSTR" || f == "TIMETOSTR" || f == "DATETIMETOSTR" || f == "YEAROF" || f == "MONTHOF" ||
        f == "DAYOF" || f == "DAYOFWEEK") {
        const auto date = AsDate(v, FSettings);
        if (!date || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber)
            return std::nullopt;
        if (f == "DAYOFWEEK")
            return Variant(std::int64_t(DayOfWeek(*date)));
        if (f == "DATETOSTR")
            return Variant(DateToStr(*date, FSettings));
        if (f == "TIMETOSTR")
            return Variant(TimeToStr(*date, FSettings));
        if (f == "DATETIMETOSTR")
            return Variant(DateTimeToStr(*date, FSettings));
        int year = 0, month = 0, day = 0;
        DecodeDate(*date, year, month, day);
        return Variant(std::int64_t(f == "YEAROF" ? year : f == "MONTHOF" ? month : day));
    }
    const auto x = ToNumber(v, FSettings);
    if (!x)
        return std::nullopt;
    // A Currency at its smallest value has no positive counterpart, so it becomes a double. Whole
    // values go through WholeOrFloat for the same reason, so Abs(INT64_MIN) comes back as a
    // double.
    if (f == "ABS") {
        if (x->Holds<Currency>()) {
            const __int128 units = x->AsCurrency().Units();
            if (units == INT64_MIN)
                return Variant(std::fabs(x->AsFloat()));
            return Variant(Currency::FromUnits(static_cast<std::int64_t>(units < 0 ? -units : units)));
        }
        if (IsWhole(*x)) {
            const __int128 whole = x->AsInt64();
            return WholeOrFloat(whole < 0 ? -whole : whole);
        }
        return Variant(std::fabs(x->AsFloat()));
    }
    // For doubles, Int(-1.5) is -1 and Frac(-1.5) is -0.5, because std::trunc goes toward zero.
    if (f == "FRAC" || f == "INT") {
        // Int keeps the kind of its number; Frac of a whole number is 0.
        if (x->Holds<Currency>()) {
            const Currency whole = Currency::FromUnits(x->AsCurrency().Trunc() * Currency::Scale);
            return Variant(f == "INT" ? whole : x->AsCurrency() - whole);
        }
        if (IsWhole(*x))
            return f == "INT" ? *x : Variant(std::int64_t(0));
        const double d = x->AsFloat();
        return Variant(f == "INT" ? std::trunc(d) : d - std::trunc(d));
    }
    if (f == "FLOATTOSTR")
        return Variant(FloatToStr(x->AsFloat(), FSettings));
    if (f == "CHR") {
        // One UTF-16 character, as the payroll application's Chr gives; no NUL and no half of a pair.
        const auto code = WholeOf(*x);
        // The code must be from 1 to 0xFFFF and not a surrogate, so Chr(65) gives "A" and
        // Chr(0xD800) fails.
        if (!code || *code < 1 || *code > 0xFFFF || QChar::isSurrogate(static_cast<char32_t>(*code)))
            return std::nullopt;
        return Variant(QString(QChar(static_cast<char16_t>(*code))).toStdString());
    }
    // Round takes a tie to the even neighbour, as the payroll application's Pascal does.
    std::int64_t whole = 0;
    // A Currency uses its own Trunc and RoundHalfEven, and a whole number stays as it is. A double
    // uses std::nearbyint, which under the default rounding mode turns 2.5 into 2 and 3.5 into 4.
    // A result beyond ±9.2e18 fails instead of overflowing the cast.
    if (x->Holds<Currency>())
        whole = f == "TRUNC" ? x->AsCurrency().Trunc() : x->AsCurrency().RoundHalfEven();
    else if (IsWhole(*x))
        whole = x->AsInt64();
    else {
        const double d = x->AsFloat();
        const double r = f == "TRUNC" ? std::trunc(d) : std::nearbyint(d);
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
            return std::nullopt;
        whole = static_cast<std::int64_t>(r);
    }
    // IntToStr rounds before printing, so IntToStr(2.5) gives "2". ROUND and TRUNC return the
    // whole number itself.
    if (f == "INTTOSTR")
        return Variant(std::to_string(whole));
    return Variant(whole);
}

/*
 * Turns report values into numbers, truth values and dates, and computes and compares with them.
 * Arithmetic reads both operands through ToNumber. Text plus text joins the texts. Div and mod go
 * through WholeOf, and "/" gives a double. Any step where an amount meets an amount or a whole
 * number goes through MoneyArithmetic, in 128-bit units of 1/10000. Whole results that leave 64
 * bits become doubles through WholeOrFloat. CompareReportValues uses the same ToNumber and
 * UnitsOf, so a comparison is exact wherever the arithmetic would be.
 */
#include "platform/gui/report/TReportValues.h"

#include <cmath>

namespace {

// An amount or a whole number in units of 1/10000, in 128 bits so that no product of two overflows.
__int128 UnitsOf(const Variant& v)
{
    // A Currency gives its units as they are; any other value is read as a 64-bit integer and
    // multiplied by Currency::Scale, so the whole number 5 and the amount 5.0000 give the same
    // units.
    return v.Holds<Currency>() ? __int128(v.AsCurrency().Units()) : __int128(v.AsInt64()) * Currency::Scale;
}

// Amounts in units of 1/10000, counted in 128 bits; an amount beyond Currency's range falls back to double.
std::optional<Variant> MoneyArithmetic(const QString& op, const Variant& x, const Variant& y)
{
    // Every op other than "+" and "-" is treated as a product here; Arithmetic has already handled
    // div, mod and "/" before calling this.
    __int128 result = 0;
    // Two amounts multiply to units squared, so that product is divided by Scale once, through
    // DivRoundHalfEven. An amount times a whole number needs no division: 2.5000 (25000 units)
    // times 3 gives 75000 units.
    if (op == "+")
        result = UnitsOf(x) + UnitsOf(y);
    else if (op == "-")
        result = UnitsOf(x) - UnitsOf(y);
    else if (x.Holds<Currency>() && y.Holds<Currency>())
        result = DivRoundHalfEven(UnitsOf(x) * UnitsOf(y), Currency::Scale);
    else if (x.Holds<Currency>())
        result = UnitsOf(x) * y.AsInt64();
    else
        result = __int128(x.AsInt64()) * UnitsOf(y);
    // Only a result whose units fit 64 bits becomes a Currency; a larger one is never wrapped.
    if (result >= INT64_MIN && result <= INT64_MAX)
        return Variant(Currency::FromUnits(static_cast<std::int64_t>(result)));
    // The double path recomputes from the operands, not from result, so it yields the values
    // themselves and not a count of units.
    const double p = x.AsFloat(), q = y.AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

} // namespace

namespace ReportValues {

bool IsNumber(const Variant& v)
{
    // Dates count as numbers; a bool does not.
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>() || v.Holds<double>() || v.Holds<Currency>() ||
           v.Holds<TVariantDate>();
}

std::optional<Variant> ToNumber(const Variant& v, const TFormatSettings& settings)
{
    // A number comes back unchanged, keeping its kind (whole, double, amount or date).
    if (IsNumber(v))
        return v;
    // Null reads as 0, and true and false read as 1 and 0.
    if (v.IsNull())
        return Variant(std::int64_t(0));
    if (v.Holds<bool>())
        return Variant(std::int64_t(v.AsBoolean() ? 1 : 0));
    // Text is tried as a whole number first, so "12" stays exact. Then it is tried as a float with
    // the given settings, and after that with TFormatSettings::Comma().
    const std::string text = v.AsString(settings);
    long long whole = 0;
    if (TryStrToInt64(text, whole))
        return Variant(static_cast<std::int64_t>(whole));
    double d = 0;
    if (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
        return Variant(d);
    // Unreadable text gives no number, which makes Arithmetic give none too.
    return std::nullopt;
}

bool IsWhole(const Variant& v)
{
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>();
}

// Numbers, dates included, are true when non-zero. Text is trimmed and matched without regard to
// case, and empty text is false. Any other text, such as "yes", gives no answer.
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
    // Only doubles and dates are range-checked. The bound 9.2e18 lies below 2^63 (about 9.22e18),
    // so every value accepted fits AsInt64.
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
    // Text or null on both sides joins as text, so "1" + "2" is "12". Text with a number adds
    // numerically: "1" + 2 reads "1" as the whole 1 and gives 3.
    if (op == "+" && (a.Holds<std::string>() || a.IsNull()) && (b.Holds<std::string>() || b.IsNull()))
        return Variant(a.AsString(settings) + b.AsString(settings));
    const auto x = ToNumber(a, settings);
    const auto y = ToNumber(b, settings);
    if (!x || !y)
        return std::nullopt;
    // Both sides are made whole first. C++ division truncates toward zero, so 7 div 2 is 3 and -7
    // mod 2 is -1. A zero divisor gives none.
    if (op == "div" || op == "mod") {
        const auto p = WholeOf(*x), q = WholeOf(*y);
        if (!p || !q || *q == 0)
            return std::nullopt;
        // The smallest integer by -1 is the one quotient 64 bits cannot hold (the processor traps on it).
        if (*q == -1)
            return op == "div" ? WholeOrFloat(-__int128(*p)) : Variant(std::int64_t(0));
        return Variant(op == "div" ? *p / *q : *p % *q);
    }
    // A division always gives a double, so 6 / 3 is 2.0. Division by zero gives none rather than
    // infinity.
    if (op == "/") {
        const double q = y->AsFloat();
        if (q == 0)
            return std::nullopt;
        return Variant(x->AsFloat() / q);
    }
    // Money arithmetic needs at least one amount, with the other side an amount or a whole number.
    // An amount with a double or a date goes to the double path below.
    const bool money = (x->Holds<Currency>() || IsWhole(*x)) && (y->Holds<Currency>() || IsWhole(*y)) &&
                       (x->Holds<Currency>() || y->Holds<Currency>());
    if (money)
        return MoneyArithmetic(op, *x, *y);
    // Whole numbers are added, subtracted or multiplied in 128 bits, so INT64_MAX + 1 gives a
    // double and does not wrap.
    if (IsWhole(*x) && IsWhole(*y)) {
        const __int128 p = x->AsInt64(), q = y->AsInt64();
        return WholeOrFloat(op == "+" ? p + q : op == "-" ? p - q : p * q);
    }
    const double p = x->AsFloat(), q = y->AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

// Text is parsed as a date with the settings. Any other value is read as a number and taken as its
// day number.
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

// Values compare as numbers only when at least one side is a number, date or bool and both sides
// convert. So 10 against "9" gives 1. But "10" against "9", both texts, compares as text and gives
// -1, and "abc" against 5 also falls to the text comparison.
int CompareReportValues(const Variant& a, const Variant& b, const TFormatSettings& settings)
{
    using namespace ReportValues;
    const bool na = IsNumber(a) || a.Holds<bool>(), nb = IsNumber(b) || b.Holds<bool>();
    if (na || nb) {
        const auto x = ToNumber(a, settings);
        const auto y = ToNumber(b, settings);
        if (x && y) {
            const auto inexact = [](const Variant& v) {
                return v.Holds<double>() || v.Holds<TVariantDate>();
            };
            if (inexact(*x) || inexact(*y)) {
                const double p = x->AsFloat(), q = y->AsFloat();
                return p < q ? -1 : p > q ? 1 : 0;
            }
            // Whole numbers and amounts alike in units of 1/10000: 2^53 + 1 is not 2^53, and 5 is 5.0000.
            const __int128 p = UnitsOf(*x), q = UnitsOf(*y);
            return p < q ? -1 : p > q ? 1 : 0;
        }
    }
    const QString x = QString::fromStdString(a.AsString(settings));
    const QString y = QString::fromStdString(b.AsString(settings));
    // QString::compare here is case-sensitive and ignores the locale.
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

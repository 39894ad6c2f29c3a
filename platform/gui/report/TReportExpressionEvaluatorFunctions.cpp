// The functions a report expression calls (IIF, FormatFloat, Format, Copy, IncMonth, EncodeDate, the
// conversions...): members of TReportExpressionEvaluator.
#include "platform/gui/report/TReportExpressionEvaluator.h"

#include "platform/core/types/TDateTime.h"
#include "platform/gui/report/TReportDisplayFormat.h"
#include "platform/gui/report/TReportValues.h"

#include <algorithm>
#include <cmath>

using namespace ReportValues;

// Dispatches on the upper-case function name. Each branch evaluates its own arguments, so a
// function decides which of them are evaluated at all.
std::optional<Variant> TReportExpressionEvaluator::Call(const TExprNode& n)
{
    const QString& f = n.Name;
    if (f == "IIF") {
        const auto c = Eval(*n.Args[0]);
        const auto t = c ? Truth(*c) : std::nullopt;
        if (!t)
            return std::nullopt;
        // Only the chosen branch is evaluated, so IIF(x <> 0, 1 / x, 0) with x = 0 yields 0
        // instead of failing on the division.
        return Eval(*n.Args[*t ? 1 : 2]);
    }
    if (f == "FORMATFLOAT") {
        const auto pattern = Text(*n.Args[0]);
        const auto v = Eval(*n.Args[1]);
        const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
        // Both arguments are evaluated before either is checked, and a failure in either fails the
        // call.
        if (!pattern || !number)
            return std::nullopt;
        return Variant(FormatFloatPattern(*pattern, number->AsFloat(), FSettings).toStdString());
    }
    if (f == "FORMATDATETIME") {
        const auto pattern = Text(*n.Args[0]);
        const auto v = Eval(*n.Args[1]);
        const auto date = v ? AsDate(*v, FSettings) : std::nullopt;
        // A non-finite date, or one beyond MaxDateNumber in either direction, is refused before it
        // reaches FormatDateTime.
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
        // Copy is 1-based and clamps its arguments. Copy('Hello', 2, 3) gives start 1 and length
        // 3, so "ell". A start of 0 or below reads from the first character, a negative count
        // gives an empty text, and a start past the end gives an empty text through QString::mid.
        const qsizetype start = std::max<qsizetype>(1, i->AsInt64()) - 1;
        const qsizetype length = std::max<qsizetype>(0, k->AsInt64());
        return Variant(text->mid(start, length).toStdString());
    }
    // Now, Date and Time written as calls read the same context variables as the bracketed names.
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
        // Without a second argument the date moves one month forward. A count that WholeOf cannot
        // give fails the call.
        std::optional<std::int64_t> months = 1;
        if (n.Args.size() > 1) {
            const auto m = Eval(*n.Args[1]);
            const auto number = m ? ToNumber(*m, FSettings) : std::nullopt;
            months = number ? WholeOf(*number) : std::nullopt;
        }
        // The ±120000 limit is ten thousand years either way, and it keeps the static_cast of the
        // count to int exact.
        TDateTime result = 0;
        // Compared, not negated: the most negative count has no positive counterpart.
        if (!months || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber || *months < -12 * 10000 ||
            *months > 12 * 10000 || !TryIncMonth(*date, static_cast<int>(*months), result))
            return std::nullopt;
        return Variant::FromDate(result);
    }
    if (f == "ENCODEDATE") {
        std::int64_t parts[3] = {};
        for (int i = 0; i < 3; ++i) {
            const auto v = Eval(*n.Args[static_cast<size_t>(i)]);
            const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
            const auto whole = number ? WholeOf(*number) : std::nullopt;
            // Each part must lie in 0..9999, so the int casts below are exact. TryEncodeDate then
            // decides whether the triple, passed in argument order, is a real date.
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
        // The result is 1-based, and 0 means not found: indexOf gives -1, and -1 + 1 is 0.
        // Pos('lo', 'Hello') gives 3 + 1 = 4. An empty part gives 0 rather than 1.
        return Variant(static_cast<std::int64_t>(part->isEmpty() ? 0 : whole->indexOf(*part) + 1));
    }
    // An engaged outer optional means Conversion knew the name. Its inner value, including an
    // empty one for a failed argument, is the result as it stands.
    if (const auto value = Conversion(n))
        return *value;
    // Only one-argument text functions remain. An unknown name still evaluates its first argument
    // before falling through to nullopt.
    const auto text = Text(*n.Args[0]);
    if (!text)
        return std::nullopt;
    if (f == "TRIM")
        return Variant(text->trimmed().toStdString());
    if (f == "UPPERCASE")
        return Variant(text->toUpper().toStdString());
    if (f == "LOWERCASE")
        return Variant(text->toLower().toStdString());
    // Counts UTF-16 code units, so a character outside the basic plane counts as 2.
    if (f == "LENGTH")
        return Variant(static_cast<std::int64_t>(text->size()));
    return std::nullopt;
}

// Format(pattern, [values]): the values taken by the pattern's conversions in order.
std::optional<Variant> TReportExpressionEvaluator::Format(const TExprNode& n)
{
    // The second argument is either a bracketed list, whose items become the values in order, or
    // any single expression, which becomes the only value. Format('%d-%d', [1, 2]) gets two
    // values. A failing item, or a nullopt from FormatValues, fails the call.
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
    // The names are compared exactly, so they must match the upper-case form the node's Name
    // holds.
    static const QStringList names = {"INTTOSTR", "FLOATTOSTR", "DATETOSTR", "TIMETOSTR", "DATETIMETOSTR",
                                      "STRTOINT", "STRTOFLOAT", "ROUND",     "TRUNC",     "ABS",
                                      "YEAROF",   "MONTHOF",    "DAYOF",     "STR",       "VARTOSTR",
                                      "FRAC",     "INT",        "DAYOFWEEK", "STRTODATE", "CHR"};
    const QString& f = n.Name;
    if (!names.contains(f))
        return std::nullopt;
    const auto v = Eval(*n.Args[0]);
    // The name is known but its argument failed: an engaged outer optional wrapping an empty inner
    // one.
    if (!v)
        return std::optional<Variant>();
    return std::optional<Variant>(Convert(f, *v));
}

// Only names from Conversion's list arrive here. Text results come first, because they take any
// value through AsString, and only the rest need a date or a number.
std::optional<Variant> TReportExpressionEvaluator::Convert(const QString& f, const Variant& v)
{
    if (f == "STR" || f == "VARTOSTR")
        return Variant(v.AsString(FSettings));
    if (f == "STRTOINT" || f == "STRTOFLOAT") {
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
    if (f == "DATETOSTR" || f == "TIMETOSTR" || f == "DATETIMETOSTR" || f == "YEAROF" || f == "MONTHOF" ||
        f == "DAYOF" || f == "DAYOFWEEK") {
        const auto date = AsDate(v, FSettings);
        // The same date range check as FormatDateTime guards every date function here.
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
    // What remains needs a number: ABS, FRAC, INT, FLOATTOSTR, CHR, ROUND, TRUNC and INTTOSTR.
    const auto x = ToNumber(v, FSettings);
    if (!x)
        return std::nullopt;
    if (f == "ABS") {
        if (x->Holds<Currency>()) {
            // Units are widened to __int128 so that negating them cannot overflow. The one amount
            // whose absolute value does not fit 64 bits, INT64_MIN units, falls back to a double.
            const __int128 units = x->AsCurrency().Units();
            if (units == INT64_MIN)
                return Variant(std::fabs(x->AsFloat()));
            return Variant(Currency::FromUnits(static_cast<std::int64_t>(units < 0 ? -units : units)));
        }
        if (IsWhole(*x)) {
            // Widening makes |INT64_MIN| = 2^63 computable, and WholeOrFloat then returns a double
            // for a result beyond 64 bits.
            const __int128 whole = x->AsInt64();
            return WholeOrFloat(whole < 0 ? -whole : whole);
        }
        return Variant(std::fabs(x->AsFloat()));
    }
    if (f == "FRAC" || f == "INT") {
        // Int keeps the kind of its number; Frac of a whole number is 0.
        if (x->Holds<Currency>()) {
            // Trunc gives the whole part as a count of whole units, and scaling it back gives a
            // Currency. Frac is the remainder and keeps the sign of the amount.
            const Currency whole = Currency::FromUnits(x->AsCurrency().Trunc() * Currency::Scale);
            return Variant(f == "INT" ? whole : x->AsCurrency() - whole);
        }
        if (IsWhole(*x))
            return f == "INT" ? *x : Variant(std::int64_t(0));
        const double d = x->AsFloat();
        // Both parts truncate toward zero: -2.75 gives Int -2 and Frac -0.75.
        return Variant(f == "INT" ? std::trunc(d) : d - std::trunc(d));
    }
    if (f == "FLOATTOSTR")
        return Variant(FloatToStr(x->AsFloat(), FSettings));
    if (f == "CHR") {
        // One UTF-16 character, as the payroll application's Chr gives; no NUL and no half of a pair.
        const auto code = WholeOf(*x);
        // Chr(65) gives "A". Chr(0), Chr(0x10000) and Chr(0xD800) all fail.
        if (!code || *code < 1 || *code > 0xFFFF || QChar::isSurrogate(static_cast<char32_t>(*code)))
            return std::nullopt;
        return Variant(QString(QChar(static_cast<char16_t>(*code))).toStdString());
    }
    // Round takes a tie to the even neighbour, as the payroll application's Pascal does.
    std::int64_t whole = 0;
    // Only INTTOSTR, ROUND and TRUNC reach this point. Each first reduces the number to a 64-bit
    // whole.
    if (x->Holds<Currency>())
        whole = f == "TRUNC" ? x->AsCurrency().Trunc() : x->AsCurrency().RoundHalfEven();
    else if (IsWhole(*x))
        whole = x->AsInt64();
    else {
        const double d = x->AsFloat();
        const double r = f == "TRUNC" ? std::trunc(d) : std::nearbyint(d);
        // 9.2e18 stays just below the int64 limit of about 9.22e18, so the cast below is always in
        // range.
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
            return std::nullopt;
        whole = static_cast<std::int64_t>(r);
    }
    // IntToStr rounds like Round rather than truncating: IntToStr(2.7) gives "3", and
    // IntToStr(2.5) gives "2".
    if (f == "INTTOSTR")
        return Variant(std::to_string(whole));
    return Variant(whole);
}

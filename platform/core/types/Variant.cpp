/*
 * Converts a Variant's stored alternative into each plain type by visiting it, with one branch per
 * alternative. Numbers widen or round between kinds, and true counts as -1. Text goes through the
 * parsers of TFormatSettings and TDateTime, and a text that parses as nothing raises EConvertError
 * through NotA. AsInteger narrows AsInt64. AsCurrency, AsBoolean and AsDateTime handle their own
 * text and special kinds first and fall back on AsFloat for the rest.
 */
#include "platform/core/types/Variant.h"

#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

#include <climits>
#include <cmath>

namespace {

// [[noreturn]] lets the text branches of the visitors end with this call and no return statement.
[[noreturn]] void NotA(const std::string& text, const char* what)
{
    throw EConvertError("'" + text + "' není platné " + what);
}

} // namespace

std::string Variant::AsString(const TFormatSettings& settings) const
{
    struct Visitor
    {
        const TFormatSettings& s;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        // Plain decimal digits, with no grouping and no use of the settings.
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return FloatToStr(v, s); }
        std::string operator()(Currency v) const { return v.ToString(s.DecimalSeparator); }
        std::string operator()(TVariantDate v) const { return DateTimeToStr(v.Value, s); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{settings}, FValue);
}

std::int64_t Variant::AsInt64() const
{
    struct Visitor
    {
        std::int64_t operator()(std::monostate) const { return 0; }
        // True is -1, all bits set, here and in AsFloat.
        std::int64_t operator()(bool v) const { return v ? -1 : 0; }
        std::int64_t operator()(std::int32_t v) const { return v; }
        std::int64_t operator()(std::int64_t v) const { return v; }
        // llrint rounds in the current rounding mode, which by default is to the nearest with ties
        // to even: 2.5 gives 2 and 3.5 gives 4. A date loses its time the same way, so a day count
        // of 0.5 gives 0 and 1.5 gives 2.
        std::int64_t operator()(double v) const { return std::llrint(v); }
        std::int64_t operator()(Currency v) const { return v.RoundHalfEven(); }
        std::int64_t operator()(TVariantDate v) const { return std::llrint(v.Value); }
        std::int64_t operator()(const std::string& v) const
        {
            long long value = 0;
            // Whole-number texts, hexadecimal ones included, are tried first, so large integers
            // keep digits that a double would lose.
            if (TryStrToInt64(v, value))
                return value;
            double d = 0;
            // The bound keeps llrint inside the 64-bit range, whose limit is about 9.22e18; a
            // larger number text raises EConvertError the same way a non-number does.
            if (TryStrToFloat(v, d) && std::fabs(d) < 9.2e18)
                return std::llrint(d);
            NotA(v, "celé číslo");
        }
    };
    return std::visit(Visitor{}, FValue);
}

std::int32_t Variant::AsInteger() const
{
    const std::int64_t v = AsInt64();
    // Checked on the 64-bit value, so "3000000000" parses and then raises the range error instead
    // of wrapping.
    if (v < INT32_MIN || v > INT32_MAX)
        throw EConvertError("Číslo " + std::to_string(v) + " je mimo rozsah celého čísla");
    return static_cast<std::int32_t>(v);
}

double Variant::AsFloat() const
{
    struct Visitor
    {
        double operator()(std::monostate) const { return 0; }
        double operator()(bool v) const { return v ? -1 : 0; }
        double operator()(std::int32_t v) const { return v; }
        // Above 2^53 the nearest double is returned, so the low digits can change.
        double operator()(std::int64_t v) const { return static_cast<double>(v); }
        double operator()(double v) const { return v; }
        double operator()(Currency v) const { return v.ToDouble(); }
        double operator()(TVariantDate v) const { return v.Value; }
        double operator()(const std::string& v) const
        {
            double d = 0;
            if (TryStrToFloat(v, d))
                return d;
            NotA(v, "číslo");
        }
    };
    return std::visit(Visitor{}, FValue);
}

Currency Variant::AsCurrency() const
{
    if (const auto* c = std::get_if<Currency>(&FValue))
        return *c;
    if (const auto* s = std::get_if<std::string>(&FValue)) {
        // The text is first read as a Currency directly, with the program-wide separator rather
        // than any caller's; only a text that Currency refuses goes through a double.
        if (auto c = Currency::TryParse(*s, FormatSettings().DecimalSeparator))
            return *c;
        double d = 0;
        if (TryStrToFloat(*s, d))
            return Currency::FromDouble(d);
        NotA(*s, "číslo");
    }
    // Integers go through FromInt rather than through a double. What remains (null, bool, double,
    // date) goes through AsFloat, so true becomes -1.
    if (const auto* i = std::get_if<std::int64_t>(&FValue))
        return Currency::FromInt(*i);
    if (const auto* i = std::get_if<std::int32_t>(&FValue))
        return Currency::FromInt(*i);
    return Currency::FromDouble(AsFloat());
}

bool Variant::AsBoolean() const
{
    if (const auto* s = std::get_if<std::string>(&FValue)) {
        // The words are checked before the number parse. An empty text reads as false, as null
        // does, and "0.0" also reads as false.
        if (SameTextAscii(*s, "true"))
            return true;
        if (SameTextAscii(*s, "false") || s->empty())
            return false;
        double d = 0;
        if (TryStrToFloat(*s, d))
            return d != 0;
        NotA(*s, "logická hodnota");
    }
    if (const auto* b = std::get_if<bool>(&FValue))
        return *b;
    // Null, integers, doubles, Currency and dates are true when nonzero.
    return AsFloat() != 0;
}

TDateTime Variant::AsDateTime() const
{
    if (const auto* s = std::get_if<std::string>(&FValue)) {
        if (s->empty())
            return 0;
        TDateTime d = 0;
        if (TryStrToDate(*s, d))
            return d;
        NotA(*s, "datum");
    }
    // A non-text value is taken as a day count, so an integer names a day and true gives -1.
    return AsFloat();
}

#include "platform/core/types/Currency.h"

#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <cmath>
#include <cstdlib>

__int128 DivRoundHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    if (r * 2 > den || (r * 2 == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

Currency Currency::FromDouble(double value)
{
    const double scaled = value * Scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
        throw EConvertError("Hodnota " + CisloVeZprave(value) + " je mimo rozsah částky");
    return Currency(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

std::optional<Currency> Currency::TryParse(std::string_view text, char decimalSeparator)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    __int128 whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (inFraction) {
                if (fractionDigits == 4) {
                    // More than four decimals: only zeros can be dropped exactly.
                    if (c != '0')
                        return std::nullopt;
                    continue;
                }
                fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            } else {
                whole = whole * 10 + (c - '0');
                if (whole > static_cast<__int128>(INT64_MAX / Scale))
                    return std::nullopt;
            }
        } else if ((c == decimalSeparator || c == '.') && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (fractionDigits < 4) {
        fraction *= 10;
        ++fractionDigits;
    }
    std::int64_t units = static_cast<std::int64_t>(whole) * Scale + fraction;
    return Currency(negative ? -units : units);
}

Currency Currency::Parse(std::string_view text, char decimalSeparator)
{
    if (auto value = TryParse(text, decimalSeparator))
        return *value;
    throw EConvertError("'" + std::string(text) + "' není platná částka");
}

std::string Currency::ToString(char decimalSeparator) const
{
    const bool negative = FUnits < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(FUnits) : static_cast<unsigned long long>(FUnits);
    std::string text = std::to_string(magnitude / Scale);
    unsigned long long fraction = magnitude % Scale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + Scale).substr(1);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += decimalSeparator;
        text += digits;
    }
    return negative ? "-" + text : text;
}

std::int64_t Currency::RoundHalfEven() const
{
    return static_cast<std::int64_t>(DivRoundHalfEven(FUnits, Scale));
}

std::int64_t Currency::RoundHalfAwayFromZero() const
{
    const std::int64_t half = Scale / 2;
    return FUnits >= 0 ? (FUnits + half) / Scale : -((-FUnits + half) / Scale);
}

Currency Currency::RoundTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return Currency(static_cast<std::int64_t>(DivRoundHalfEven(FUnits, step)) * step);
}

Currency Currency::operator*(Currency o) const
{
    return Currency(
        static_cast<std::int64_t>(DivRoundHalfEven(static_cast<__int128>(FUnits) * o.FUnits, Scale)));
}

Currency Currency::operator/(Currency o) const
{
    if (o.FUnits == 0)
        throw Exception("Dělení nulou");
    __int128 num = static_cast<__int128>(FUnits) * Scale;
    __int128 den = o.FUnits;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(static_cast<std::int64_t>(DivRoundHalfEven(num, den)));
}

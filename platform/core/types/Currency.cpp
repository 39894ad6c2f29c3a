/*
 * Converts amounts from whole numbers, doubles and text and back to text and whole numbers, and
 * does the rounded arithmetic. Wide intermediate results are computed in __int128 and narrowed
 * through OfUnits, which throws EConvertError outside the 64-bit range. Ties-to-even rounding goes
 * through DivRoundHalfEven.
 */
#include "platform/core/types/Currency.h"

#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

// Division truncates towards zero. The quotient then moves one step away from zero when the
// remainder is over half the divisor, or exactly half with an odd quotient: 25/10 stays 2, 35/10
// becomes 4, and -35/10 becomes -4. The direction comes from num alone, which is why den must be
// positive.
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

void Currency::OutOfRange()
{
    throw EConvertError("Výsledek výpočtu je mimo rozsah částky");
}

Currency Currency::OfUnits(__int128 units)
{
    if (units < INT64_MIN || units > INT64_MAX)
        OutOfRange();
    return Currency(static_cast<std::int64_t>(units));
}

Currency Currency::FromInt(std::int64_t whole)
{
    std::int64_t units;
    if (__builtin_mul_overflow(whole, Scale, &units))
        throw EConvertError("Hodnota " + CisloVeZprave(static_cast<double>(whole)) +
                            " je mimo rozsah částky");
    return Currency(units);
}

Currency Currency::FromDouble(double value)
{
    const auto outOfRange = [value] {
        return EConvertError("Hodnota " + CisloVeZprave(value) + " je mimo rozsah částky");
    };
    if (!std::isfinite(value))
        throw outOfRange();
    // The shortest text that reads back as the same double is the number the data meant; scaling the binary
    // value gave 99999999999999.0016 for 99999999999999.
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    // For 0.1 + 0.2 that is 3.0000000000000004e-01: digits 30000000000000004, count 17, exponent
    // -1, power -13. Rounding by 10^13 then gives 3000 units, which is 0.3.
    const auto written =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific);
    const std::string_view shortest(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t e = shortest.find('e');
    __int128 digits = 0;
    int count = 0;
    // Only digits are collected, so a leading minus and the point drop out; the sign is applied
    // after rounding.
    for (const char c : shortest.substr(0, e))
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            ++count;
        }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus after the e is stepped over.
    std::from_chars(shortest.data() + e + 1 + (shortest[e + 1] == '+'), shortest.data() + shortest.size(),
                    exponent);
    // value = digits * 10^(exponent - count + 1); in units of 1/10000 the power is four more.
    const int power = exponent - count + 1 + 4;
    __int128 units;
    // An exponent above 15 means at least 10^16, far past the largest amount (about 9.2 * 10^14).
    // Rejecting it here also keeps the scaled units below 10^20, well within __int128. Values in
    // between are caught by the final range check.
    if (exponent > 15) {
        throw outOfRange();
    } else if (power >= 0) {
        units = digits;
        for (int i = 0; i < power; ++i)
            units *= 10;
    } else if (power < -20) {
        units = 0; // below half a unit: 17 digits at most, at least 21 places below the unit
    } else {
        __int128 divisor = 1;
        for (int i = 0; i < -power; ++i)
            divisor *= 10;
        units = DivRoundHalfEven(digits, divisor);
    }
    if (value < 0)
        units = -units;
    if (units < INT64_MIN || units > INT64_MAX)
        throw outOfRange();
    return Currency(static_cast<std::int64_t>(units));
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
                // The cap is 922337203685477, so whole * Scale plus a fraction can still pass
                // INT64_MAX by up to 9999; the check after the loop catches that.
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
    const __int128 units = whole * Scale + fraction;
    // A negative amount may reach one unit further, to INT64_MIN.
    if (units > static_cast<__int128>(INT64_MAX) + (negative ? 1 : 0))
        return std::nullopt;
    return Currency(static_cast<std::int64_t>(negative ? -units : units));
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
        // Adding Scale and dropping the leading 1 keeps the fraction's leading zeros. 10050 units
        // give whole part 1 and fraction 50, which becomes "10050", then "0050", then "005" after
        // trimming, so the text is "1.005".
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
    const __int128 half = Scale / 2;
    const __int128 units = FUnits;
    // Widening to __int128 lets half be added, and INT64_MIN negated, without overflow. For
    // example, 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int64_t>(units >= 0 ? (units + half) / Scale : -((-units + half) / Scale));
}

Currency Currency::RoundTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    // Two decimals give a step of 100: 1.2350 (12350 units) is 123.5 steps, a tie that rounds to
    // the even 124, so the result is 1.24.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return OfUnits(DivRoundHalfEven(FUnits, step) * step);
}

Currency Currency::operator*(Currency o) const
{
    // A product of two unit counts carries Scale twice, so one division brings it back: 1.5 * 2.5
    // is 15000 * 25000 / 10000 = 37500, which is 3.75.
    return OfUnits(DivRoundHalfEven(static_cast<__int128>(FUnits) * o.FUnits, Scale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.FUnits == 0)
        throw Exception("Dělení nulou");
    // Scaling the numerator once makes the quotient come out in units, and a negative divisor
    // moves its sign to the numerator for DivRoundHalfEven. For example, 1 / 3 gives 3333.33,
    // which rounds to 3333, or 0.3333.
    __int128 num = static_cast<__int128>(FUnits) * Scale;
    __int128 den = o.FUnits;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return OfUnits(DivRoundHalfEven(num, den));
}

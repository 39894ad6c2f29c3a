#pragma once
// Currency: fixed-point amount with four decimals, held as a 64-bit count of 1/10000.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromUnits(std::int64_t units) { return Currency(units); }
    /// Throws EConvertError when the amount is out of range.
    static Currency FromInt(std::int64_t whole);
    /// The nearest amount to the number's shortest decimal text, ties to even, so that 99999999999999.0 stays
    /// whole and 0.1 + 0.2 is 0.3; throws EConvertError out of range.
    static Currency FromDouble(double value);
    /// Exact decimal text: optional sign, digits, optional separator and up to four decimals.
    static Currency Parse(std::string_view text, char decimalSeparator = '.');
    static std::optional<Currency> TryParse(std::string_view text, char decimalSeparator = '.');

    constexpr std::int64_t Units() const { return FUnits; }
    double ToDouble() const { return static_cast<double>(FUnits) / Scale; }
    constexpr bool IsZero() const { return FUnits == 0; }
    /// Shortest text: no grouping, no trailing zeros, no separator for a whole amount.
    std::string ToString(char decimalSeparator = '.') const;

    /// Whole part towards zero.
    std::int64_t Trunc() const { return FUnits / Scale; }
    /// Nearest whole number, ties to even.
    std::int64_t RoundHalfEven() const;
    /// Nearest whole number, ties away from zero.
    std::int64_t RoundHalfAwayFromZero() const;
    /// Rounded to the given number of decimals (0..4), ties to even.
    Currency RoundTo(int decimals) const;

    // Arithmetic that would leave the 64-bit range throws EConvertError rather than wrap: a wrapped total
    // would print and file as a wrong amount of the other sign.
    Currency operator-() const { return Currency() - *this; }
    Currency operator+(Currency o) const
    {
        std::int64_t units;
        if (__builtin_add_overflow(FUnits, o.FUnits, &units))
            OutOfRange();
        return Currency(units);
    }
    Currency operator-(Currency o) const
    {
        std::int64_t units;
        if (__builtin_sub_overflow(FUnits, o.FUnits, &units))
            OutOfRange();
        return Currency(units);
    }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t k) const
    {
        std::int64_t units;
        if (__builtin_mul_overflow(FUnits, k, &units))
            OutOfRange();
        return Currency(units);
    }
    /// Product rounded to four decimals, ties to even.
    Currency operator*(Currency o) const;
    /// Quotient rounded to four decimals, ties to even; throws on division by zero.
    Currency operator/(Currency o) const;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t units) : FUnits(units) {}
    [[noreturn]] static void OutOfRange();
    /// The amount of a number of units that may lie outside 64 bits.
    static Currency OfUnits(__int128 units);
    std::int64_t FUnits = 0;
};

/// num / den rounded to the nearest integer, ties to even; den > 0.
__int128 DivRoundHalfEven(__int128 num, __int128 den);

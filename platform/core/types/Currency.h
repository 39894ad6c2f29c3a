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
    static constexpr Currency FromInt(std::int64_t whole) { return Currency(whole * Scale); }
    /// Nearest amount, ties to even (as the platform converts floating values to Currency).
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

    constexpr Currency operator-() const { return Currency(-FUnits); }
    constexpr Currency operator+(Currency o) const { return Currency(FUnits + o.FUnits); }
    constexpr Currency operator-(Currency o) const { return Currency(FUnits - o.FUnits); }
    Currency& operator+=(Currency o)
    {
        FUnits += o.FUnits;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        FUnits -= o.FUnits;
        return *this;
    }
    constexpr Currency operator*(std::int64_t k) const { return Currency(FUnits * k); }
    /// Product rounded to four decimals, ties to even.
    Currency operator*(Currency o) const;
    /// Quotient rounded to four decimals, ties to even; throws on division by zero.
    Currency operator/(Currency o) const;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t units) : FUnits(units) {}
    std::int64_t FUnits = 0;
};

/// num / den rounded to the nearest integer, ties to even; den > 0.
__int128 DivRoundHalfEven(__int128 num, __int128 den);

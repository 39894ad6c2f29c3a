/*
 * Tests a fixed-point amount held as a signed 64-bit count of ten-thousandths, so 1 is 10 000
 * units. Parse and TryParse read decimal text with a chosen separator, and ToString writes the
 * shortest text. FromDouble rounds through the double's decimal value. Arithmetic and rounding
 * throw EConvertError rather than wrap outside the int64 range.
 */
#include "platform/core/types/Currency.h"

#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Currency, ParsesExactDecimalText)
{
    struct Case
    {
        const char* text;
        char separator;
        std::int64_t units;
    };
    // "1234.5" is 12 345 000 units. Trailing zeros past four places are accepted, spaces around
    // the text are trimmed, and the largest text maps exactly to INT64_MAX.
    const Case cases[] = {{"0", '.', 0},
                          {"1234.5", '.', 12'345'000},
                          {"-0.0001", '.', -1},
                          {"1234,5", ',', 12'345'000},
                          {" 12 ", '.', 120'000},
                          {"+3.10000", '.', 31'000},
                          {"922337203685477.5807", '.', INT64_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::Parse(c.text, c.separator).Units(), c.units);
    }
}

TEST(Currency, RefusesWhatIsNotAnAmount)
{
    // A fifth decimal is refused rather than rounded, and sixteen nines are out of range. Parse
    // throws where TryParse returns no value.
    for (const char* text : {"", "-", "1.2.3", "12a", "0.00001", "9999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Currency::TryParse(text).has_value());
        EXPECT_THROW(Currency::Parse(text), EConvertError);
    }
}

TEST(Currency, WritesShortestText)
{
    struct Case
    {
        std::int64_t units;
        char separator;
        const char* text;
    };
    // INT64_MIN must print its own digits, because it cannot be negated first.
    const Case cases[] = {{0, '.', "0"},
                          {12'345'000, '.', "1234.5"},
                          {12'345'000, ',', "1234,5"},
                          {-1, '.', "-0.0001"},
                          {10'000, '.', "1"},
                          {-25'000, '.', "-2.5"},
                          {INT64_MIN, '.', "-922337203685477.5808"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::FromUnits(c.units).ToString(c.separator), c.text);
    }
}

TEST(Currency, RoundsHalfToEvenWhereAsked)
{
    struct Case
    {
        const char* text;
        std::int64_t even;
        std::int64_t away;
    };
    // Half-even sends 2.5 to 2 and 3.5 to 4. For -0.5, half-even gives 0 and away-from-zero gives
    // -1.
    const Case cases[] = {{"2.5", 2, 3}, {"3.5", 4, 4}, {"-2.5", -2, -3}, {"2.4999", 2, 2}, {"-0.5", 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::Parse(c.text).RoundHalfEven(), c.even);
        EXPECT_EQ(Currency::Parse(c.text).RoundHalfAwayFromZero(), c.away);
    }
    // RoundTo also rounds half to even, so 1.125 goes down to 1.12 and 1.135 up to 1.14.
    EXPECT_EQ(Currency::Parse("1.125").RoundTo(2), Currency::Parse("1.12"));
    EXPECT_EQ(Currency::Parse("1.135").RoundTo(2), Currency::Parse("1.14"));
    // 0.00005 is half a unit and goes to the even 0.
    EXPECT_EQ(Currency::FromDouble(0.00005).Units(), 0);
    EXPECT_EQ(Currency::FromDouble(1234.5).Units(), 12'345'000);
}

TEST(Currency, MultipliesAndDividesToFourDecimals)
{
    // 1.5 times 0.0001 is 0.00015, which rounds half to even to 0.0002.
    EXPECT_EQ(Currency::Parse("1.5") * Currency::Parse("0.0001"), Currency::Parse("0.0002"));
    EXPECT_EQ(Currency::Parse("10") / Currency::Parse("3"), Currency::Parse("3.3333"));
    // Dividing by the default-constructed zero amount throws.
    EXPECT_THROW(Currency::Parse("1") / Currency(), Exception);
}

TEST(Currency, ConvertsFloatingPointAsItsShortestDecimalText)
{
    struct Case
    {
        double value;
        std::int64_t units;
    };
    // 0.1 + 0.2 is 0.30000000000000004, which rounds to 3000 units. 0.00015 and 0.00025 are 1.5
    // and 2.5 units, and both round half to even to 2.
    const Case cases[] = {{99999999999999.0, 999'999'999'999'990'000},
                          {-99999999999999.0, -999'999'999'999'990'000},
                          {0.1 + 0.2, 3'000},
                          {1234.56789, 12'345'679},
                          {0.00015, 2},
                          {0.00025, 2},
                          {1e-30, 0},
                          {922337203685477.0, 9'223'372'036'854'770'000},
                          {-0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::FromDouble(c.value).Units(), c.units);
    }
    // 1e15 already has more whole digits than the range holds, and infinity and NaN are refused as
    // well.
    for (const double value : {1e15, -1e16, 1e300, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(Currency::FromDouble(value), EConvertError);
    }
}

TEST(Currency, RefusesToLeaveItsRangeInsteadOfWrapping)
{
    const Currency most = Currency::FromUnits(INT64_MAX);
    const Currency least = Currency::FromUnits(INT64_MIN);
    // 922 337 203 685 477 is the largest whole number that fits. One more, or a negative number
    // far out of range, throws.
    EXPECT_EQ(Currency::FromInt(922'337'203'685'477).Units(), 9'223'372'036'854'770'000);
    EXPECT_THROW(Currency::FromInt(922'337'203'685'478), EConvertError);
    EXPECT_THROW(Currency::FromInt(-1'530'494'976'000'000), EConvertError);
    EXPECT_THROW(most + Currency::FromUnits(1), EConvertError);
    EXPECT_THROW(least - Currency::FromUnits(1), EConvertError);
    // INT64_MIN has no positive counterpart, so negating it throws.
    EXPECT_THROW(-least, EConvertError);
    EXPECT_THROW(most * 2, EConvertError);
    EXPECT_THROW(most * Currency::FromInt(2), EConvertError);
    // Dividing by 0.5 doubles the value past the top.
    EXPECT_THROW(most / Currency::Parse("0.5"), EConvertError);
    EXPECT_THROW(most.RoundTo(0), EConvertError);
    Currency sum = most;
    EXPECT_THROW(sum += Currency::FromUnits(1), EConvertError);
    EXPECT_EQ(sum, most) << "a refused sum leaves the total as it was";
    // RoundHalfAwayFromZero returns a plain integer, not units, so 922 337 203 685 478 fits even
    // though RoundTo(0) threw.
    EXPECT_EQ(most.RoundHalfAwayFromZero(), 922'337'203'685'478);
    // Text one unit above INT64_MAX is refused, while its negative is exactly INT64_MIN.
    EXPECT_FALSE(Currency::TryParse("922337203685477.5808").has_value());
    EXPECT_EQ(Currency::Parse("-922337203685477.5808"), least);
}

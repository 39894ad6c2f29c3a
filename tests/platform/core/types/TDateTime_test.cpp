/*
 * Tests the date serial where 30.12.1899 is day zero, whole days count up from it and the fraction
 * is the time of day. The tests cover encoding and decoding, refusal of impossible days, and
 * formatting under the fixed global settings and the comma settings, including Czech month and day
 * names. They also cover month stepping that clamps to a shorter month's last day, reading dates
 * in short-date order, and decoding and formatting any double, however large, infinite or NaN,
 * without overflow.
 */
#include "platform/core/types/TDateTime.h"

#include "platform/core/types/Exception.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

TEST(TDateTime, EncodesDaysSinceDayZero)
{
    struct Case
    {
        int y, m, d;
        double serial;
    };
    // Day zero and its two neighbours fix the origin: 31.12.1899 is 1, so 1.1.1900 is 2. The leap
    // century 2000 and a negative serial before day zero check both directions.
    const Case cases[] = {{1899, 12, 30, 0},   {1899, 12, 31, 1},   {1900, 1, 1, 2},
                          {2000, 1, 1, 36526}, {2025, 3, 1, 45717}, {1800, 1, 1, -36522}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        // Whole days encode to exact integers, so an exact comparison of doubles is enough here.
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y, m, d;
        // A time of day moves away from zero: before day zero the fraction counts backwards.
        DecodeDate(c.serial >= 0 ? c.serial + 0.75 : c.serial - 0.75, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(TDateTime, RefusesDaysThatDoNotExist)
{
    TDateTime out = 0;
    // April has 30 days, 2023 is not a leap year and 2024 is, so only 29.2.2024 encodes.
    EXPECT_FALSE(TryEncodeDate(2025, 4, 31, out));
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, out));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, out));
    EXPECT_FALSE(TryEncodeDate(2000, 13, 1, out));
    // The Try form reports failure by returning false, while EncodeDate throws EConvertError for
    // the same kind of input, here month zero.
    EXPECT_THROW(EncodeDate(2025, 0, 1), EConvertError);
}

TEST(TDateTime, PadsEveryPartWithLeadingZeros)
{
    struct Case
    {
        TDateTime value;
        const char* format;
        const char* text;
    };
    // Every part is padded to its width. Year 905 becomes "0905" and its "yy" is the last two
    // digits, "05". "zzz" gives three digits of milliseconds.
    const Case cases[] = {
        {EncodeDate(1, 1, 1), "yyyy-mm-dd", "0001-01-01"},
        {EncodeDate(905, 11, 30), "yyyy yy", "0905 05"},
        {EncodeDate(9999, 12, 31), "yyyymmdd", "99991231"},
        {EncodeTime(0, 0, 0, 7), "hh:nn:ss.zzz", "00:00:00.007"},
        {EncodeTime(23, 59, 59, 999), "hh:nn:ss.zzz", "23:59:59.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.text);
    }
}

TEST(TDateTime, FormatsUnderFixedAndCommaSettings)
{
    // 7 March 2025 at 09:05:03; the single-digit day, month, hour and minute show whether each
    // part gets padded.
    const TDateTime t = EncodeDate(2025, 3, 7) + EncodeTime(9, 5, 3);
    // Without settings, the global short format dd.MM.yyyy with its dot separator applies.
    EXPECT_EQ(DateToStr(t), "07.03.2025");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", t), "2025-03-07");
    EXPECT_EQ(FormatDateTime("yy-mm-dd", t), "25-03-07");
    // "mm" right after "hh" means minutes ("05"), while the "m" after "d." is the month ("3").
    EXPECT_EQ(FormatDateTime("d.m.yyyy hh:mm:ss", t), "7.3.2025 09:05:03");
    EXPECT_EQ(TimeToStr(t), "09:05:03");
    EXPECT_EQ(DateTimeToStr(t), "07.03.2025 09:05:03");
    // With no time fraction, DateTimeToStr writes only the date.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2025, 3, 7)), "07.03.2025");
    EXPECT_EQ(DateToStr(0), "30.12.1899");
    // The comma settings are copied and then changed, so the separator and a month-first format
    // apply only to this call: 7 March gives "03/07/2025".
    TFormatSettings us = TFormatSettings::Comma();
    us.DateSeparator = '/';
    us.ShortDateFormat = "MM/dd/yyyy";
    EXPECT_EQ(DateToStr(t, us), "03/07/2025");
}

// Month and day names come from the fixed Czech settings whatever the machine's locale says.
TEST(TDateTime, WritesCzechMonthAndDayNames)
{
    struct Case
    {
        TDateTime value;
        const char* format;
        const char* text;
    };
    const TDateTime march = EncodeDate(2015, 3, 1) + EncodeTime(14, 7, 0); // a Sunday
    // "mm" after "hh" is minutes here too ("07"), and not a month. "ddddd" is the short date, and
    // "dddddd" the long date with the month in the genitive.
    const Case cases[] = {
        {march, "mmmm yyyy", "březen 2015"},
        {march, "mmm yy", "bře 15"},
        {march, "dddd d. m.", "neděle 1. 3."},
        {march, "ddd dd.mm.", "ne 01.03."},
        {march, "hh:mm mmmm", "14:07 březen"},
        {march, "ddddd", "01.03.2015"},
        {march, "dddddd", "1. března 2015"},
        {EncodeDate(2026, 12, 14), "dddd, d. mmmm", "pondělí, 14. prosince"},
        {EncodeDate(2026, 7, 4), "ddd mmm", "so čvc"},
        {EncodeDate(2026, 6, 30), "mmm dddd", "čvn úterý"},
        {EncodeDate(2026, 1, 7), "mmmm dddd", "leden středa"},
        {EncodeDate(2026, 2, 12), "mmmm dddd", "únor čtvrtek"},
        {EncodeDate(2026, 5, 8), "mmmm dddd", "květen pátek"},
        {EncodeDate(2026, 9, 1), "mmmm mmm", "září zář"},
        {EncodeDate(2026, 10, 28), "mmmm mmm", "říjen říj"},
        {0, "dddd mmmm yyyy", "sobota prosinec 1899"},
        {0, "dd.mmmm yyyy", "30.prosince 1899"},
        {0, "d. mmm yyyy", "30. pro 1899"},
        {0, "d. hh mmmm", "30. 00 prosinec"},
        {0, "d. yyyy mmmm", "30. 1899 prosinec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.text);
        // The comma settings give the same names as the global ones, so the names do not depend on
        // the decimal separator.
        EXPECT_EQ(FormatDateTime(c.format, c.value, TFormatSettings::Comma()), c.text);
    }
    // Sunday (1.3.2015) counts as 1 and the following Saturday as 7, matching "sobota" for day
    // zero above.
    EXPECT_EQ(DayOfWeek(march), 1);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 19)), 7);
}

// A month named after the day's number is in the genitive ("1. března"); named alone, or before the day, it
// stays in the nominative ("březen 2019").
TEST(TDateTime, NamesTheMonthInTheGenitiveAfterADayNumber)
{
    // September is "září" in both cases, so that month is the same in both outputs.
    const char* const nominative[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                      "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    const char* const genitive[] = {"ledna",    "února", "března", "dubna", "května",    "června",
                                    "července", "srpna", "září",   "října", "listopadu", "prosince"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const TDateTime date = EncodeDate(2019, month, 1);
        const std::string n = nominative[month - 1], g = genitive[month - 1];
        EXPECT_EQ(FormatDateTime("d. mmmm yyyy", date), "1. " + g + " 2019");
        EXPECT_EQ(FormatDateTime("mmmm yyyy", date), n + " 2019");
        EXPECT_EQ(FormatDateTime("dd. mmmm", date), "01. " + g);
        // With the month before the day number, the month stays in the nominative.
        EXPECT_EQ(FormatDateTime("mmmm d.", date), n + " 1.");
        // A weekday name in front does not change the genitive after "1.", and "dddd" alone gives
        // the same name under either settings.
        EXPECT_EQ(FormatDateTime("dddd d. mmmm", date, TFormatSettings::Comma()),
                  FormatDateTime("dddd", date) + " 1. " + g);
        EXPECT_EQ(FormatDateTime("dddddd", date), "1. " + g + " 2019");
    }
}

TEST(TDateTime, IncrementsMonthsToTheMonthsLastDayWhereShorter)
{
    struct Case
    {
        TDateTime from;
        int months;
        TDateTime to;
    };
    // Both 31 January cases clamp, to 29 February in a leap year and 28 February otherwise. The
    // cases also step backward over a year boundary, step forward 14 months from November 2025
    // into January 2027, and keep the time of day.
    const Case cases[] = {
        {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
        {EncodeDate(2025, 1, 31), 1, EncodeDate(2025, 2, 28)},
        {EncodeDate(2025, 3, 15), -3, EncodeDate(2024, 12, 15)},
        {EncodeDate(2025, 11, 30), 14, EncodeDate(2027, 1, 30)},
        {EncodeDate(2025, 5, 2) + EncodeTime(12, 0, 0), 1, EncodeDate(2025, 6, 2) + EncodeTime(12, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        TDateTime result = 0;
        ASSERT_TRUE(TryIncMonth(c.from, c.months, result));
        // The noon fraction makes the serial non-integer, so doubles are compared within rounding.
        EXPECT_DOUBLE_EQ(result, c.to);
    }
    TDateTime result = 0;
    // Stepping past 31.12.9999 or before 1.1.1 is refused, as is a step count that no calendar
    // year can hold.
    EXPECT_FALSE(TryIncMonth(EncodeDate(9999, 12, 1), 1, result));
    EXPECT_FALSE(TryIncMonth(EncodeDate(1, 1, 1), -1, result));
    EXPECT_FALSE(TryIncMonth(EncodeDate(2025, 1, 1), 2'000'000'000, result));
}

TEST(TDateTime, ReadsDatesInShortDateOrder)
{
    struct Case
    {
        const char* text;
        bool ok;
        double serial;
    };
    // 45723 is 1.3.2025 (45717) plus six days, so both spellings of 7 March give it. A missing
    // year, an impossible day and month 13 are refused.
    const Case cases[] = {{"7.3.2025", true, 45723}, {"07.03.2025", true, 45723}, {"31.4.2025", false, 0},
                          {"1.1", false, 0},         {"abc", false, 0},           {"01.13.2025", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime out = 0;
        EXPECT_EQ(TryStrToDate(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.serial);
        }
    }
}

// A date read from a damaged file or reckoned in a report may be any double: every function gives a day of
// the calendar (or refuses), never an overflow, whatever it is given.
TEST(TDateTime, TakesAnyDoubleWithoutOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double value;
        int year; // 0: only within the decoded range
        bool incMonth;
    };
    // 2958465.99999 is the last millisecond of 31.12.9999. For -693593.4, the fraction counts
    // backwards from the day, so it is still 1.1.1. NaN decodes to 1899, the year of day zero.
    const Case cases[] = {
        {"day zero", 0, 1899, true},
        {"31.12.9999 23:59:59.999", 2958465.99999, 9999, true},
        {"1.1.1 before noon", -693593.4, 1, true},
        {"INT64_MAX", static_cast<double>(std::numeric_limits<std::int64_t>::max()), 0, false},
        {"INT64_MIN", static_cast<double>(std::numeric_limits<std::int64_t>::min()), 0, false},
        {"+1e300", 1e300, 0, false},
        {"-1e300", -1e300, 0, false},
        {"largest double", std::numeric_limits<double>::max(), 0, false},
        {"+inf", inf, 0, false},
        {"-inf", -inf, 0, false},
        {"NaN", nan, 1899, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at zero makes any output a decoder leaves unset fail the range checks below.
        int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
        DecodeDate(c.value, y, m, d);
        DecodeTime(c.value, h, n, s, ms);
        if (c.year) {
            EXPECT_EQ(y, c.year);
        }
        // For huge or infinite inputs, the test only requires a bounded year and a valid month and
        // day, not any particular date.
        EXPECT_TRUE(y > -3'000'000 && y < 3'000'000) << y;
        EXPECT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m)) << m << " " << d;
        EXPECT_TRUE(h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000);
        EXPECT_EQ(YearOf(c.value), y);
        EXPECT_EQ(MonthOf(c.value), m);
        EXPECT_EQ(DayOf(c.value), d);
        const int weekday = DayOfWeek(c.value);
        EXPECT_TRUE(weekday >= 1 && weekday <= 7) << weekday;
        EXPECT_FALSE(FormatDateTime("dddd d. mmmm yyyy yy hh:nn:ss.zzz", c.value).empty());
        EXPECT_FALSE(DateTimeToStr(c.value).empty());
        // The step counts include int's extremes and 120000 months, which is more than 10000 years
        // and so out of range from any start.
        for (const int months :
             {0, 1, -1, 12 * 10000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(months);
            TDateTime result = -1;
            // Only values marked as real calendar days may step, and only by at most one month
            // that stays within years 1 to 9999. For 31.12.9999, +1 is refused, and for 1.1.1, -1
            // is refused.
            const bool expected = c.incMonth && (months == 0 || months == 1 || months == -1) &&
                                  !(c.year == 1 && months == -1) && !(c.year == 9999 && months == 1);
            EXPECT_EQ(TryIncMonth(c.value, months, result), expected) << result;
        }
    }
}

/*
 * Works on TDateTime day numbers, whose whole part counts days from 1899-12-30 and whose fraction
 * is the time of day; a value before day zero keeps its time as a negative fraction. Calendar
 * dates convert through DaysFromCivil and CivilFromDays, which count from 1970-01-01, shifted by
 * DayZeroFromUnixEpoch. Decoding goes through DayNumber and MillisecondsOfDay, which turn
 * non-finite or far values into finite ones. FormatDateTime reads a pattern run by letter run, and
 * DateToStr, TimeToStr and DateTimeToStr feed it patterns. TryStrToDate parses in the field order
 * of ShortDateFormat, and Now reads the local clock.
 */
#include "platform/core/types/TDateTime.h"

#include "platform/core/types/Exception.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Day number of 1899-12-30 counted from 1970-01-01.
constexpr long long DayZeroFromUnixEpoch = -25569;
// Day numbers decoded as they are, about 2.7 million years either way; one further out, infinite or not a
// number has no calendar date and decodes as the nearest of these, so that no arithmetic can overflow.
constexpr double MaxDecodedDay = 1'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Counting the year from March puts the leap day at its end, and era is a floored division so
    // negative years work. For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Here (153 * months since March + 2) / 5 gives the day each month starts on: 0, 31, 61, 92
    // and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day)
{
    // This is the inverse of DaysFromCivil: the same 719468 shift is undone, and the day count is
    // split into floored eras of 146097 days.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Subtracting the leap days already passed within the era (one per 4 years, less one per 100,
    // plus one at day 146096) lets a plain division by 365 give the year of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // In the March-based count, January and February belong to the following civil year.
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The time of day in milliseconds; negative values keep their date in the whole part and the time in the
// absolute value of the fraction, as the platform stores times before day zero.
long long MillisecondsOfDay(TDateTime value)
{
    if (!std::isfinite(value))
        return 0;
    // The fraction's magnitude is the time even for negative values: -1.25 gives 0.25, which is
    // 06:00.
    double fraction = std::fabs(value - std::trunc(value));
    long long ms = std::llround(fraction * 86400000.0);
    // A fraction that rounds up to a whole day stays at 23:59:59.999 rather than turning into
    // 24:00.
    if (ms >= 86400000)
        ms = 86399999;
    return ms;
}

long long DayNumber(TDateTime value)
{
    // Rounding a time of 23:59:59.9996 up must not move the date: take the whole part.
    if (std::isnan(value))
        return 0;
    return static_cast<long long>(std::clamp(std::trunc(value), -MaxDecodedDay, MaxDecodedDay));
}

// As printf's "%0*d": the sign first, then zeros up to the width. Without printf, which costs more than
// the rest of a date's formatting.
std::string Pad(int value, int width)
{
    char digits[16];
    // Negating in unsigned keeps INT_MIN representable. The sign counts towards the width, so
    // Pad(-5, 3) is "-05".
    const unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int count = static_cast<int>(end - digits) + (value < 0 ? 1 : 0);
    std::string text;
    if (value < 0)
        text += '-';
    if (count < width)
        text.append(static_cast<std::size_t>(width - count), '0');
    text.append(digits, static_cast<std::size_t>(end - digits));
    return text;
}

} // namespace

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month yields 0 days, so IsValidDate fails on it too.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (!IsValidDate(year, month, day))
        return false;
    // DaysFromCivil gives -25569 for 1899-12-30, so that day becomes 0 and 1900-01-01 becomes 2.
    result = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DayZeroFromUnixEpoch);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Neplatný datum " + std::to_string(day) + "." + std::to_string(month) + "." +
                            std::to_string(year));
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    CivilFromDays(DayNumber(value) + DayZeroFromUnixEpoch, year, month, day);
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // The time is a fraction of a day: 12:00 is 43200000 / 86400000, which is 0.5.
    result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, result))
        throw EConvertError("Neplatný čas");
    return result;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    long long ms = MillisecondsOfDay(value);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

TDateTime DateOf(TDateTime value)
{
    return std::trunc(value);
}

int YearOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}

int MonthOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}

int DayOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int DayOfWeek(TDateTime value)
{
    // Day zero, 30 December 1899, was a Saturday.
    const long long day = DayNumber(value);
    // Adding 7 before the second % makes negative remainders positive. Day 0 gives 7 and day 1
    // gives 1, so Sunday is 1 and Saturday is 7.
    return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

bool TryIncMonth(TDateTime value, int months, TDateTime& result)
{
    if (!std::isfinite(value))
        return false;
    int year, month, day;
    DecodeDate(value, year, month, day);
    // Months are counted as year * 12 + month - 1. An index under 12 is year 0, and 120000 or more
    // is year 10000; both lie outside what TryEncodeDate accepts.
    const long long index = static_cast<long long>(year) * 12 + (month - 1) + months;
    if (index < 12 || index >= 10000LL * 12)
        return false;
    const int newYear = static_cast<int>(index / 12), newMonth = static_cast<int>(index % 12) + 1;
    TDateTime date = 0;
    // The day is clamped to the length of the new month, so 31 January plus one month becomes 28
    // or 29 February.
    if (!TryEncodeDate(newYear, newMonth, std::min(day, DaysInMonth(newYear, newMonth)), date))
        return false;
    const double time = std::fabs(value - std::trunc(value));
    // The time is reattached by the stored sign convention: a date before day zero carries it as a
    // negative fraction.
    result = date + (date < 0 ? -time : time);
    return true;
}

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings)
{
    int year, month, day, hour, minute, second, ms;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    std::string out;
    bool lastWasHour = false;
    // Whether the last field written was the day's number: a long month name after it is in the genitive.
    bool afterDayNumber = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Text in double or single quotes is copied without the quotes; an unclosed quote runs to
        // the end of the format.
        if (c == '"' || c == '\'') {
            const std::size_t close = format.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? format.size() : close;
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // A run is one letter repeated in either case, so "DDDD" and "dddd" are the same
        // four-letter field.
        std::size_t run = 1;
        while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == lower)
            ++run;
        switch (lower) {
        case 'y':
            // A run of up to two letters gives the year mod 100 padded to two digits; a longer run
            // pads the full year to four.
            out += run <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
            break;
        case 'm':
            if (run >= 3) {
                const auto& names = run == 3         ? settings.ShortMonthNames
                                    : afterDayNumber ? settings.GenitiveMonthNames
                                                     : settings.LongMonthNames;
                out += names[static_cast<std::size_t>(month - 1)];
            } else if (lastWasHour) {
                out += run == 1 ? std::to_string(minute) : Pad(minute, 2);
                lastWasHour = false;
            } else {
                out += run == 1 ? std::to_string(month) : Pad(month, 2);
            }
            break;
        case 'd':
            // A run of five gives the short date, and six or more format the value again with
            // LongDateFormat.
            if (run <= 2)
                out += run == 1 ? std::to_string(day) : Pad(day, 2);
            else if (run <= 4)
                out += (run == 3 ? settings.ShortDayNames
                                 : settings.LongDayNames)[static_cast<std::size_t>(DayOfWeek(value) - 1)];
            else if (run == 5)
                out += DateToStr(value, settings);
            else
                out += FormatDateTime(settings.LongDateFormat, value, settings);
            break;
        case 'h':
            out += run == 1 ? std::to_string(hour) : Pad(hour, 2);
            lastWasHour = true;
            afterDayNumber = false;
            // The hour field skips the reset below, so lastWasHour carries into the next field.
            i += run;
            continue;
        case 'n':
            out += run == 1 ? std::to_string(minute) : Pad(minute, 2);
            break;
        case 's':
            out += run == 1 ? std::to_string(second) : Pad(second, 2);
            break;
        case 'z':
            // Three or more z pad milliseconds to three digits; fewer give the plain number.
            out += run >= 3 ? Pad(ms, 3) : std::to_string(ms);
            break;
        case '/':
            out.append(run, settings.DateSeparator);
            break;
        case ':':
            out.append(run, settings.TimeSeparator);
            i += run;
            continue; // "hh:mm" keeps the minutes meaning across the separator
        default:
            out.append(format, i, run);
            break;
        }
        // Any field but a space ends the minutes meaning of a following "m".
        if (lower != ' ')
            lastWasHour = false;
        // Separators between the day and the month ("d. mmmm", "d.mmmm") keep the day's number in force.
        if (std::isalpha(static_cast<unsigned char>(lower)))
            afterDayNumber = lower == 'd' && run <= 2;
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings)
{
    std::string format;
    // Each date separator in ShortDateFormat becomes "/", which FormatDateTime writes as
    // settings.DateSeparator.
    for (char c : settings.ShortDateFormat)
        format += (c == '.' || c == '/' || c == '-') ? '/' : c;
    return FormatDateTime(format, value, settings);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime("hh:nn:ss", value, settings);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    // When the time of day rounds to 0 ms, only the date is printed.
    if (MillisecondsOfDay(value) == 0)
        return DateToStr(value, settings);
    return DateToStr(value, settings) + " " + TimeToStr(value, settings);
}

bool TryStrToDate(const std::string& text, TDateTime& result, const TFormatSettings& settings)
{
    // The order of day, month and year follows the short date format.
    std::vector<char> order;
    for (char c : settings.ShortDateFormat) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Repeated letters collapse, so "dd.MM.yyyy" gives d, m, y. Any other count of fields
        // falls back to that same order.
        if ((lower == 'd' || lower == 'm' || lower == 'y') && (order.empty() || order.back() != lower))
            order.push_back(lower);
    }
    if (order.size() != 3)
        order = {'d', 'm', 'y'};
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ' ' && parts.size() == 1 && parts[0].empty())
            continue;
        // The accepted separators are settings.DateSeparator, '.', '/' and '-'. Spaces are ignored
        // anywhere, and any other character fails the parse.
        if (c == settings.DateSeparator || c == '.' || c == '/' || c == '-') {
            parts.emplace_back();
        } else if (c >= '0' && c <= '9') {
            parts.back() += c;
        } else if (c == ' ') {
            continue;
        } else {
            return false;
        }
    }
    // Exactly three parts are needed. "1.2." gives three parts, but its empty third part is
    // rejected below.
    if (parts.size() != 3)
        return false;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[static_cast<std::size_t>(i)];
        // At most four digits keeps std::stoi in range; day and month allow only two.
        if (p.empty() || p.size() > 4)
            return false;
        const int v = std::stoi(p);
        if (order[static_cast<std::size_t>(i)] == 'd') {
            if (p.size() > 2)
                return false;
            day = v;
        } else if (order[static_cast<std::size_t>(i)] == 'm') {
            if (p.size() > 2)
                return false;
            month = v;
        } else {
            year = v;
            // With a current year of 2030, base is 1980 and its century starts at 1900. Then 85
            // gives 1985, while 20 gives 1920, which is under base, so it becomes 2020. One-digit
            // years are windowed the same way.
            if (p.size() <= 2) {
                // Two-digit years fall within 50 years before and 49 after the current year.
                const int current = YearOf(Today());
                const int base = current - 50;
                year = base - base % 100 + v;
                if (year < base)
                    year += 100;
            }
        }
    }
    // TryEncodeDate rejects dates that do not exist, such as 31.2.
    return TryEncodeDate(year, month, day, result);
}

TDateTime Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The value is the local calendar date plus whole seconds of local time; milliseconds are not
    // included.
    TDateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

TDateTime Today()
{
    return DateOf(Now());
}

#pragma once
// TFormatSettings: separators and formats for turning numbers and dates into text.
#include <array>
#include <string>

struct TFormatSettings
{
    char DecimalSeparator = '.';
    char DateSeparator = '.';
    std::string ShortDateFormat = "dd.MM.yyyy";
    char TimeSeparator = ':';
    // Czech names, nominative as a calendar heads a month ("březen 2015"); days from Sunday, as the
    // payroll application counts them. UTF-8.
    std::array<std::string, 12> ShortMonthNames = {"led", "úno", "bře", "dub", "kvě", "čvn",
                                                   "čvc", "srp", "zář", "říj", "lis", "pro"};
    std::array<std::string, 12> LongMonthNames = {"leden",  "únor",   "březen",   "duben",
                                                  "květen", "červen", "červenec", "srpen",
                                                  "září",   "říjen",  "listopad", "prosinec"};
    // The long names after a day number: Czech writes "1. března 2019", the month in the genitive.
    std::array<std::string, 12> GenitiveMonthNames = {"ledna",  "února",  "března",    "dubna",
                                                      "května", "června", "července",  "srpna",
                                                      "září",   "října",  "listopadu", "prosince"};
    std::array<std::string, 7> ShortDayNames = {"ne", "po", "út", "st", "čt", "pá", "so"};
    std::array<std::string, 7> LongDayNames = {"neděle",  "pondělí", "úterý", "středa",
                                               "čtvrtek", "pátek",   "sobota"};
    std::string LongDateFormat = "d. mmmm yyyy";

    /// The decimal-comma profile of a Czech desktop, for tests and for writers that ask for it.
    static TFormatSettings Comma()
    {
        TFormatSettings s;
        s.DecimalSeparator = ',';
        return s;
    }
};

/// The program-wide settings. Fixed, never read from the machine's locale, so that a filing never
/// depends on the machine it was made on.
const TFormatSettings& FormatSettings();

/// Shortest general text of a double: up to 15 significant digits, no grouping, the given separator;
/// plain decimals from 0.00001 up to 15 digits before the point, an exponent ("1.5E-7", "1E20") beyond.
std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
/// Parses a decimal number; accepts the settings' separator and ".". False when it is not a number.
bool TryStrToFloat(const std::string& text, double& value,
                   const TFormatSettings& settings = FormatSettings());
/// Parses a whole number: decimal, or hexadecimal after "0x" or "$". False when it is not one.
bool TryStrToInt64(const std::string& text, long long& value);
bool TryStrToInt(const std::string& text, int& value);
int StrToIntDef(const std::string& text, int defaultValue);

/*
 * Turns numbers into text and back under a TFormatSettings, and hands out the one program-wide
 * settings object. FloatToStr builds on printf's general format and then rewrites its exponent and
 * separator. Each parser first trims bytes up to the blank from both ends. TryStrToInt and
 * StrToIntDef narrow TryStrToInt64, whose hexadecimal texts stand for bit patterns rather than
 * signed values.
 */
#include "platform/core/types/TFormatSettings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Built once from the member defaults on the first call; each default argument in the headers
// refers to this same object.
const TFormatSettings& FormatSettings()
{
    static const TFormatSettings settings;
    return settings;
}

std::string FloatToStr(double value, const TFormatSettings& settings)
{
    // Also catches -0.0, so a negative zero prints as "0".
    if (value == 0)
        return "0";
    char buffer[64];
    // 15 significant digits; "%G" drops trailing zeros and switches to an exponent when the
    // decimal exponent is below -4 or 15 and up.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    // "%G" turns to an exponent below 0.0001; plain decimals go on down to 0.00001, as elsewhere in the
    // program and in the filings.
    if (text.find("E-05") != std::string::npos) {
        // Example: 0.00005 gives "5E-05" above, "0.0000500000000000000" here and "0.00005" once
        // the zeros are cut; 19 places still hold 15 significant digits for any value of this
        // size.
        std::snprintf(buffer, sizeof buffer, "%.19f", value);
        text = buffer;
        while (text.back() == '0')
            text.pop_back();
    }
    std::string result;
    // "%G" writes "1.5E+20" and "1E-05"; the platform writes "1.5E20" and "1E-5".
    const auto e = text.find('E');
    std::string mantissa = e == std::string::npos ? text : text.substr(0, e);
    for (char& c : mantissa)
        if (c == '.')
            c = settings.DecimalSeparator;
    result = mantissa;
    if (e != std::string::npos) {
        std::string exponent = text.substr(e + 1);
        bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
            exponent.erase(0, 1);
        // Example: "+20" becomes "20", and "-07" becomes "7" with negative set, so "1.5E+20" ends
        // as "1.5E20".
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        result += negative ? "E-" : "E";
        result += exponent;
    }
    return result;
}

static std::string_view TrimBlanks(std::string_view text)
{
    // Every byte up to 0x20 counts as a blank, control characters included; bytes above 0x7F are
    // kept.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings)
{
    std::string s(TrimBlanks(text));
    if (s.empty())
        return false;
    // Done before the character check, so with Comma() both "1,5" and "1.5" read as 1.5.
    for (char& c : s)
        if (c == settings.DecimalSeparator)
            c = '.';
    // Keeps out what strtod alone would take, such as "inf", "nan" and hexadecimal floats.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(s.c_str(), &end);
    // Leftover text ("1e", "1.2.3") or a result outside double's range fails rather than being cut
    // short.
    if (end != s.c_str() + s.size() || errno == ERANGE)
        return false;
    value = parsed;
    return true;
}

bool TryStrToInt64(const std::string& text, long long& value)
{
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // "0x" needs a digit after it; a bare "0x" stays decimal and fails on the "x". The sign comes
    // before the prefix: "-$10" is -16.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.size() > 1 && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    unsigned long long magnitude = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Refuses before the multiplication and addition would pass 64 bits.
        if (magnitude > (ULLONG_MAX - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    if (base == 10) {
        // The negative bound is one more than the positive one, so "-9223372036854775808" reads as
        // the smallest 64-bit integer.
        if (magnitude > (negative ? 9223372036854775808ULL : 9223372036854775807ULL))
            return false;
        value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    } else {
        // Hexadecimal texts give the bit pattern, as "$FFFFFFFF" is -1 for a 32-bit integer; negated in
        // unsigned arithmetic, so that "-$8000000000000000" is the smallest integer rather than a trap.
        value = static_cast<long long>(negative ? 0ULL - magnitude : magnitude);
    }
    return true;
}

bool TryStrToInt(const std::string& text, int& value)
{
    long long wide = 0;
    if (!TryStrToInt64(text, wide))
        return false;
    const std::string_view s = TrimBlanks(text);
    const bool hex = s.find('$') != std::string_view::npos || s.find("0x") != std::string_view::npos ||
                     s.find("0X") != std::string_view::npos;
    // A hexadecimal text of up to eight F's is taken as a 32-bit pattern: "$FFFFFFFF" gives -1 and
    // "$80000000" gives INT_MIN. The search can only hit the prefix, because TryStrToInt64 has
    // already accepted the text.
    if (hex && wide >= 0 && wide <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<unsigned int>(wide));
        return true;
    }
    // Decimal texts, and negative hexadecimal ones such as "-$1", must fit int as values:
    // "4294967295" fails.
    if (wide < INT_MIN || wide > INT_MAX)
        return false;
    value = static_cast<int>(wide);
    return true;
}

int StrToIntDef(const std::string& text, int defaultValue)
{
    int value = 0;
    // Any text TryStrToInt refuses, the empty one included, yields defaultValue.
    return TryStrToInt(text, value) ? value : defaultValue;
}

/*
 * Converts between the text forms used in XML data packets and native values: strict whole-number
 * and decimal parsing, fixed-width date and time parsing and printing, and Base64 in both
 * directions. Each parser must consume the whole text. On failure it returns false rather than a
 * partial value. The date and time parsers pass the digit fields to TryEncodeDate and
 * TryEncodeTime, whose result decides success. DateText and TimeText print exactly the forms that
 * ParseDateTime and ParseTime accept.
 */
#include "platform/core/dataset/TDataPacketXmlText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Reads exactly count decimal digits starting at at into value, e.g. ("12:34", 3, 2) gives 34. It
// returns false if the text is too short or any of those characters is not a digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Maps one character of the standard Base64 alphabet to its 6-bit value, 0 to 63. Anything else
// gives -1, including "=", which callers handle first.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Zero-pads to width digits, e.g. Pad(7, 3) gives "007"; a value with more digits than width is
// printed in full.
std::string Pad(int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

} // namespace

namespace DataPacketXml {

bool ParseInt(std::string_view text, std::int64_t& value)
{
    // std::from_chars rejects a leading "+", so it is stripped here; "+" alone leaves empty text
    // and fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // end must reach the last character, so "12x" fails rather than returning 12.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan"; isfinite turns them away.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// "hh:nn:ss" with optional milliseconds "zzz" right after the seconds.
bool ParseTime(std::string_view text, TDateTime& value)
{
    int h, n, s, z = 0;
    // Only the 8-character form and the 11-character form with milliseconds are accepted, e.g.
    // "08:05:09123" gives 123 ms.
    if (text.size() != 8 && text.size() != 11)
        return false;
    if (!Digits(text, 0, 2, h) || text[2] != ':' || !Digits(text, 3, 2, n) || text[5] != ':' ||
        !Digits(text, 6, 2, s))
        return false;
    if (text.size() == 11 && !Digits(text, 8, 3, z))
        return false;
    return TryEncodeTime(h, n, s, z, value);
}

// "yyyymmdd", optionally followed by "T" and a time.
bool ParseDateTime(std::string_view text, bool allowTime, TDateTime& value)
{
    int y, m, d;
    if (text.size() < 8 || !Digits(text, 0, 4, y) || !Digits(text, 4, 2, m) || !Digits(text, 6, 2, d))
        return false;
    TDateTime date = 0;
    if (!TryEncodeDate(y, m, d, date))
        return false;
    if (text.size() == 8) {
        value = date;
        return true;
    }
    TDateTime time = 0;
    // A time needs allowTime, a "T" at position 8 and a time of 8 or 11 characters, so the whole
    // text is 8, 17 or 20 characters long.
    if (!allowTime || text[8] != 'T' || !ParseTime(text.substr(9), time))
        return false;
    // For a negative date the time is subtracted, so the fraction moves away from zero just as it
    // does for positive dates.
    value = date < 0 ? date - time : date + time;
    return true;
}

bool DecodeBase64(std::string_view text, std::string& bytes)
{
    bytes.clear();
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    // Whitespace anywhere is skipped; after the first "=" only whitespace or more "=" may follow.
    for (char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = Base64Value(c);
        if (v < 0 || padding)
            return false;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // Bits collect in buffer, and a byte is emitted whenever eight are available; leftover
        // bits at the end are dropped, e.g. "TQ==" gives 12 bits, one byte and four unused bits.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return true;
}

std::string EncodeBase64(std::string_view bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    // Each full three-byte group becomes four characters of 6 bits each, high bits first.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    // A tail of one byte gives two characters and "==", and a tail of two bytes gives three
    // characters and "=", e.g. the single byte 0x4D gives "TQ==".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string DateText(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return Pad(y, 4) + Pad(m, 2) + Pad(d, 2);
}

std::string TimeText(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    // No separator comes before the milliseconds, which matches the 11-character form ParseTime
    // reads.
    return Pad(h, 2) + ":" + Pad(n, 2) + ":" + Pad(s, 2) + Pad(z, 3);
}

} // namespace DataPacketXml

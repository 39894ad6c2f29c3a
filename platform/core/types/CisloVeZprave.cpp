/*
 * Both functions first reduce the value to plain text with a decimal comma and then pass it
 * through SeskupTisice, which puts a thin space before every third digit of the whole part,
 * counted back from the comma.
 */
#include "platform/core/types/CisloVeZprave.h"

#include <cmath>
#include <cstdio>

namespace {

// Groups the whole part of "-1234567,5" by thin spaces (U+2009), as Czech writes amounts.
std::string SeskupTisice(const std::string& text)
{
    const std::size_t zacatek = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t konec = text.find(',');
    if (konec == std::string::npos)
        konec = text.size();
    std::string vysledek = text.substr(0, zacatek);
    for (std::size_t i = zacatek; i < konec; ++i) {
        // A space goes before a digit whose distance to the comma is a multiple of three: in
        // "-1234567,5" the comma is at index 8, so spaces go before indices 2 and 5, giving "-1
        // 234 567,5".
        if (i > zacatek && (konec - i) % 3 == 0)
            vysledek += "\u2009";
        vysledek += text[i];
    }
    return vysledek + text.substr(konec);
}

} // namespace

std::string CastkaVeZprave(Currency value)
{
    return SeskupTisice(value.ToString(','));
}

std::string CisloVeZprave(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value < 0 ? "-∞" : "∞";
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    // %.4f always writes a point, so trimming zeros stops there at the latest: "3.0000" becomes
    // "3." and then "3".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (text == "-0")
        text = "0";
    const std::size_t tecka = text.find('.');
    if (tecka != std::string::npos)
        text[tecka] = ',';
    return SeskupTisice(text);
}

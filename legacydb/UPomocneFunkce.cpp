/*
 * Scales amounts into integers for F fields using 128-bit intermediate arithmetic, and swaps a
 * file name's extension.
 */
#include "legacydb/UPomocneFunkce.h"

#include "platform/core/types/Exception.h"

std::int64_t CurrencyToInt64(int pocetCislic, Currency castka)
{
    if (pocetCislic > 18)
        throw Exception("Pocet desetinnych mist " + std::to_string(pocetCislic) + " neni podporovan");
    // Multiplying before dividing by Currency::Scale rounds only once: an amount of 12.345 with
    // two digits becomes 1234.5 and rounds to the even 1234.
    __int128 product = castka.Units();
    for (int i = 0; i < pocetCislic; ++i)
        product *= 10;
    // The kept value is the low 64 bits, as an F field keeps only its low bytes.
    return static_cast<std::int64_t>(DivRoundHalfEven(product, Currency::Scale));
}

std::string ZmenaPriponySouboru(const std::string& soubor, const std::string& pripona)
{
    const std::size_t delimiter = soubor.find_last_of("/\\:");
    const std::size_t dot = soubor.rfind('.');
    // A dot before the last delimiter belongs to a folder, so "dir.x/file" gets pripona appended
    // instead.
    if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter))
        return soubor + pripona;
    return soubor.substr(0, dot) + pripona;
}

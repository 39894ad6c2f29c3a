#include "legacydb/UPomocneFunkce.h"

#include "platform/core/types/Exception.h"

namespace {

__int128 DivRoundHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    if (r * 2 > den || (r * 2 == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

} // namespace

std::int64_t CurrencyToInt64(int pocetCislic, Currency castka)
{
    if (pocetCislic > 18)
        throw Exception("Pocet desetinnych mist " + std::to_string(pocetCislic) + " neni podporovan");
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
    if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter))
        return soubor + pripona;
    return soubor.substr(0, dot) + pripona;
}

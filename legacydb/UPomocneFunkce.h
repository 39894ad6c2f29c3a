#pragma once
// Small helpers of the legacy layer: scaled amounts for F fields and the free-text file's name.
#include "platform/core/types/Currency.h"

#include <cstdint>
#include <string>

/// The amount times 10^pocetCislic (1 for a count of 0 or less), rounded once, ties to the even integer.
std::int64_t CurrencyToInt64(int pocetCislic, Currency castka);
/// The file name with the extension after its last "." (past the last "/", "\" or ":") replaced by pripona,
/// which includes its dot; a name without an extension gets pripona appended.
std::string ZmenaPriponySouboru(const std::string& soubor, const std::string& pripona);

#pragma once
// Numbers and amounts in messages, as a clerk writes them: thousands grouped by a thin space, a decimal
// comma, no trailing zeros ("1 234 567,5"); filings keep their own formats.
#include "platform/core/types/Currency.h"

#include <string>

std::string CastkaVeZprave(Currency value);
/// As CastkaVeZprave, also for a number too large for an amount; at most four decimals.
std::string CisloVeZprave(double value);

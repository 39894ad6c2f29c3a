#pragma once
// Order of texts in a data set's index: Czech alphabetical order, as a user on a Czech desktop sees a
// sorted list (Č after C, CH after H, Ř after R; accents and then letter case decide only between texts
// that are otherwise equal).
#include <string_view>

/// Negative, zero or positive as a sorts before, with or after b. Texts are UTF-8.
int CompareIndexText(std::string_view a, std::string_view b);

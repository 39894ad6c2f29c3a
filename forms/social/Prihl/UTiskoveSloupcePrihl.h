#pragma once
// The print columns of the employee registration "Prihl". No Qt.
#include "frame/UTiskoveSloupce.h"

/// "UprAkce" (2): "Akce" without its padding zeros; the check boxes "KrizekJeMalyRozsah",
/// "KrizekNeniMalyRozsah" ("MalyRozsah" true / false), "KrizekJeOdstupne", "KrizekNeniOdstupne"
/// ("Odstupne"), "KrizekJeVyplaceno", "KrizekNeniVyplaceno" ("OdstupneVypl"), each "X" or empty.
extern const TTiskoveSloupce TiskoveSloupcePrihl;

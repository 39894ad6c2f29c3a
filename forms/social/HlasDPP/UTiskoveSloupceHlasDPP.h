#pragma once
// The print columns of the agreements report "HlasDPP". No Qt.
#include "frame/UTiskoveSloupce.h"

/// The check boxes of the action "KrizekVykazPrijmu", "KrizekNastupDPP", "KrizekKonecDPP", "KrizekOprava",
/// "KrizekStorno" ("X" when "Akce" is exactly "1"-"5" in this order), "KrizekPrijemPo" ("X" for income
/// after the end, "PrijemPoKonci"), each of size 1 and else empty; "NazevPohlavi" (10): "muž" or "žena"
/// after the first letter "M" or "Z" of "Pohlavi", else empty.
extern const TTiskoveSloupce TiskoveSloupceHlasDPP;

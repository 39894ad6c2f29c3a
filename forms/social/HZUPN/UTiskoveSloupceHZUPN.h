#pragma once
// The print columns of the end-of-incapacity report "HlasHZUPN". No Qt.
#include "frame/UTiskoveSloupce.h"

/// The intervals worked during the incapacity: "PracovalOd1".."PracovalOd6" and "PracovalDo1".."PracovalDo6".
inline constexpr int PocetIntervaluHZUPN = 6;
/// The single days the printed form has boxes for.
inline constexpr int PocetDnuHZUPN = 12;
/// The worked days past the boxes, named below them: "Další dny, kdy pojištěnec pracoval (N): " and their
/// ranges in interval order ("16.03.2025, 20.03.2025 – 25.03.2025"); empty when the boxes hold every day.
inline constexpr const char* SloupecDalsichDnuHZUPN = "DalsiDnyPracoval";

/// The check boxes "KrizekHlasZamestnavatel" (always "X"), "KrizekHlasOsoby" (never), "KrizekZacalPracovat"
/// and "KrizekNezacalPracovat" ("X" after "IsNavratDoPrace"), each of size 1 and else empty; the date
/// columns "DatumPracoval1".."DatumPracoval12": the days of the intervals one after another, in interval
/// order. An interval without a start, or ending before it starts, adds no day; one without an end adds
/// none either; days beyond the twelfth go to SloupecDalsichDnuHZUPN.
extern const TTiskoveSloupce TiskoveSloupceHlasHZUPN;

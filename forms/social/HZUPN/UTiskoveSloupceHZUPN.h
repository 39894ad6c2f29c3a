#pragma once
// The print columns of the end-of-incapacity report "HlasHZUPN". No Qt.
#include "frame/UTiskoveSloupce.h"

/// The intervals worked during the incapacity: "PracovalOd1".."PracovalOd6" and "PracovalDo1".."PracovalDo6".
inline constexpr int PocetIntervaluHZUPN = 6;
/// The single days the printed form has boxes for.
inline constexpr int PocetDnuHZUPN = 12;

/// The check boxes "KrizekHlasZamestnavatel" (always "X"), "KrizekHlasOsoby" (never), "KrizekZacalPracovat"
/// and "KrizekNezacalPracovat" ("X" after "IsNavratDoPrace"), each of size 1 and else empty; the date
/// columns "DatumPracoval1".."DatumPracoval12": the days of the intervals one after another, in interval
/// order. An interval without a start, or ending before it starts, adds no day; one without an end adds
/// none either; days beyond the twelfth are not shown here (the template lists the intervals too).
extern const TTiskoveSloupce TiskoveSloupceHlasHZUPN;

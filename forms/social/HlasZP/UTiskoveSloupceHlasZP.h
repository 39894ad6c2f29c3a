#pragma once
// The print columns of the health insurer's premium statement "HlZdrPoj". No Qt.
#include "frame/UTiskoveSloupce.h"

/// "KrizekIsRadne" and "KrizekIsOpravne" (1): "X" when "TypHlaseni" is exactly "R" or "O", else empty;
/// "Obdobi" (10): "Mesic", "/", "Rok" as they are; "CisloDomu" (10): "CisPop", "/", "CisOr", or "CisPop"
/// alone when the trimmed "CisOr" is empty.
extern const TTiskoveSloupce TiskoveSloupceHlasZP;

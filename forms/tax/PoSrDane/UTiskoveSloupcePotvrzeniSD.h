#pragma once
// The print columns of the confirmation of income taxed at source ("PoSrDane"): the residence crosses.
// No Qt.
#include "frame/UTiskoveSloupce.h"

/// The calculated string columns "KrizekIsRezidentCR" and "KrizekIsRezidentEU" (1): "X" when the Boolean
/// "IsRezidentCR" / "IsRezidentEU" holds, else one blank, never an empty text, so that the box keeps its
/// place on the printed form.
extern const TTiskoveSloupce TiskoveSloupcePotvrzeniSD;

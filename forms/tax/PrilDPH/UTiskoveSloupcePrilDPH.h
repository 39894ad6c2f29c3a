#pragma once
// The print columns of the reverse-charge listing's header "HlavaDPH": the sum of the listed bases, the
// crosses of the listing's type and the period without its zero placeholders. No Qt.
#include "frame/UTiskoveSloupce.h"
#include "platform/core/types/Currency.h"

class TClientDataSet;

/// The columns "SumaPlneni" (an amount: "ZakladDPH" of every row of Radky, whose cursor stays where it
/// was), "KrizekOdberatel" and "KrizekDodavatel" (1: "X" for the type's first letter "O" or "D", else one
/// blank), "TiskMesic" (2), "TiskCtvrtleti" (1) and "TiskRok" (4). Radky must outlive the header.
TTiskoveSloupce TiskoveSloupcePrilDPHHlava(TClientDataSet& Radky);

/// The sum of "ZakladDPH", each read as a whole number, over every row, as an amount: two bases of two
/// billion crowns would overflow a 32-bit sum. The cursor is put back on the row it stood on, past the end
/// or before the start as it was.
Currency SumaPlneni(TClientDataSet& Radky);

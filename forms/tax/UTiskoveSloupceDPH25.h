#pragma once
// The print columns of the VAT return's header "HlavaDPH": the crosses of the return type and the period
// without its zero placeholders. No Qt.
#include "frame/UTiskoveSloupce.h"

/// The calculated string columns "KrizekIsRadne", "KrizekIsDodatecne", "KrizekIsOpravne" (1: an "X" in the
/// cross of the type's first letter "R", "D", "O", one blank in the others), "TiskMesic" (2),
/// "TiskCtvrtleti" (1) and "TiskRok" (4), each empty when it is all zeros.
extern const TTiskoveSloupce TiskoveSloupceDPH25Hlava;

#pragma once
// The print columns of the confirmation of an employee's taxable income ("Potvrzeni"): the runs of "x" that
// strike the unused alternative, the employee's name and the periods of the children and of the disability
// relief. No Qt.
#include "frame/UTiskoveSloupce.h"

/// The calculated string columns, in this order: "TiskJmenoPrijmeni" (70: TitulPred, Jmeno, Prijmeni and
/// TitulZa trimmed, the non-empty ones joined by one blank); "PomlckyPodepsal" (14 x when "Podepsal"),
/// "PomlckyNepodepsal" (10 x when not), "PomlckyZuctProvedeno" (8 x when "Vyuctovano"),
/// "PomlckyZuctNeprovedeno" (8 x when not), 15 each; "DiteZTPObd1", "DitePrvniObd1", "DiteDruheObd1",
/// "DiteTretiObd1", the same with 2, 3 and 4, "ZTPObd1", "ZTPObd2" (7 each: the months G+"Od"+n and
/// G+"Do"+n joined by " - ", empty when both are "00").
extern const TTiskoveSloupce TiskoveSloupcePotvrzeni24;

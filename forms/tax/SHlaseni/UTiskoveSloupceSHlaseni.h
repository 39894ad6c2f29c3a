#pragma once
// The print columns of the EC sales list's company data set "UdFirmy": who represents the taxpayer, as the
// authority's paper form shows it. No Qt.
#include "frame/UTiskoveSloupce.h"

/// The calculated string columns "IdentifikaceZast" (70: the representative's registration number, else
/// the company ID without its two leading digits, else the birth date) and "NazevZast" (70: the firm, else
/// the first name and surname).
extern const TTiskoveSloupce TiskoveSloupceSHlaseniFirma;

#pragma once
// The taxpayer print columns that the VAT managers ("DPH", "PrilDPH", "PrDPH") add to their company data
// set "UdFirmy" for the report template: who represents the taxpayer, the authorised person and the
// contact. No Qt.
#include "frame/UTiskoveSloupce.h"

#include <string>

class TClientDataSet;

/// The calculated string columns "IdentifikaceZast" (70: the representative's registration number, else
/// the ICO without leading zeros, else the birth date), "TiskJmenoNeboFirma" (100), "TiskOpravnenaOsoba"
/// (100) and "TiskKontakt" (100).
extern const TTiskoveSloupce TiskoveSloupceFirmy;

/// The representative's name on the printed forms: "ZastNazev" when it is filled in, else "ZastJmeno" and
/// "ZastPrijmeni" when the surname is, else empty.
std::string TiskJmenoNeboFirma(const TClientDataSet& UdFirmy);

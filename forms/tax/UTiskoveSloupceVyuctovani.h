#pragma once
// The print columns of the taxpayer's own data set that both yearly settlements ("VySrDane", "VyZaDane")
// print, and whose texts the tax-bonus requests print as well: who represents the payer, the authorised
// person, who compiled the filing and the seat. No Qt.
#include "frame/UTiskoveSloupce.h"

#include <string>

class TClientDataSet;

/// The calculated string columns "IdentZastupce" (70), "Zastupce" (70), "OpravOsoba" (50), "Sestavil"
/// (70) and "Sidlo" (100).
extern const TTiskoveSloupce TiskoveSloupceVyuctovani;

/// The representative's registration number, else his company ID without leading zeros, else his birth date.
std::string TiskIdentZastupce(const TClientDataSet& DataSet);
/// The representative's firm, else his first name and surname when he has a surname, else empty.
std::string TiskZastupce(const TClientDataSet& DataSet);
/// Name and surname of the authorised person, " / " and the position when there is one.
std::string TiskOpravOsoba(const TClientDataSet& DataSet);
/// Title (when there is one), name and surname of whoever compiled the filing.
std::string TiskSestavil(const TClientDataSet& DataSet);
/// Street, house number (" / " orientation number when there is one), ", ", postcode, two blanks, place.
std::string TiskSidlo(const TClientDataSet& DataSet);

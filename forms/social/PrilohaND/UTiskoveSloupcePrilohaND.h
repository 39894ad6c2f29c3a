#pragma once
// The print columns of the sickness-benefit attachment "PrilohaND" and the two pieces its document shares
// with them: where a "MesicNN" text keeps its month and year, and a house number. No Qt.
#include "frame/UTiskoveSloupce.h"

#include <string>

/// The month of a decisive-period text "MM/RRRR": its characters 1-2, trimmed ("03" for "03/2024").
std::string MesicObdobi(const std::string& Text);
/// The year of a decisive-period text "MM/RRRR": its characters 4-7, trimmed; missing characters are
/// simply missing.
std::string RokObdobi(const std::string& Text);

/// "Popisne/Orientacni" from the trimmed parts; without an orientation number the descriptive number as it
/// is stored.
std::string CisloDomu(const std::string& Popisne, const std::string& Orientacni);

/// "VypUdajMesic01".."12" (2) and "VypUdajRok01".."12" (4) from "Mesic01".."12"; 31 check boxes "Krizek..."
/// (1, "X" or empty) after the Boolean fields of the claim; "VypUdajCisloDomu" (10) and
/// "VypUdajCisloDomuBanka" (20) from the insured's and the foreign bank's house numbers.
extern const TTiskoveSloupce TiskoveSloupcePrilohaND;

#pragma once
// The print columns of the VAT return's header "HlavaDPH": the crosses of the return type and the period
// without its zero placeholders. No Qt.
#include "frame/UTiskoveSloupce.h"

#include <initializer_list>
#include <string>
#include <utility>

class TClientDataSet;

/// The calculated string columns "KrizekIsRadne", "KrizekIsDodatecne", "KrizekIsOpravne" (1: an "X" in the
/// cross of the type's first letter "R", "D", "O", one blank in the others), "TiskMesic" (2),
/// "TiskCtvrtleti" (1) and "TiskRok" (4), each empty when it is all zeros.
extern const TTiskoveSloupce TiskoveSloupceDPH25Hlava;

/// The period columns that the VAT headers print ("HlavaDPH" of the return and of the reverse-charge
/// listing): adds "TiskMesic" (2), "TiskCtvrtleti" (1) and "TiskRok" (4) to a closed data set...
void PridejSloupceObdobi(TClientDataSet& Hlava);
/// ...and fills them from "Mesic", "Ctvrt" and "Rok", each empty when it is the zero placeholder.
void VypocetSloupcuObdobi(TClientDataSet& Hlava);

/// The crosses of a header's type: an "X" in the column whose letter is the first character of the type
/// field, one blank in each other (all blank for an empty type or another letter).
void NastavKrizkyTypu(TClientDataSet& Hlava, const std::string& PoleTypu,
                      std::initializer_list<std::pair<char, const char*>> Krizky);

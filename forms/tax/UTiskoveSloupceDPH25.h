#pragma once
// The print columns of the VAT return's header "HlavaDPH": the crosses of the return type and the period
// without its zero placeholders. No Qt.
class TClientDataSet;

/// Adds the calculated string columns "KrizekIsRadne", "KrizekIsDodatecne", "KrizekIsOpravne" (1),
/// "TiskMesic" (2), "TiskCtvrtleti" (1) and "TiskRok" (4); called from the before-open hook of "HlavaDPH"
/// once its stored fields exist.
void PridejVypSloupceHlava(TClientDataSet& HlavaDPH);

/// The calculated-field hook of "HlavaDPH": an "X" in the cross of the type's first letter ("R", "D",
/// "O"), one blank in the others; the month, quarter and year, each empty when it is all zeros.
void VypocetSloupcuHlava(TClientDataSet& HlavaDPH);

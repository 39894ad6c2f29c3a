/*
 * Adds two one-character residence cross columns to the confirmation's data set and fills them for
 * each record from its two Booleans; the add and calculation functions are exported together as
 * its print columns.
 */
#include "forms/tax/PoSrDane/UTiskoveSloupcePotvrzeniSD.h"

#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

void PridejTiskoveSloupcePotvrzeniSD(TClientDataSet& Potvrzeni)
{
    TProceduryDataSet procedury(&Potvrzeni);
    procedury.PridejSloupecString("KrizekIsRezidentCR", 1);
    procedury.PridejSloupecString("KrizekIsRezidentEU", 1);
}

// True gives "X", false one blank; either fits the one-character column added above.
const char* Krizek(bool hodnota)
{
    return hodnota ? "X" : " ";
}

void VypocetTiskovychSloupcuPotvrzeniSD(TClientDataSet& Potvrzeni)
{
    // Both flags are read before either column is set.
    const bool rezidentCR = Potvrzeni.FieldByName("IsRezidentCR")->AsBoolean();
    const bool rezidentEU = Potvrzeni.FieldByName("IsRezidentEU")->AsBoolean();
    Potvrzeni.FieldByName("KrizekIsRezidentCR")->SetAsString(Krizek(rezidentCR));
    Potvrzeni.FieldByName("KrizekIsRezidentEU")->SetAsString(Krizek(rezidentEU));
}

} // namespace

const TTiskoveSloupce TiskoveSloupcePotvrzeniSD{&PridejTiskoveSloupcePotvrzeniSD,
                                                &VypocetTiskovychSloupcuPotvrzeniSD};

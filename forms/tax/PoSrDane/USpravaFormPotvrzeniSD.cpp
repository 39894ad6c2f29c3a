/*
 * Describes the print-only confirmation of income taxed at source to the standard manager: one
 * data set with its calculated print columns and its template.
 */
#include "forms/tax/PoSrDane/USpravaFormPotvrzeniSD.h"

#include "forms/tax/PoSrDane/UTiskoveSloupcePotvrzeniSD.h"

namespace {

const TPopisFormulare PopisPotvrzeniSD{
    .Klic = "PoSrDane",
    .Titulek = "Potvrzení o zdanitelných příjmech - srážková daň",
    .DataSety = {{"SouborXML", "Potvrzeni", &TiskoveSloupcePotvrzeniSD}},
    .Sablona = "PoSrDane.fr3",
};

} // namespace

TSpravaFormPotvrzeniSD::TSpravaFormPotvrzeniSD(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPotvrzeniSD)
{
}

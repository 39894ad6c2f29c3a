#include "forms/tax/PoSrDane/USpravaFormPotvrzeniSD.h"

#include "forms/tax/PoSrDane/UTiskoveSloupcePotvrzeniSD.h"

namespace {
const TTiskovyFormular PotvrzeniSD{"SouborXML", "Potvrzení o zdanitelných příjmech - srážková daň",
                                   "PoSrDane.fr3", "Potvrzeni", &TiskoveSloupcePotvrzeniSD};
}

TSpravaFormPotvrzeniSD::TSpravaFormPotvrzeniSD(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaTiskovehoFormulare(Form, CestaINI, PotvrzeniSD)
{
}

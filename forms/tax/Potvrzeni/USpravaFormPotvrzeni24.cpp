#include "forms/tax/Potvrzeni/USpravaFormPotvrzeni24.h"

#include "forms/tax/Potvrzeni/UTiskoveSloupcePotvrzeni24.h"

namespace {
const TTiskovyFormular Potvrzeni24{"Potvrzeni", "Potvrzení o zdanitelných příjmech", "Potvrzeni.fr3",
                                   "Potvrzeni", &TiskoveSloupcePotvrzeni24};
}

TSpravaFormPotvrzeni24::TSpravaFormPotvrzeni24(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaTiskovehoFormulare(Form, CestaINI, Potvrzeni24)
{
}

#include "forms/tax/PrDPH/USpravaFormPrazdneDPH.h"

#include "forms/tax/UTiskoveSloupceFirmy.h"

namespace {
const TTiskovyFormular PrazdneDPH{"UdFirmy", "Prázdné přiznání k DPH", "PrDPH.fr3", "UdFirmy",
                                  &TiskoveSloupceFirmy};
}

TSpravaFormPrazdneDPH::TSpravaFormPrazdneDPH(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaTiskovehoFormulare(Form, CestaINI, PrazdneDPH)
{
}

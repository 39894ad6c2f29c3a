#pragma once
// TSpravaFormPrazdneDPH: the blank VAT return (key "PrDPH"), printed only: the company data set "UdFirmy"
// with the taxpayer print columns through "PrDPH.fr3".
#include "forms/tax/USpravaTiskovehoFormulare.h"

class TSpravaFormPrazdneDPH : public TSpravaTiskovehoFormulare
{
public:
    TSpravaFormPrazdneDPH(TfrmZorvanik* Form, const std::string& CestaINI);
};

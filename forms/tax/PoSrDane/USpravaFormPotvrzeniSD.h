#pragma once
// TSpravaFormPotvrzeniSD: the confirmation of taxable income from which tax was withheld at source (key
// "PoSrDane"), printed only: the data set named by "SouborXML" with its residence crosses through
// "PoSrDane.fr3" under the link "Potvrzeni".
#include "forms/tax/USpravaTiskovehoFormulare.h"

class TSpravaFormPotvrzeniSD : public TSpravaTiskovehoFormulare
{
public:
    TSpravaFormPotvrzeniSD(TfrmZorvanik* Form, const std::string& CestaINI);
};

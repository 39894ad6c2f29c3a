#pragma once
// TSpravaFormPotvrzeni24: the confirmation of an employee's taxable income (key "Potvrzeni"), printed
// only: the data set named by "Potvrzeni" with its marks, name and periods through "Potvrzeni.fr3".
#include "forms/tax/USpravaTiskovehoFormulare.h"

class TSpravaFormPotvrzeni24 : public TSpravaTiskovehoFormulare
{
public:
    TSpravaFormPotvrzeni24(TfrmZorvanik* Form, const std::string& CestaINI);
};

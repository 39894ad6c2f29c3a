#pragma once
// TSpravaFormPrazdneDPH: the blank VAT return (key "PrDPH"), printed only: the company data set with its
// print columns through "PrDPH.fr3".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrazdneDPH : public TStandardFormManager
{
public:
    TSpravaFormPrazdneDPH(TfrmZorvanik* Form, const std::string& CestaINI);
};

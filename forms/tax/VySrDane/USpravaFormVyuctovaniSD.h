#pragma once
// TSpravaFormVyuctovaniSD: the manager of the settlement of withholding tax (key "VySrDane"): one data set
// with its print columns, printed through "VySrDane.fr3", saved and mailed as "DPSVD2" through
// TGenerujVyuctovaniSD.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormVyuctovaniSD : public TStandardFormManager
{
public:
    TSpravaFormVyuctovaniSD(TfrmZorvanik* Form, const std::string& CestaINI);
};

#pragma once
// TSpravaFormPrihlaska22: the manager of the employee registration (key "Prihl"): one data set with its
// print columns, printed through "Prihl.fr3", saved and mailed as "ONZ" through TGenerujPrihl22.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrihlaska22 : public TStandardFormManager
{
public:
    TSpravaFormPrihlaska22(TfrmZorvanik* Form, const std::string& CestaINI);
};

#pragma once
// TSpravaFormVyuctovaniZD19: the manager of the settlement of advance tax (key "VyZaDane"): the settlement
// with its print columns, the employees and the establishments, printed through "VyZaDane.fr3" and then
// the attachment of establishments through "PrilohaZD.fr3", saved and mailed as "DPZVD6" through
// TGenerujVyuctovaniZD19.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormVyuctovaniZD19 : public TStandardFormManager
{
public:
    TSpravaFormVyuctovaniZD19(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Two prints in a row: the second starts once the first preview (or designer) is closed.
    void Tisk() override;
};

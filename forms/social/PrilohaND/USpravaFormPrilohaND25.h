#pragma once
// TSpravaFormPrilohaND25: the manager of the sickness-benefit attachment (key "PrilohaND"): the claims'
// data set with its print columns, a sickness claim printed through "PrilND.fr3", saved and mailed as
// "NEMPRI" through TGenerujPrilohaND25.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrilohaND25 : public TStandardFormManager
{
public:
    TSpravaFormPrilohaND25(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Print is enabled exactly when the first claim is a sickness claim: the printed form serves no other.
    void NastavFormular() override;
};

#pragma once
// TSpravaFormHlasDPP: the manager of the agreements report (key "HlasDPP"): one data set with its print
// columns, printed through "HlasDPP.fr3", saved and mailed as "podaniVpdpp" through TGenerujPrehledDPP (no
// schema is shipped for it).
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasDPP : public TStandardFormManager
{
public:
    TSpravaFormHlasDPP(TfrmZorvanik* Form, const std::string& CestaINI);
};

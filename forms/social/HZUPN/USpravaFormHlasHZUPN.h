#pragma once
// TSpravaFormHlasHZUPN: the manager of the end-of-incapacity report (key "HZUPN"): one data set with its
// print columns, printed through "HZUPN.fr3", saved and mailed as "PodaniHZUPN" through TGenerujHZUPN (no
// schema is shipped for it).
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasHZUPN : public TStandardFormManager
{
public:
    TSpravaFormHlasHZUPN(TfrmZorvanik* Form, const std::string& CestaINI);
};

#pragma once
// TSpravaFormRegzec25: the manager of the registration for the monthly-report scheme (key "RegZec"): one
// data set, no print, saved and mailed as "REGZEC" through TGenerujRegZec25.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormRegzec25 : public TStandardFormManager
{
public:
    TSpravaFormRegzec25(TfrmZorvanik* Form, const std::string& CestaINI);
};

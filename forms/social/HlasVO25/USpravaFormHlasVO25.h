#pragma once
// TSpravaFormHlasVO25: the manager of the monthly premium statement (key "HlasVO25"): the statement with
// its print columns and the employees' discounts, printed through "HlasVO25.fr3", saved and mailed as
// "pvpoj" through TGenerujPrehledOSSZ25.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasVO25 : public TStandardFormManager
{
public:
    TSpravaFormHlasVO25(TfrmZorvanik* Form, const std::string& CestaINI);
};

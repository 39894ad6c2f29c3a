#pragma once
// TSpravaFormZadostBonusRok: the manager of the annual tax-bonus refund request (key "DBRok"): the request
// "Bonus" with its print columns through "BonusRok.fr3", saved and mailed as "DPZDB1" through
// TGenerujRocniBonus.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormZadostBonusRok : public TStandardFormManager
{
public:
    TSpravaFormZadostBonusRok(TfrmZorvanik* Form, const std::string& CestaINI);
};

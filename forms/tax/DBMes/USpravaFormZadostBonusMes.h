#pragma once
// TSpravaFormZadostBonusMes: the manager of the monthly tax-bonus refund request (key "DBMes"): the request
// "Bonus" with its print columns through "BonusMes.fr3", saved and mailed as "DPZMB1" through
// TGenerujMesicBonus.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormZadostBonusMes : public TStandardFormManager
{
public:
    TSpravaFormZadostBonusMes(TfrmZorvanik* Form, const std::string& CestaINI);
};

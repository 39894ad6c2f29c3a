#pragma once
// TSpravaFormZadostBonusMes: the manager of the monthly tax-bonus refund request (key "DBMes"), saved and
// mailed through TGenerujMesicBonus (TSpravaFormZadostBonus).
#include "forms/tax/USpravaFormZadostBonus.h"

class TSpravaFormZadostBonusMes : public TSpravaFormZadostBonus
{
public:
    TSpravaFormZadostBonusMes(TfrmZorvanik* Form, const std::string& CestaINI);

    bool Uloz(const std::string& Soubor) override;
};

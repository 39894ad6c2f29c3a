#pragma once
// TSpravaFormZadostBonusRok: the manager of the annual tax-bonus refund request (key "DBRok"), saved and
// mailed through TGenerujRocniBonus (TSpravaFormZadostBonus).
#include "forms/tax/USpravaFormZadostBonus.h"

class TSpravaFormZadostBonusRok : public TSpravaFormZadostBonus
{
public:
    TSpravaFormZadostBonusRok(TfrmZorvanik* Form, const std::string& CestaINI);

    bool Uloz(const std::string& Soubor) override;
};

#pragma once
// TGenerujRocniBonus: the annual tax-bonus refund request "DPZDB1" (TGenerujZadostBonus). No Qt.
#include "forms/tax/DBMes/UGenerujZadostBonus.h"

class TGenerujRocniBonus : public TGenerujZadostBonus
{
public:
    explicit TGenerujRocniBonus(const TFormatSettings& AFormatSettings = FormatSettings());
};

#pragma once
// TGenerujMesicBonus: the monthly tax-bonus refund request "DPZMB1" (TGenerujZadostBonus). No Qt.
#include "forms/tax/DBMes/UGenerujZadostBonus.h"

class TGenerujMesicBonus : public TGenerujZadostBonus
{
public:
    explicit TGenerujMesicBonus(const TFormatSettings& AFormatSettings = FormatSettings());
};

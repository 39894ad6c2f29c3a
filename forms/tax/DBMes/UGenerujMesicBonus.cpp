/*
 * Builds the monthly tax-bonus request by fixing its period to Mesic.
 */
#include "forms/tax/DBMes/UGenerujMesicBonus.h"

TGenerujMesicBonus::TGenerujMesicBonus(const TFormatSettings& AFormatSettings)
    : TGenerujZadostBonus(TObdobiBonusu::Mesic, AFormatSettings)
{
}

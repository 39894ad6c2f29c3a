/*
 * Builds the annual tax-bonus request by fixing its period to Rok.
 */
#include "forms/tax/DBRok/UGenerujRocniBonus.h"

TGenerujRocniBonus::TGenerujRocniBonus(const TFormatSettings& AFormatSettings)
    : TGenerujZadostBonus(TObdobiBonusu::Rok, AFormatSettings)
{
}

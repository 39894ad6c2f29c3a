/*
 * The yearly bonus request: the shared generator with its period fixed to Rok.
 */
#include "forms/tax/UGenerujRocniBonus.h"

TGenerujRocniBonus::TGenerujRocniBonus(const TFormatSettings& AFormatSettings)
    : TGenerujZadostBonus(TObdobiBonusu::Rok, AFormatSettings)
{
}

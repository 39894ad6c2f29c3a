/*
 * The monthly bonus request: the shared generator with its period fixed to Mesic.
 */
#include "forms/tax/UGenerujMesicBonus.h"

TGenerujMesicBonus::TGenerujMesicBonus(const TFormatSettings& AFormatSettings)
    : TGenerujZadostBonus(TObdobiBonusu::Mesic, AFormatSettings)
{
}

/*
 * Adds one 30-character print column and fills it for each record with the trimmed account, " / "
 * and the trimmed bank code, e.g. "123456789 / 0100"; an empty account still gives " / 0100".
 */
#include "forms/social/HlasVO25/UTiskoveSloupceHlasVO25.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

void PridejVypocteneSloupce(TClientDataSet& HlasVO)
{
    TProceduryDataSet procedury(&HlasVO);
    procedury.PridejSloupecString("BankSpojeni", 30);
}

void VypocetSloupcu(TClientDataSet& HlasVO)
{
    HlasVO.FieldByName("BankSpojeni")
        ->SetAsString(TFunkce::Trim(TextPole(HlasVO, "BankUcet")) + " / " +
                      TFunkce::Trim(TextPole(HlasVO, "KBanky")));
}

} // namespace

const TTiskoveSloupce TiskoveSloupceHlasVO25{&PridejVypocteneSloupce, &VypocetSloupcu};

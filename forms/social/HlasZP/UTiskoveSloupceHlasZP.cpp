/*
 * Adds four text columns to the insurer statement and fills them for each record: two check boxes
 * from the report type, the period and the house number.
 */
#include "forms/social/HlasZP/UTiskoveSloupceHlasZP.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

namespace {

void PridejVypocteneSloupce(TClientDataSet& HlasZP)
{
    TProceduryDataSet procedury(&HlasZP);
    procedury.PridejSloupecString("KrizekIsRadne", 1);
    procedury.PridejSloupecString("KrizekIsOpravne", 1);
    procedury.PridejSloupecString("Obdobi", 10);
    procedury.PridejSloupecString("CisloDomu", 10);
}

void VypocetSloupcu(TClientDataSet& HlasZP)
{
    const std::string typ = TextPole(HlasZP, "TypHlaseni");
    const std::string mesic = TextPole(HlasZP, "Mesic");
    const std::string rok = TextPole(HlasZP, "Rok");
    const std::string cisPop = TextPole(HlasZP, "CisPop");
    const std::string cisOr = TextPole(HlasZP, "CisOr");
    HlasZP.FieldByName("KrizekIsRadne")->SetAsString(typ == "R" ? "X" : "");
    HlasZP.FieldByName("KrizekIsOpravne")->SetAsString(typ == "O" ? "X" : "");
    // No trimming or check here, so a blank month and year still give "/".
    HlasZP.FieldByName("Obdobi")->SetAsString(mesic + "/" + rok);
    // Only the second number is trimmed, and only for the test. "12" with "3a" gives "12/3a", and
    // "12" with " " gives "12"; the first number is written as read.
    HlasZP.FieldByName("CisloDomu")
        ->SetAsString(TFunkce::Trim(cisOr).empty() ? cisPop : cisPop + "/" + cisOr);
}

} // namespace

const TTiskoveSloupce TiskoveSloupceHlasZP{&PridejVypocteneSloupce, &VypocetSloupcu};

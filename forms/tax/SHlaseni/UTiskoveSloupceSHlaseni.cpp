#include "forms/tax/SHlaseni/UTiskoveSloupceSHlaseni.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

void PridejVypocteneSloupce(TClientDataSet& UdFirmy)
{
    TProceduryDataSet procedury(&UdFirmy);
    procedury.PridejSloupecString("IdentifikaceZast", 70);
    procedury.PridejSloupecString("NazevZast", 70);
}

// A ten-digit company ID is stored with two leading zeros in front of the eight the form has room for;
// an empty one, like ten zeros, means the representative is a person identified by the birth date.
std::string IdentifikaceZast(const TClientDataSet& UdFirmy)
{
    const std::string evCislo = TextPole(UdFirmy, "ZastEvCislo");
    if (!TFunkce::Trim(evCislo).empty())
        return evCislo;
    const std::string ic = TextPole(UdFirmy, "ZastIC");
    if (ic != "0000000000" && !TFunkce::Trim(ic).empty())
        return ZnakyTextu(ic, 9).empty() ? TFunkce::Trim(ic) : ZnakyTextu(ic, 2, 8);
    return TextPoleBezDneNula(UdFirmy, "ZastDatNar");
}

void VypocetSloupcu(TClientDataSet& UdFirmy)
{
    UdFirmy.FieldByName("IdentifikaceZast")->SetAsString(IdentifikaceZast(UdFirmy));
    UdFirmy.FieldByName("NazevZast")->SetAsString(TiskJmenoNeboFirma(UdFirmy));
}

} // namespace

const TTiskoveSloupce TiskoveSloupceSHlaseniFirma{&PridejVypocteneSloupce, &VypocetSloupcu};

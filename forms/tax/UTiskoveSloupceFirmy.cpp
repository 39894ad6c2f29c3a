#include "forms/tax/UTiskoveSloupceFirmy.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

std::string Text(const TClientDataSet& ds, const char* pole)
{
    return TextPole(ds, pole);
}

bool Vyplneno(const std::string& text)
{
    return !TFunkce::Trim(text).empty();
}

void PridejTiskoveSloupceFirmy(TClientDataSet& UdFirmy)
{
    TProceduryDataSet procedury(&UdFirmy);
    procedury.PridejSloupecString("IdentifikaceZast", 70);
    procedury.PridejSloupecString("TiskJmenoNeboFirma", 100);
    procedury.PridejSloupecString("TiskOpravnenaOsoba", 100);
    procedury.PridejSloupecString("TiskKontakt", 100);
}

void VypocetTiskovychSloupcuFirmy(TClientDataSet& UdFirmy)
{
    std::string identifikace = Text(UdFirmy, "ZastEvCislo");
    if (!Vyplneno(identifikace)) {
        identifikace = TFunkce::Trim(TFunkce::OdmazPocNuly(Text(UdFirmy, "ZastIC")));
        if (identifikace.empty())
            identifikace = TextPoleBezDneNula(UdFirmy, "ZastDatNar");
    }
    UdFirmy.FieldByName("IdentifikaceZast")->SetAsString(identifikace);

    UdFirmy.FieldByName("TiskJmenoNeboFirma")->SetAsString(TiskJmenoNeboFirma(UdFirmy));

    UdFirmy.FieldByName("TiskOpravnenaOsoba")
        ->SetAsString(Text(UdFirmy, "OpravJmeno") + " " + Text(UdFirmy, "OpravPrijmeni") + " / " +
                      Text(UdFirmy, "Postaveni"));
    UdFirmy.FieldByName("TiskKontakt")
        ->SetAsString(Text(UdFirmy, "SestJmeno") + " " + Text(UdFirmy, "SestPrijmeni"));
}

} // namespace

std::string TiskJmenoNeboFirma(const TClientDataSet& UdFirmy)
{
    if (Vyplneno(Text(UdFirmy, "ZastNazev")))
        return Text(UdFirmy, "ZastNazev");
    if (Vyplneno(Text(UdFirmy, "ZastPrijmeni")))
        return Text(UdFirmy, "ZastJmeno") + " " + Text(UdFirmy, "ZastPrijmeni");
    return "";
}

const TTiskoveSloupce TiskoveSloupceFirmy{&PridejTiskoveSloupceFirmy, &VypocetTiskovychSloupcuFirmy};

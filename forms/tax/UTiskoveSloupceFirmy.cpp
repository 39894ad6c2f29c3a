/*
 * Calculated print columns for the company data set. PridejTiskoveSloupceFirmy adds four string
 * fields, and VypocetTiskovychSloupcuFirmy fills them from the current row; TiskoveSloupceFirmy
 * pairs the two. TiskJmenoNeboFirma is exported as well, so callers without the columns can print
 * the same name.
 */
#include "forms/tax/UTiskoveSloupceFirmy.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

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
    std::string identifikace = TextPole(UdFirmy, "ZastEvCislo");
    // The registration number is used untrimmed when it is non-blank. Otherwise the trimmed
    // "ZastIC" is tried, and only when that comes out empty does the birth date from "ZastDatNar"
    // take its place.
    if (!Vyplneno(identifikace)) {
        identifikace = TFunkce::Trim(TFunkce::OdmazPocNuly(TextPole(UdFirmy, "ZastIC")));
        if (identifikace.empty())
            identifikace = TextPoleBezDneNula(UdFirmy, "ZastDatNar");
    }
    UdFirmy.FieldByName("IdentifikaceZast")->SetAsString(identifikace);

    UdFirmy.FieldByName("TiskJmenoNeboFirma")->SetAsString(TiskJmenoNeboFirma(UdFirmy));

    // The separators are always written, so a row with nothing filled in gives " / " here and a
    // single blank in "TiskKontakt".
    UdFirmy.FieldByName("TiskOpravnenaOsoba")
        ->SetAsString(TextPole(UdFirmy, "OpravJmeno") + " " + TextPole(UdFirmy, "OpravPrijmeni") + " / " +
                      TextPole(UdFirmy, "Postaveni"));
    UdFirmy.FieldByName("TiskKontakt")
        ->SetAsString(TextPole(UdFirmy, "SestJmeno") + " " + TextPole(UdFirmy, "SestPrijmeni"));
}

} // namespace

std::string TiskJmenoNeboFirma(const TClientDataSet& UdFirmy)
{
    // "ZastNazev" wins even when a surname is present too; a first name without a surname yields
    // an empty text.
    if (Vyplneno(TextPole(UdFirmy, "ZastNazev")))
        return TextPole(UdFirmy, "ZastNazev");
    if (Vyplneno(TextPole(UdFirmy, "ZastPrijmeni")))
        return TextPole(UdFirmy, "ZastJmeno") + " " + TextPole(UdFirmy, "ZastPrijmeni");
    return "";
}

const TTiskoveSloupce TiskoveSloupceFirmy{&PridejTiskoveSloupceFirmy, &VypocetTiskovychSloupcuFirmy};

/*
 * Print columns for the yearly settlements. PridejTiskoveSloupceVyuctovani adds five string
 * fields, and VypocetTiskovychSloupcuVyuctovani fills each one from the matching exported Tisk
 * function reading the current row. The functions are public so that other forms can print the
 * same texts without the columns. A field counts as filled when it is non-blank after trimming,
 * but the untrimmed value is what gets printed.
 */
#include "forms/tax/UTiskoveSloupceVyuctovani.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

bool Vyplneno(const TClientDataSet& DataSet, const char* Pole)
{
    return !TFunkce::Trim(TextPole(DataSet, Pole)).empty();
}

void PridejTiskoveSloupceVyuctovani(TClientDataSet& DataSet)
{
    TProceduryDataSet procedury(&DataSet);
    procedury.PridejSloupecString("IdentZastupce", 70);
    procedury.PridejSloupecString("Zastupce", 70);
    procedury.PridejSloupecString("OpravOsoba", 50);
    procedury.PridejSloupecString("Sestavil", 70);
    procedury.PridejSloupecString("Sidlo", 100);
}

void VypocetTiskovychSloupcuVyuctovani(TClientDataSet& DataSet)
{
    DataSet.FieldByName("IdentZastupce")->SetAsString(TiskIdentZastupce(DataSet));
    DataSet.FieldByName("Zastupce")->SetAsString(TiskZastupce(DataSet));
    DataSet.FieldByName("OpravOsoba")->SetAsString(TiskOpravOsoba(DataSet));
    DataSet.FieldByName("Sestavil")->SetAsString(TiskSestavil(DataSet));
    DataSet.FieldByName("Sidlo")->SetAsString(TiskSidlo(DataSet));
}

} // namespace

const TTiskoveSloupce TiskoveSloupceVyuctovani{&PridejTiskoveSloupceVyuctovani,
                                               &VypocetTiskovychSloupcuVyuctovani};

std::string TiskIdentZastupce(const TClientDataSet& DataSet)
{
    if (Vyplneno(DataSet, "ZastEvCislo"))
        return TextPole(DataSet, "ZastEvCislo");
    const std::string ic = TFunkce::Trim(TFunkce::OdmazPocNuly(TextPole(DataSet, "ZastICO")));
    // This chain reads "ZastICO", not "ZastIC" as the company columns do; an empty trimmed result
    // falls through to the birth date.
    return !ic.empty() ? ic : TextPoleBezDneNula(DataSet, "ZastDatNar");
}

std::string TiskZastupce(const TClientDataSet& DataSet)
{
    if (Vyplneno(DataSet, "ZastNazev"))
        return TextPole(DataSet, "ZastNazev");
    if (Vyplneno(DataSet, "ZastPrijmeni"))
        return TextPole(DataSet, "ZastJmeno") + " " + TextPole(DataSet, "ZastPrijmeni");
    return "";
}

std::string TiskOpravOsoba(const TClientDataSet& DataSet)
{
    // The blank between name and surname is always added, so an empty row gives " ". Example: "A",
    // "B" and position "C" give "A B / C"; a blank position adds nothing.
    std::string osoba = TextPole(DataSet, "OpravJmeno") + " " + TextPole(DataSet, "OpravPrijmeni");
    if (Vyplneno(DataSet, "OpravPostaveni"))
        osoba += " / " + TextPole(DataSet, "OpravPostaveni");
    return osoba;
}

std::string TiskSestavil(const TClientDataSet& DataSet)
{
    // The title and its trailing blank appear only when filled. Example: "Ing.", "A", "B" give
    // "Ing. A B", and without a title "A B".
    const std::string titul = Vyplneno(DataSet, "SestTitul") ? TextPole(DataSet, "SestTitul") + " " : "";
    return titul + TextPole(DataSet, "SestJmeno") + " " + TextPole(DataSet, "SestPrijmeni");
}

std::string TiskSidlo(const TClientDataSet& DataSet)
{
    // Example: street "S", number "12", orientation number "3", postcode "11000" and place "P"
    // give "S 12 / 3, 11000  P". The other separators stay even when their parts are empty.
    std::string cislo = TextPole(DataSet, "CisloPop");
    if (Vyplneno(DataSet, "CisloOr"))
        cislo += " / " + TextPole(DataSet, "CisloOr");
    return TextPole(DataSet, "Ulice") + " " + cislo + ", " + TextPole(DataSet, "PSC") + "  " +
           TextPole(DataSet, "Misto");
}

/*
 * Print columns for the VAT header. PridejVypSloupceHlava adds six calculated string fields, and
 * VypocetSloupcuHlava fills them for the current row; TiskoveSloupceDPH25Hlava publishes the two
 * together. The adding function must run first, since the calculating one sets those fields by
 * name.
 */
#include "forms/tax/UTiskoveSloupceDPH25.h"

#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

namespace {

void PridejVypSloupceHlava(TClientDataSet& HlavaDPH)
{
    TProceduryDataSet procedury(&HlavaDPH);
    procedury.PridejSloupecString("KrizekIsRadne", 1);
    procedury.PridejSloupecString("KrizekIsDodatecne", 1);
    procedury.PridejSloupecString("KrizekIsOpravne", 1);
    procedury.PridejSloupecString("TiskMesic", 2);
    procedury.PridejSloupecString("TiskCtvrtleti", 1);
    procedury.PridejSloupecString("TiskRok", 4);
}

void VypocetSloupcuHlava(TClientDataSet& HlavaDPH)
{
    const auto text = [&HlavaDPH](const char* pole) { return TextPole(HlavaDPH, pole); };
    const auto nastav = [&HlavaDPH](const char* pole, const std::string& hodnota) {
        HlavaDPH.FieldByName(pole)->SetAsString(hodnota);
    };
    // All three crosses are reset to a blank first, so at most one carries an "X". Example: "Typ"
    // "D" gives " ", "X", " ". An empty type, or one starting with another letter, leaves all
    // three blank.
    nastav("KrizekIsRadne", " ");
    nastav("KrizekIsDodatecne", " ");
    nastav("KrizekIsOpravne", " ");
    const std::string typ = text("Typ");
    if (!typ.empty()) {
        if (typ[0] == 'R')
            nastav("KrizekIsRadne", "X");
        else if (typ[0] == 'D')
            nastav("KrizekIsDodatecne", "X");
        else if (typ[0] == 'O')
            nastav("KrizekIsOpravne", "X");
    }
    const std::string mesic = text("Mesic");
    // Only the exact placeholders "00", "0" and "0000" are blanked; a month "0" or a year "000" is
    // printed as it is.
    nastav("TiskMesic", mesic == "00" ? std::string() : mesic);
    const std::string ctvrt = text("Ctvrt");
    nastav("TiskCtvrtleti", ctvrt == "0" ? std::string() : ctvrt);
    const std::string rok = text("Rok");
    nastav("TiskRok", rok == "0000" ? std::string() : rok);
}

} // namespace

const TTiskoveSloupce TiskoveSloupceDPH25Hlava{&PridejVypSloupceHlava, &VypocetSloupcuHlava};

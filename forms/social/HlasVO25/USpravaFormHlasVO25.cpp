/*
 * Describes the premium statement to the standard manager: the "HlasVO" data set with its print
 * columns, the discount data set "SlevySP", the template, the mail texts, the schema file with its
 * namespace, and a save step that binds both open data sets to TGenerujPrehledOSSZ25's pointers by
 * key.
 */
#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"

#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"
#include "forms/social/HlasVO25/UTiskoveSloupceHlasVO25.h"

namespace {

const TPopisFormulare PopisHlasVO25{
    .Klic = "HlasVO25",
    .Titulek = "Přehled o výši pojistného",
    // A copy of the statement only: the discounts come from the legacy application's own file.
    .DataSety = {{"HlasVO", "HlasVO", &TiskoveSloupceHlasVO25}, {.Klic = "SlevySP", .Kopie = false}},
    .Sablona = "HlasVO25.fr3",
    .Uloz = UlozPres<TGenerujPrehledOSSZ25>({{"HlasVO", &TGenerujPrehledOSSZ25::FDataSetOSSZ},
                                             {"SlevySP", &TGenerujPrehledOSSZ25::FDataSetSlevySP}}),
    .Predmet = "Přehled o výši pojistného",
    .Telo = "V příloze posílám přehled o výši pojistného v elektronické podobě",
    .Schema = {"PVPOJ25.xsd", "http://schemas.cssz.cz/POJ/PVPOJ2025"},
};

} // namespace

TSpravaFormHlasVO25::TSpravaFormHlasVO25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisHlasVO25)
{
}

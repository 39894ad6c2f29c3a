#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"

#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"
#include "forms/social/HlasVO25/UTiskoveSloupceHlasVO25.h"

namespace {

const TPopisFormulare PopisHlasVO25{
    .Klic = "HlasVO25",
    .Titulek = "Přehled o výši pojistného",
    .DataSety = {{"HlasVO", "HlasVO", &TiskoveSloupceHlasVO25}, {"SlevySP"}},
    .Sablona = "HlasVO25.fr3",
    .Uloz = UlozPres<TGenerujPrehledOSSZ25, &TGenerujPrehledOSSZ25::FDataSetOSSZ,
                     &TGenerujPrehledOSSZ25::FDataSetSlevySP>,
    .Predmet = "Přehled o výši pojistného",
    .Telo = "V příloze posílám přehled o výši pojistného v elektronické podobě",
    .Schema = {"PVPOJ25.xsd", "http://schemas.cssz.cz/POJ/PVPOJ2025"},
};

} // namespace

TSpravaFormHlasVO25::TSpravaFormHlasVO25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisHlasVO25)
{
}

void TSpravaFormHlasVO25::KopieDat()
{
    CopyDataSets({DataSet(0)});
}

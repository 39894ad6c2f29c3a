/*
 * Describes the sickness-benefit attachment to the standard manager: the "PrilohaND" data set with
 * its print columns, the "PrilND.fr3" template, the mail texts and the NEMPRI25 schema, saved
 * through TGenerujPrilohaND25.
 */
#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"

#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"
#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

const TPopisFormulare PopisPrilohaND25{
    .Klic = "PrilohaND",
    .Titulek = "Příloha - nemocenské dávky",
    .DataSety = {{"PrilohaND", "PrilohaND", &TiskoveSloupcePrilohaND}},
    .Sablona = "PrilND.fr3",
    .Uloz = UlozPres<TGenerujPrilohaND25>({{"PrilohaND", &TGenerujPrilohaND25::FDataSetPrilohaND}}),
    .Predmet = "Příloha - nemocenské dávky",
    .Telo = "V příloze posílám přílohu nemocenské dávky v elektronické podobě",
    .Schema = {"NEMPRI25.xsd", "http://schemas.cssz.cz/nem/NEMPRI25"},
};

} // namespace

TSpravaFormPrilohaND25::TSpravaFormPrilohaND25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrilohaND25)
{
}

void TSpravaFormPrilohaND25::NastavFormular()
{
    OpenDataSets();
    TClientDataSet& prilohaND = *DataSet("PrilohaND");
    // The data sets are opened first because the flag is read from them, and an empty data set
    // gives false. Only "JeNemoc" is read, so a row that also has a later kind flag true, such as
    // "JePPM", still enables print.
    const bool nemoc = !prilohaND.IsEmpty() && prilohaND.FieldByName("JeNemoc")->AsBoolean();
    SetUpWindow(Popis().Titulek, nemoc, true);
}

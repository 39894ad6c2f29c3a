/*
 * Registers the VAT return form. It names three data sets: the company and the header with their
 * print columns, and the lines without. It also gives the template, and a save step that binds
 * each data set by name to its TGenerujDPH25 field, plus the mail texts and the schema. The XML
 * accessors return those open data sets by name.
 */
#include "forms/tax/DPH/USpravaFormDPH25.h"

#include "forms/tax/DPH/UGenerujDPH25.h"
#include "forms/tax/DPH/UTiskoveSloupceDPH25.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"

namespace {

const TPopisFormulare PopisDPH25{
    .Klic = "DPH",
    .Titulek = "Přiznání k DPH",
    .DataSety = {{"UdFirmy", "UdFirmy", &TiskoveSloupceFirmy},
                 {"HlavaDPH", "HlavaDPH", &TiskoveSloupceDPH25Hlava},
                 {"TabDPH", "TabDPH"}},
    .Sablona = "DPH.fr3",
    .Uloz = UlozPres<TGenerujDPH25>({{"UdFirmy", &TGenerujDPH25::FDataSetUdFirmy},
                                     {"HlavaDPH", &TGenerujDPH25::FDataSetHlavaDPH},
                                     {"TabDPH", &TGenerujDPH25::FDataSetTabDPH}}),
    .Predmet = "Přiznání k DPH",
    .Telo = "V příloze posílám přiznání k DPH v elektronické podobě",
    .Schema = {"dphdp3_epo2.xsd"},
};

} // namespace

TSpravaFormDPH25::TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisDPH25)
{
}

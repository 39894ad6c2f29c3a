/*
 * Registers the advance-tax settlement with the standard manager. It uses three data sets, the
 * first shown with the settlement's print columns. On save, each is handed by name to its
 * TGenerujVyuctovaniZD19 pointer. Printing adds the attachment report after the main one.
 */
#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"

#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"

namespace {

const TPopisFormulare PopisVyuctovaniZD19{
    .Klic = "VyZaDane",
    .Titulek = "Vyúčtování zálohové daně",
    .DataSety = {{"VyucZalDane", "Report", &TiskoveSloupceVyuctovani}, {"Zamestnanci"}, {"TabPril"}},
    .Sablona = "VyZaDane.fr3",
    .Uloz = UlozPres<TGenerujVyuctovaniZD19>({{"VyucZalDane", &TGenerujVyuctovaniZD19::FDataSetVyucZalDane},
                                              {"Zamestnanci", &TGenerujVyuctovaniZD19::FDataSetZamestnanci},
                                              {"TabPril", &TGenerujVyuctovaniZD19::FDataSetProvozovny}}),
    .Predmet = "Vyúčtování zálohové daně",
    .Telo = "V příloze posílám vyúčtování zálohové daně v elektronické podobě",
    .Schema = {"dpzvd6_epo2.xsd"},
};

} // namespace

TSpravaFormVyuctovaniZD19::TSpravaFormVyuctovaniZD19(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisVyuctovaniZD19)
{
}

void TSpravaFormVyuctovaniZD19::Tisk()
{
    TStandardFormManager::Tisk();
    // The attachment binds the settlement under the report name "Firma" and the establishments
    // under "TabPril". It runs only after the base print returns.
    PrintReport("PrilohaZD.fr3", {{"Firma", DataSet("VyucZalDane")}, {"TabPril", DataSet("TabPril")}});
}

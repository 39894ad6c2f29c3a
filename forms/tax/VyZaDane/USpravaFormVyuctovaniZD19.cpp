#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"

#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"

namespace {

const TPopisFormulare PopisVyuctovaniZD19{
    .Klic = "VyZaDane",
    .Titulek = "Vyúčtování zálohové daně",
    .DataSety = {{"VyucZalDane", "Report", &TiskoveSloupceVyuctovani}, {"Zamestnanci"}, {"TabPril"}},
    .Sablona = "VyZaDane.fr3",
    .Uloz =
        UlozPres<TGenerujVyuctovaniZD19, &TGenerujVyuctovaniZD19::FDataSetVyucZalDane,
                 &TGenerujVyuctovaniZD19::FDataSetZamestnanci, &TGenerujVyuctovaniZD19::FDataSetProvozovny>,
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
    PrintReport("PrilohaZD.fr3", {{"Firma", DataSet(0)}, {"TabPril", DataSet(2)}});
}

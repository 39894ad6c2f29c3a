/*
 * Prints the advance-tax attachment through the standard manager, with the header data set also
 * linked under the name the shared template reads.
 */
#include "forms/tax/PrilohaZD/USpravaPrilohaZalDane.h"

namespace {

const TPopisFormulare PopisPrilohaZalDane{
    .Klic = "PrilohaZD",
    .Titulek = "Příloha vyúčtování zálohové daně",
    .DataSety = {{"ParPril", "ParPril"}, {"TabPril", "TabPril"}},
    .Sablona = "PrilohaZD.fr3",
};

} // namespace

TSpravaFormPrilohaZalDane::TSpravaFormPrilohaZalDane(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrilohaZalDane)
{
}

void TSpravaFormPrilohaZalDane::Tisk()
{
    std::vector<TLink> odkazy = Links();
    // Appended after the standard links, so the same header appears under both names.
    odkazy.push_back({"Firma", DataSet("ParPril")});
    PrintReport(Popis().Sablona, odkazy);
}

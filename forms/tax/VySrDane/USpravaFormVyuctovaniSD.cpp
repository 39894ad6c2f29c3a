/*
 * Registers the withholding-tax settlement with the standard manager through one constant
 * description. Its single data set is shown with the settlement's print columns, and on save it
 * goes to TGenerujVyuctovaniSD.
 */
#include "forms/tax/VySrDane/USpravaFormVyuctovaniSD.h"

#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"

namespace {

// The name "SouborXML" in the saver ties the listed data set to the generator's
// FDataSetVyucSrazDane pointer.
const TPopisFormulare PopisVyuctovaniSD{
    .Klic = "VySrDane",
    .Titulek = "Vyúčtování srážkové daně",
    .DataSety = {{"SouborXML", "Report", &TiskoveSloupceVyuctovani}},
    .Sablona = "VySrDane.fr3",
    .Uloz = UlozPres<TGenerujVyuctovaniSD>({{"SouborXML", &TGenerujVyuctovaniSD::FDataSetVyucSrazDane}}),
    .Predmet = "Vyúčtování srážkové daně",
    .Telo = "V příloze posílám vyúčtování srážkové daně v elektronické podobě",
    .Schema = {"dpsvd2_epo2.xsd"},
};

} // namespace

TSpravaFormVyuctovaniSD::TSpravaFormVyuctovaniSD(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisVyuctovaniSD)
{
}

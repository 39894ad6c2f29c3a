/*
 * Describes the print-only confirmation of an employee's taxable income to the standard manager:
 * one data set with its print columns and template.
 */
#include "forms/tax/Potvrzeni/USpravaFormPotvrzeni24.h"

#include "forms/tax/Potvrzeni/UTiskoveSloupcePotvrzeni24.h"

namespace {

const TPopisFormulare PopisPotvrzeni24{
    .Klic = "Potvrzeni",
    .Titulek = "Potvrzení o zdanitelných příjmech",
    .DataSety = {{"Potvrzeni", "Potvrzeni", &TiskoveSloupcePotvrzeni24}},
    .Sablona = "Potvrzeni.fr3",
};

} // namespace

TSpravaFormPotvrzeni24::TSpravaFormPotvrzeni24(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPotvrzeni24)
{
}

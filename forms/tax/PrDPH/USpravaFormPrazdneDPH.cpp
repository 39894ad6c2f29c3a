/*
 * Describes the blank VAT return to the standard manager: the company data set alone, with the
 * shared company print columns, printed through its template and given no Uloz.
 */
#include "forms/tax/PrDPH/USpravaFormPrazdneDPH.h"

#include "forms/tax/UTiskoveSloupceFirmy.h"

namespace {

const TPopisFormulare PopisPrazdneDPH{
    .Klic = "PrDPH",
    .Titulek = "Prázdné přiznání k DPH",
    .DataSety = {{"UdFirmy", "UdFirmy", &TiskoveSloupceFirmy}},
    .Sablona = "PrDPH.fr3",
};

} // namespace

TSpravaFormPrazdneDPH::TSpravaFormPrazdneDPH(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrazdneDPH)
{
}

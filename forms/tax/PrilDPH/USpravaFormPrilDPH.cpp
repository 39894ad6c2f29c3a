/*
 * Ties the listing's three data sets to the standard manager and saves through TGenerujPrilDPH,
 * each data set name mapped to the generator field that receives it.
 */
#include "forms/tax/PrilDPH/USpravaFormPrilDPH.h"

#include "forms/tax/PrilDPH/UGenerujPrilDPH.h"
#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"

namespace {

const TPopisFormulare PopisPrilDPH{
    .Klic = "PrilDPH",
    .Titulek = "Příloha DPH",
    .DataSety = {{"UdFirmy", "UdFirmy", &TiskoveSloupceFirmy},
                 {"HlavaDPH", "HlavaDPH"},
                 {"RadkyPr", "PrilDPH"}},
    .Sablona = "PrilDPH.fr3",
    .Uloz = UlozPres<TGenerujPrilDPH>({{"UdFirmy", &TGenerujPrilDPH::FDataSetUdFirmy},
                                       {"HlavaDPH", &TGenerujPrilDPH::FDataSetHlavaDPH},
                                       {"RadkyPr", &TGenerujPrilDPH::FDataSetPrilDPH}}),
};

} // namespace

TSpravaFormPrilDPH::TSpravaFormPrilDPH(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrilDPH)
{
}

void TSpravaFormPrilDPH::NastavFormular()
{
    // Index 0 is the company, with its shared print columns.
    OpenDataSetOf(0);
    // Index 2 is the rows, third in DataSety; the header's columns hold them by reference, so they
    // open before the header.
    const TTiskoveSloupce sloupceHlavy = TiskoveSloupcePrilDPHHlava(OpenDataSetOf(2));
    OpenDataSetOf(1, &sloupceHlavy);
    SetUpWindow(Popis().Titulek, true, true);
}

/*
 * Describes the EC sales list to the standard manager: the company with its representative
 * columns, the header and the rows, saved through TGenerujSHlaseni against the shipped schema,
 * with a mail subject and body.
 */
#include "forms/tax/SHlaseni/USpravaFormSHlaseni16.h"

#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"
#include "forms/tax/SHlaseni/UTiskoveSloupceSHlaseni.h"
#include "frame/UfrmZorvanik.h"

namespace {

const TPopisFormulare PopisSHlaseni{
    .Klic = "SHlaseni",
    .Titulek = "Souhrnné hlášení",
    .DataSety = {{"UdFirmy", "UdFirmy", &TiskoveSloupceSHlaseniFirma},
                 {"HlavaDPH", "HlavaSHl"},
                 {"RadkySHl", "RadkySHl"}},
    .Sablona = "SHlaseni.fr3",
    .Uloz = UlozPres<TGenerujSHlaseni>({{"UdFirmy", &TGenerujSHlaseni::FDataSetUdFirmy},
                                        {"HlavaDPH", &TGenerujSHlaseni::FDataSetHlavaSHl},
                                        {"RadkySHl", &TGenerujSHlaseni::FDataSetRadkySHl}}),
    .Predmet = "Souhrnné hlášení",
    .Telo = "V příloze posílám souhrnné hlášení v elektronické podobě",
    .Schema = {"dphshv_epo2.xsd"},
};

} // namespace

TSpravaFormSHlaseni::TSpravaFormSHlaseni(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisSHlaseni)
{
}

TSpravaFormSHlaseni::~TSpravaFormSHlaseni()
{
    for (TClientDataSet*& dataSet : FDataSety) {
        // The slot is cleared before the free, so anything reading FDataSety afterwards finds
        // nullptr rather than a freed pointer.
        TClientDataSet* uvolnit = dataSet;
        dataSet = nullptr;
        // Without the window there is nothing to free through, and the slot stays cleared.
        if (uvolnit && FForm)
            FForm->Uvolni(uvolnit);
    }
}

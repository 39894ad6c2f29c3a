/*
 * Describes the VAT control statement to the standard form manager, which the constructor
 * receives; saving goes through TGenerujKonHlaseni25, filled from the three listed data sets.
 */
#include "forms/tax/KHlaseni/USpravaFormKonHlaseni25.h"

#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"

namespace {

// Each saving entry pairs a first name from DataSety with the generator member it fills, so
// "RadkyKHl" feeds FDataSetRadkyHlaseni.
const TPopisFormulare PopisKonHlaseni25{
    .Klic = "KHlaseni",
    .Titulek = "Kontrolní hlášení DPH",
    .DataSety = {{"UdFirmy", "UdFirmy"}, {"HlavaDPH", "HlavaDPH"}, {"RadkyKHl", "RadkyHlaseni"}},
    .Sablona = "KHlaseni.fr3",
    .Tisk = false,
    .Uloz = UlozPres<TGenerujKonHlaseni25>({{"UdFirmy", &TGenerujKonHlaseni25::FDataSetUdFirmy},
                                            {"HlavaDPH", &TGenerujKonHlaseni25::FDataSetHlavaDPH},
                                            {"RadkyKHl", &TGenerujKonHlaseni25::FDataSetRadkyHlaseni}}),
    .Predmet = "Kontrolní hlášení DPH",
    .Telo = "V příloze posílám kontrolní hlášení DPH v elektronické podobě",
    .Schema = {"dphkh1_epo2.xsd"},
};

} // namespace

TSpravaFormKonHlaseni25::TSpravaFormKonHlaseni25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisKonHlaseni25)
{
}

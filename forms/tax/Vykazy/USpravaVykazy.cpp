/*
 * Builds the statements' form description for both decrees: four data sets under their own names,
 * and shared title, mail text and schema. Only the key, template and saver vary.
 */
#include "forms/tax/Vykazy/USpravaVykazy.h"

TPopisFormulare PopisVykazu(const char* Klic, const char* Sablona, TUlozFormular Uloz)
{
    return {
        .Klic = Klic,
        .Titulek = "Výkazy podvojného účetnictví",
        .DataSety = {{"UdFirmy", "UdFirmy"},
                     {"Vysledovka", "Vysledovka"},
                     {"Aktiva", "Aktiva"},
                     {"Pasiva", "Pasiva"}},
        .Sablona = Sablona,
        .Uloz = Uloz,
        .Predmet = "Výkazy podvojného účetnictví",
        .Telo = "V příloze posílám výkazy podvojného účetnictví v elektronické podobě",
        .Schema = {"dppdp9_epo2.xsd"},
    };
}

/*
 * Manager template for the financial statements. ZpracujINI reads four data-file keys, and
 * NastavFormular opens the four data sets and keeps their pointers. Tisk, KopieDat and Uloz pass
 * those same four to the report, the copy and the generator. Only the template name and the
 * generator type vary between instances.
 */
#include "forms/tax/USpravaVykazy.h"

#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"

// Only the pointer is stored, so the template name must stay valid for the manager's lifetime, as
// a string literal does.
template <class TGenerator>
TSpravaVykazy<TGenerator>::TSpravaVykazy(TfrmZorvanik* Form, const std::string& CestaINI, const char* Sablona)
    : TStandardFormManager(Form, CestaINI), FSablona(Sablona)
{
}

template <class TGenerator> void TSpravaVykazy<TGenerator>::ZpracujINI()
{
    ReadKeys(
        {{"UdFirmy", &FUdFirmy}, {"Vysledovka", &FVysledovka}, {"Aktiva", &FAktiva}, {"Pasiva", &FPasiva}});
}

template <class TGenerator> void TSpravaVykazy<TGenerator>::NastavFormular()
{
    FXMLUdFirmy = &OpenDataSet(FUdFirmy);
    FXMLVysledovka = &OpenDataSet(FVysledovka);
    FXMLAktiva = &OpenDataSet(FAktiva);
    FXMLPasiva = &OpenDataSet(FPasiva);
    SetUpWindow("Výkazy podvojného účetnictví", true, true);
}

template <class TGenerator> void TSpravaVykazy<TGenerator>::Tisk()
{
    PrintReport(FSablona, {{"UdFirmy", FXMLUdFirmy},
                           {"Vysledovka", FXMLVysledovka},
                           {"Aktiva", FXMLAktiva},
                           {"Pasiva", FXMLPasiva}});
}

template <class TGenerator> void TSpravaVykazy<TGenerator>::KopieDat()
{
    CopyDataSets({FXMLUdFirmy, FXMLVysledovka, FXMLAktiva, FXMLPasiva});
}

template <class TGenerator> bool TSpravaVykazy<TGenerator>::Uloz(const std::string& Soubor)
{
    // Each pointer goes to the generator field of the matching name, so TGenerator needs the
    // public members FDataSetUdFirmy, FDataSetVysledovka, FDataSetAktiva and FDataSetPasiva.
    return SaveThrough<TGenerator>(Soubor, [this](TGenerator& generator) {
        generator.FDataSetUdFirmy = FXMLUdFirmy;
        generator.FDataSetVysledovka = FXMLVysledovka;
        generator.FDataSetAktiva = FXMLAktiva;
        generator.FDataSetPasiva = FXMLPasiva;
    });
}

template <class TGenerator> std::string TSpravaVykazy<TGenerator>::SubjektMailu()
{
    return "Výkazy podvojného účetnictví";
}

template <class TGenerator> std::string TSpravaVykazy<TGenerator>::TeloMailu()
{
    return "V příloze posílám výkazy podvojného účetnictví v elektronické podobě";
}

// The member definitions live in this source file, so only these explicitly instantiated
// generators can be used; a manager with another generator needs its own line here.
template class TSpravaVykazy<TGenerujVykazy21>;
template class TSpravaVykazy<TGenerujVykazyNe>;

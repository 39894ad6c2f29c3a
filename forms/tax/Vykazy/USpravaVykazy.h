#pragma once
// PopisVykazu: the description of the financial statements, the same for both decrees but for the key,
// the template and the generator: "UdFirmy", "Vysledovka", "Aktiva" and "Pasiva" printed under their own
// names, saved and mailed as "DPPDP9" and checked against its schema.
#include "forms/tax/Vykazy/UGenerujVykazy.h"
#include "frame/TStandardFormManager.h"

TPopisFormulare PopisVykazu(const char* Klic, const char* Sablona, TUlozFormular Uloz);

template <class TGenerator> TPopisFormulare PopisVykazu(const char* Klic, const char* Sablona)
{
    return PopisVykazu(Klic, Sablona,
                       UlozPres<TGenerator>({{"UdFirmy", &TGenerujVykazy::FDataSetUdFirmy},
                                             {"Vysledovka", &TGenerujVykazy::FDataSetVysledovka},
                                             {"Aktiva", &TGenerujVykazy::FDataSetAktiva},
                                             {"Pasiva", &TGenerujVykazy::FDataSetPasiva}}));
}

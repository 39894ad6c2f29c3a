/*
 * Plain record for one employee's social-premium discount row, filled field by field from a client
 * data set's current row.
 */
#pragma once
// TSlevaSP: one employer's premium discount for an employee.
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"

#include <string>

struct TSlevaSP
{
    int CisPrac = 0;
    std::string Jmeno;
    std::string Prijmeni;
    TDate DenNarozeni = 0;
    std::string RodneCislo;
    Currency ZakladSoc;
    Currency PojSocSleva;
    std::string DuvodSlevy;
    double PracDoba = 0;
    std::string Mesic2;
    int Rok = 0;
};

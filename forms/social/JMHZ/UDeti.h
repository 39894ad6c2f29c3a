#pragma once
// TDeti: one dependent person of an employee: a child for the tax allowance (Kod "1" to "3") or another
// person who maintains the child (Kod "J").
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"

#include <string>

struct TDeti
{
    int CisPrac = 0;
    std::string Kod;
    std::string Jmeno;
    std::string Prijmeni;
    TDate DenNarozeni = 0;
    std::string RodneCislo;
    bool ZTPP = false;
    Currency Snizeni;
    bool UplatSniz = false;
};

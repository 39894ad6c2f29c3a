#pragma once
// TGenerujVykazyNe: the statements of non-profit entities under decree 504 ("VykazyNe"): assets "VetaUR",
// liabilities "VetaUS", then profit and loss "VetaUT" (main, economic and total activity). No Qt.
#include "forms/tax/Vykazy/UGenerujVykazy.h"

extern const TVyhlaskaVykazu Vyhlaska504;

class TGenerujVykazyNe : public TGenerujVykazy
{
public:
    explicit TGenerujVykazyNe(const TFormatSettings& AFormatSettings = FormatSettings())
        : TGenerujVykazy(Vyhlaska504, AFormatSettings)
    {
    }
};

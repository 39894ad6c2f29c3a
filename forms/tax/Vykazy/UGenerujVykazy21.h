#pragma once
// TGenerujVykazy21: the statements of entrepreneurs under decree 500 ("Vykazy"): assets "VetaUA", profit
// and loss "VetaUB", liabilities "VetaUD". No Qt.
#include "forms/tax/Vykazy/UGenerujVykazy.h"

extern const TVyhlaskaVykazu Vyhlaska500;

class TGenerujVykazy21 : public TGenerujVykazy
{
public:
    explicit TGenerujVykazy21(const TFormatSettings& AFormatSettings = FormatSettings())
        : TGenerujVykazy(Vyhlaska500, AFormatSettings)
    {
    }
};

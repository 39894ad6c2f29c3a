#pragma once
// TSpravaVykazyPU21: the financial statements of entrepreneurs under decree 500 (key "Vykazy"), printed
// through "Vykazy.fr3" and saved through TGenerujVykazy21.
#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/USpravaVykazy.h"

class TSpravaVykazyPU21 : public TSpravaVykazy<TGenerujVykazy21>
{
public:
    TSpravaVykazyPU21(TfrmZorvanik* Form, const std::string& CestaINI);
};

#pragma once
// TSpravaVykazyPU21: the financial statements of entrepreneurs under decree 500 (key "Vykazy"),
// printed through "Vykazy.fr3" and saved through TGenerujVykazy21 (PopisVykazu).
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaVykazyPU21 : public TStandardFormManager
{
public:
    TSpravaVykazyPU21(TfrmZorvanik* Form, const std::string& CestaINI);
};

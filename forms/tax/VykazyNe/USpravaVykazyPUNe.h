#pragma once
// TSpravaVykazyPUNe: the financial statements of non-profit entities under decree 504 (key "VykazyNe"),
// printed through "VykazyNe.fr3" and saved through TGenerujVykazyNe (PopisVykazu).
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaVykazyPUNe : public TStandardFormManager
{
public:
    TSpravaVykazyPUNe(TfrmZorvanik* Form, const std::string& CestaINI);
};

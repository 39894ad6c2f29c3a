#pragma once
// TSpravaVykazyPUNe: the financial statements of non-profit entities under decree 504 (key "VykazyNe"),
// printed through "VykazyNe.fr3" and saved through TGenerujVykazyNe.
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"
#include "forms/tax/USpravaVykazy.h"

class TSpravaVykazyPUNe : public TSpravaVykazy<TGenerujVykazyNe>
{
public:
    TSpravaVykazyPUNe(TfrmZorvanik* Form, const std::string& CestaINI);
};

#pragma once
// TSpravaFormKonHlaseni25: the manager of the VAT control statement (key "KHlaseni"): the company data set,
// the header and the statement's rows, saved and mailed as "DPHKH1" through TGenerujKonHlaseni25; its
// template is named but not shipped, so the print button stays disabled.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormKonHlaseni25 : public TStandardFormManager
{
public:
    TSpravaFormKonHlaseni25(TfrmZorvanik* Form, const std::string& CestaINI);
};

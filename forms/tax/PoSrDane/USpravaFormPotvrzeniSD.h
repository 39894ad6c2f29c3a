#pragma once
// TSpravaFormPotvrzeniSD: the confirmation of income taxed at source (key "PoSrDane"), printed only: the
// data set named by "SouborXML" with its print columns through "PoSrDane.fr3".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPotvrzeniSD : public TStandardFormManager
{
public:
    TSpravaFormPotvrzeniSD(TfrmZorvanik* Form, const std::string& CestaINI);
};

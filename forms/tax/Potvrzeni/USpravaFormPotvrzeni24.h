#pragma once
// TSpravaFormPotvrzeni24: the confirmation of an employee's taxable income (key "Potvrzeni"), printed
// only: the data set named by "Potvrzeni" with its marks, name and periods through "Potvrzeni.fr3".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPotvrzeni24 : public TStandardFormManager
{
public:
    TSpravaFormPotvrzeni24(TfrmZorvanik* Form, const std::string& CestaINI);
};

#include "forms/tax/VykazyNe/USpravaVykazyPUNe.h"

TSpravaVykazyPUNe::TSpravaVykazyPUNe(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaVykazy(Form, CestaINI, "VykazyNe.fr3")
{
}

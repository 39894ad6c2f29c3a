#include "forms/tax/Vykazy/USpravaVykazyPU21.h"

TSpravaVykazyPU21::TSpravaVykazyPU21(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaVykazy(Form, CestaINI, "Vykazy.fr3")
{
}

/*
 * One program-wide description serves every manager; the base keeps its address, so it lives at
 * namespace scope, not per call.
 */
#include "forms/tax/Vykazy/USpravaVykazyPU21.h"

#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/Vykazy/USpravaVykazy.h"

namespace {

// Built once, at static initialisation, from the generator type, the form key and the print
// template.
const TPopisFormulare PopisVykazyPU21 = PopisVykazu<TGenerujVykazy21>("Vykazy", "Vykazy.fr3");

} // namespace

TSpravaVykazyPU21::TSpravaVykazyPU21(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisVykazyPU21)
{
}

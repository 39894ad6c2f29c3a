/*
 * One program-wide description serves every manager; the base keeps its address, so it lives at
 * namespace scope, not per call.
 */
#include "forms/tax/VykazyNe/USpravaVykazyPUNe.h"

#include "forms/tax/Vykazy/USpravaVykazy.h"
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"

namespace {

// Built once, at static initialisation, from the generator type, the form key and the print
// template.
const TPopisFormulare PopisVykazyPUNe = PopisVykazu<TGenerujVykazyNe>("VykazyNe", "VykazyNe.fr3");

} // namespace

TSpravaVykazyPUNe::TSpravaVykazyPUNe(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisVykazyPUNe)
{
}

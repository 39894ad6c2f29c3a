/*
 * Describes the registration form in one constant and hands it to TStandardFormManager, which
 * takes the title, data set, mail texts and schema from it; saving goes through TGenerujRegZec25,
 * with the "RegZec" data set bound to its FDataSet.
 */
#include "forms/social/RegZec/USpravaFormRegZec25.h"

#include "forms/social/RegZec/UGenerujRegZec25.h"

namespace {

const TPopisFormulare PopisRegZec25{
    .Klic = "RegZec",
    .Titulek = "Přihlášení / Odhlášení zaměstnance - JMHZ",
    .DataSety = {{"RegZec"}},
    .Tisk = false,
    .Uloz = UlozPres<TGenerujRegZec25>({{"RegZec", &TGenerujRegZec25::FDataSet}}),
    .Predmet = "Přihlášení zaměstnance JMHZ",
    .Telo = "V příloze posílám přihlášení zaměstnance pro ČSSZ v elektronické podobě",
    .Schema = {"REGZEC25_ver_1.4_0_4.xsd", "http://schemas.cssz.cz/REGZEC/2025"},
};

} // namespace

TSpravaFormRegzec25::TSpravaFormRegzec25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisRegZec25)
{
}

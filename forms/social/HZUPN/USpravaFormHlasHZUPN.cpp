/*
 * Describes the HZUPN form to the standard manager: its title, one data set with its print
 * columns, the report template, saving through TGenerujHZUPN and the e-mail subject and body.
 */
#include "forms/social/HZUPN/USpravaFormHlasHZUPN.h"

#include "forms/social/HZUPN/UGenerujHlasHZUPN.h"
#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"

namespace {

const TPopisFormulare PopisHlasHZUPN{
    .Klic = "HZUPN",
    .Titulek = "Hlášení - ukončení pracovní neschopnosti",
    .DataSety = {{"HlasHZUPN", "HlasHZUPN", &TiskoveSloupceHlasHZUPN}},
    .Sablona = "HZUPN.fr3",
    .Uloz = UlozPres<TGenerujHZUPN>({{"HlasHZUPN", &TGenerujHZUPN::FDataSetHlaseni}}),
    .Predmet = "Hlášení při ukončení pracovní neschopnosti",
    .Telo = "V příloze posílám hlášení při ukončení pracovní neschopnosti v elektronické podobě",
};

} // namespace

TSpravaFormHlasHZUPN::TSpravaFormHlasHZUPN(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisHlasHZUPN)
{
}

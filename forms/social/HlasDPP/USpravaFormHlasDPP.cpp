/*
 * Describes the agreements report to the standard manager: its "HlasDPP" data set with print
 * columns, the template, the mail subject and body, and a save step that points
 * TGenerujPrehledDPP's FDataSetHlaseni at the open "HlasDPP" data set.
 */
#include "forms/social/HlasDPP/USpravaFormHlasDPP.h"

#include "forms/social/HlasDPP/UGenerujPrehledDPP.h"
#include "forms/social/HlasDPP/UTiskoveSloupceHlasDPP.h"

namespace {

const TPopisFormulare PopisHlasDPP{
    .Klic = "HlasDPP",
    .Titulek = "Přehled - Dohody o provedení práce",
    .DataSety = {{"HlasDPP", "HlasDPP", &TiskoveSloupceHlasDPP}},
    .Sablona = "HlasDPP.fr3",
    .Uloz = UlozPres<TGenerujPrehledDPP>({{"HlasDPP", &TGenerujPrehledDPP::FDataSetHlaseni}}),
    .Predmet = "Přehled - Dohody o provedení práce",
    .Telo = "V příloze posílám přehled dohod o provedení práce",
};

} // namespace

TSpravaFormHlasDPP::TSpravaFormHlasDPP(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisHlasDPP)
{
}

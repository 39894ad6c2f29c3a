/*
 * Registers the annual tax-bonus request form. The description binds the data set "Bonus", with
 * the print columns shared with the monthly request, to its template, to TGenerujRocniBonus for
 * saving, and to the mail texts and the schema; the manager passes it on.
 */
#include "forms/tax/DBRok/USpravaFormZadostBonusRok.h"

#include "forms/tax/DBMes/UTiskoveSloupceZadostBonus.h"
#include "forms/tax/DBRok/UGenerujRocniBonus.h"

namespace {

const TPopisFormulare PopisZadostBonusRok{
    .Klic = "DBRok",
    .Titulek = "Žádost o daňový bonus - roční",
    .DataSety = {{"Bonus", "Bonus", &TiskoveSloupceZadostBonus}},
    .Sablona = "BonusRok.fr3",
    .Uloz = UlozPres<TGenerujRocniBonus>({{"Bonus", &TGenerujRocniBonus::FDataSetBonus}}),
    .Predmet = "Žádost o vrácení ročního daňového bonusu",
    .Telo = "V příloze posílám žádost o vrácení ročního daňového bonusu v elektronické podobě",
    .Schema = {"dpzdb1_epo2.xsd"},
};

} // namespace

TSpravaFormZadostBonusRok::TSpravaFormZadostBonusRok(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisZadostBonusRok)
{
}

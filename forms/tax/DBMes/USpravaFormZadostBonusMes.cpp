/*
 * Registers the monthly tax-bonus request form. One description ties the data set "Bonus" and the
 * print columns it shares with the annual request to the template, to TGenerujMesicBonus for
 * saving, and to the mail texts and the schema. The manager only hands that description to
 * TStandardFormManager.
 */
#include "forms/tax/DBMes/USpravaFormZadostBonusMes.h"

#include "forms/tax/DBMes/UGenerujMesicBonus.h"
#include "forms/tax/DBMes/UTiskoveSloupceZadostBonus.h"

namespace {

const TPopisFormulare PopisZadostBonusMes{
    .Klic = "DBMes",
    .Titulek = "Žádost o daňový bonus - měsíční",
    .DataSety = {{"Bonus", "Bonus", &TiskoveSloupceZadostBonus}},
    .Sablona = "BonusMes.fr3",
    .Uloz = UlozPres<TGenerujMesicBonus>({{"Bonus", &TGenerujMesicBonus::FDataSetBonus}}),
    .Predmet = "Žádost o vrácení měsíčního daňového bonusu",
    .Telo = "V příloze posílám žádost o vrácení měsíčního daňového bonusu v elektronické podobě",
    .Schema = {"dpzmb1_epo2.xsd"},
};

} // namespace

TSpravaFormZadostBonusMes::TSpravaFormZadostBonusMes(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisZadostBonusMes)
{
}

#include "forms/tax/DBMes/USpravaFormZadostBonusMes.h"

#include "forms/tax/DBMes/UGenerujMesicBonus.h"

TSpravaFormZadostBonusMes::TSpravaFormZadostBonusMes(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaFormZadostBonus(
          Form, CestaINI,
          {"Žádost o daňový bonus - měsíční", "BonusMes.fr3", "Žádost o vrácení měsíčního daňového bonusu",
           "V příloze posílám žádost o vrácení měsíčního daňového bonusu v elektronické podobě"})
{
}

bool TSpravaFormZadostBonusMes::Uloz(const std::string& Soubor)
{
    return UlozPres<TGenerujMesicBonus>(Soubor);
}

#include "forms/tax/DBRok/USpravaFormZadostBonusRok.h"

#include "forms/tax/DBRok/UGenerujRocniBonus.h"

TSpravaFormZadostBonusRok::TSpravaFormZadostBonusRok(TfrmZorvanik* Form, const std::string& CestaINI)
    : TSpravaFormZadostBonus(
          Form, CestaINI,
          {"Žádost o daňový bonus - roční", "BonusRok.fr3", "Žádost o vrácení ročního daňového bonusu",
           "V příloze posílám žádost o vrácení ročního daňového bonusu v elektronické podobě"})
{
}

bool TSpravaFormZadostBonusRok::Uloz(const std::string& Soubor)
{
    return UlozPres<TGenerujRocniBonus>(Soubor);
}

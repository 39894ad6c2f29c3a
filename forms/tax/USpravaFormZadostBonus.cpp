/*
 * The shared body of the tax-bonus request managers. The INI key "Bonus" names the data file, and
 * NastavFormular opens it with its print columns and keeps the pointer. Printing, copying and the
 * mail texts take their template, title and texts from FTexty, and saving goes through UlozPres in
 * the derived managers.
 */
#include "forms/tax/USpravaFormZadostBonus.h"

#include "forms/tax/UTiskoveSloupceZadostBonus.h"

TSpravaFormZadostBonus::TSpravaFormZadostBonus(TfrmZorvanik* Form, const std::string& CestaINI,
                                               const TTextyZadostiBonus& Texty)
    : TStandardFormManager(Form, CestaINI), FTexty(Texty)
{
}

void TSpravaFormZadostBonus::ZpracujINI()
{
    ReadKeys({{"Bonus", &FBonus}});
}

void TSpravaFormZadostBonus::NastavFormular()
{
    FXMLBonus = &OpenDataSet(FBonus, &TiskoveSloupceZadostBonus);
    SetUpWindow(FTexty.Titulek, true, true);
}

void TSpravaFormZadostBonus::Tisk()
{
    PrintReport(FTexty.Sablona, {{"Bonus", FXMLBonus}});
}

void TSpravaFormZadostBonus::KopieDat()
{
    CopyDataSets({FXMLBonus});
}

std::string TSpravaFormZadostBonus::SubjektMailu()
{
    return FTexty.Predmet;
}

std::string TSpravaFormZadostBonus::TeloMailu()
{
    return FTexty.Telo;
}

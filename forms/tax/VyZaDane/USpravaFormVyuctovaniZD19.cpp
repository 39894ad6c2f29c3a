#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"

#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"
#include "forms/tax/UTiskoveSloupceVyuctovani.h"

TSpravaFormVyuctovaniZD19::TSpravaFormVyuctovaniZD19(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormVyuctovaniZD19::ZpracujINI()
{
    ReadKeys({{"VyucZalDane", &FVyucZalDane}, {"Zamestnanci", &FZamestnanci}, {"TabPril", &FProvozovny}});
}

void TSpravaFormVyuctovaniZD19::NastavFormular()
{
    FXMLVyucZalDane = &OpenDataSet(FVyucZalDane, &TiskoveSloupceVyuctovani);
    FXMLZamestnanci = &OpenDataSet(FZamestnanci);
    FXMLProvozovny = &OpenDataSet(FProvozovny);
    SetUpWindow("Vyúčtování zálohové daně", true, true);
}

void TSpravaFormVyuctovaniZD19::Tisk()
{
    PrintReport("VyZaDane.fr3", {{"Report", FXMLVyucZalDane}});
    PrintReport("PrilohaZD.fr3", {{"Firma", FXMLVyucZalDane}, {"TabPril", FXMLProvozovny}});
}

void TSpravaFormVyuctovaniZD19::KopieDat()
{
    CopyDataSets({FXMLVyucZalDane, FXMLZamestnanci, FXMLProvozovny});
}

bool TSpravaFormVyuctovaniZD19::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujVyuctovaniZD19>(Soubor, [this](TGenerujVyuctovaniZD19& generator) {
        generator.FDataSetVyucZalDane = FXMLVyucZalDane;
        generator.FDataSetZamestnanci = FXMLZamestnanci;
        generator.FDataSetProvozovny = FXMLProvozovny;
    });
}

std::string TSpravaFormVyuctovaniZD19::SubjektMailu()
{
    return "Vyúčtování zálohové daně";
}

std::string TSpravaFormVyuctovaniZD19::TeloMailu()
{
    return "V příloze posílám vyúčtování zálohové daně v elektronické podobě";
}

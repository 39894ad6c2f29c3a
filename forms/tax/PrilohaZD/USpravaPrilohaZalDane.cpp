#include "forms/tax/PrilohaZD/USpravaPrilohaZalDane.h"

void TSpravaFormPrilohaZalDane::ZpracujINI()
{
    ReadKeys({{"ParPril", &FParPril}, {"TabPril", &FTabPril}});
}

void TSpravaFormPrilohaZalDane::NastavFormular()
{
    FXMLParPril = &OpenDataSet(FParPril);
    FXMLTabPril = &OpenDataSet(FTabPril);
    SetUpWindow("Příloha vyúčtování zálohové daně", true, false);
}

void TSpravaFormPrilohaZalDane::Tisk()
{
    PrintReport("PrilohaZD.fr3",
                {{"ParPril", FXMLParPril}, {"TabPril", FXMLTabPril}, {"Firma", FXMLParPril}});
}

void TSpravaFormPrilohaZalDane::KopieDat()
{
    CopyDataSets({FXMLParPril, FXMLTabPril});
}

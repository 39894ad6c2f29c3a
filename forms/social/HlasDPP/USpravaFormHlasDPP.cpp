#include "forms/social/HlasDPP/USpravaFormHlasDPP.h"

#include "forms/social/HlasDPP/UGenerujPrehledDPP.h"
#include "forms/social/HlasDPP/UTiskoveSloupceHlasDPP.h"

void TSpravaFormHlasDPP::ZpracujINI()
{
    ReadKeys({{"HlasDPP", &FHlasDPP}});
}

void TSpravaFormHlasDPP::NastavFormular()
{
    FXMLHlasDPP = &OpenDataSet(FHlasDPP, &TiskoveSloupceHlasDPP);
    SetUpWindow("Přehled - Dohody o provedení práce", true, true);
}

void TSpravaFormHlasDPP::Tisk()
{
    PrintReport("HlasDPP.fr3", {{"HlasDPP", FXMLHlasDPP}});
}

void TSpravaFormHlasDPP::KopieDat()
{
    CopyDataSets({FXMLHlasDPP});
}

bool TSpravaFormHlasDPP::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujPrehledDPP>(
        Soubor, [this](TGenerujPrehledDPP& generator) { generator.FDataSetHlaseni = FXMLHlasDPP; });
}

std::string TSpravaFormHlasDPP::SubjektMailu()
{
    return "Přehled - Dohody o provedení práce";
}

std::string TSpravaFormHlasDPP::TeloMailu()
{
    return "V příloze posílám přehled dohod o provedení práce";
}

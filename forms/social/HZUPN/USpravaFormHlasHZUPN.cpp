#include "forms/social/HZUPN/USpravaFormHlasHZUPN.h"

#include "forms/social/HZUPN/UGenerujHlasHZUPN.h"
#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"

void TSpravaFormHlasHZUPN::ZpracujINI()
{
    ReadKeys({{"HlasHZUPN", &FHlasHZUPN}});
}

void TSpravaFormHlasHZUPN::NastavFormular()
{
    FXMLHlaseni = &OpenDataSet(FHlasHZUPN, &TiskoveSloupceHlasHZUPN);
    SetUpWindow("Hlášení - ukončení pracovní neschopnosti", true, true);
}

void TSpravaFormHlasHZUPN::Tisk()
{
    PrintReport("HZUPN.fr3", {{"HlasHZUPN", FXMLHlaseni}});
}

void TSpravaFormHlasHZUPN::KopieDat()
{
    CopyDataSets({FXMLHlaseni});
}

bool TSpravaFormHlasHZUPN::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujHZUPN>(
        Soubor, [this](TGenerujHZUPN& generator) { generator.FDataSetHlaseni = FXMLHlaseni; });
}

std::string TSpravaFormHlasHZUPN::SubjektMailu()
{
    return "Hlášení při ukončení pracovní neschopnosti";
}

std::string TSpravaFormHlasHZUPN::TeloMailu()
{
    return "V příloze posílám hlášení při ukončení pracovní neschopnosti v elektronické podobě";
}

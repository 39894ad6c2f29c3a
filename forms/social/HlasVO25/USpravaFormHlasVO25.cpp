#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"

#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"
#include "forms/social/HlasVO25/UTiskoveSloupceHlasVO25.h"

void TSpravaFormHlasVO25::ZpracujINI()
{
    ReadKeys({{"HlasVO", &FHlasVO}, {"SlevySP", &FSlevySP}});
}

void TSpravaFormHlasVO25::NastavFormular()
{
    FXMLHlasVO = &OpenDataSet(FHlasVO, &TiskoveSloupceHlasVO25);
    FXMLSlevySP = &OpenDataSet(FSlevySP);
    SetUpWindow("Přehled o výši pojistného", true, true);
}

void TSpravaFormHlasVO25::Tisk()
{
    PrintReport("HlasVO25.fr3", {{"HlasVO", FXMLHlasVO}});
}

void TSpravaFormHlasVO25::KopieDat()
{
    CopyDataSets({FXMLHlasVO});
}

bool TSpravaFormHlasVO25::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujPrehledOSSZ25>(Soubor, [this](TGenerujPrehledOSSZ25& generator) {
        generator.FDataSetOSSZ = FXMLHlasVO;
        generator.FDataSetSlevySP = FXMLSlevySP;
    });
}

std::string TSpravaFormHlasVO25::SubjektMailu()
{
    return "Přehled o výši pojistného";
}

std::string TSpravaFormHlasVO25::TeloMailu()
{
    return "V příloze posílám přehled o výši pojistného v elektronické podobě";
}

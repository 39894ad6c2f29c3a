#include "forms/tax/VySrDane/USpravaFormVyuctovaniSD.h"

#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"
#include "forms/tax/UTiskoveSloupceVyuctovani.h"

TSpravaFormVyuctovaniSD::TSpravaFormVyuctovaniSD(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormVyuctovaniSD::ZpracujINI()
{
    ReadKeys({{"SouborXML", &FVyucSrazDane}});
}

void TSpravaFormVyuctovaniSD::NastavFormular()
{
    FXMLVyucSrazDane = &OpenDataSet(FVyucSrazDane, &TiskoveSloupceVyuctovani);
    SetUpWindow("Vyúčtování srážkové daně", true, true);
}

void TSpravaFormVyuctovaniSD::Tisk()
{
    PrintReport("VySrDane.fr3", {{"Report", FXMLVyucSrazDane}});
}

void TSpravaFormVyuctovaniSD::KopieDat()
{
    CopyDataSets({FXMLVyucSrazDane});
}

bool TSpravaFormVyuctovaniSD::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujVyuctovaniSD>(Soubor, [this](TGenerujVyuctovaniSD& generator) {
        generator.FDataSetVyucSrazDane = FXMLVyucSrazDane;
    });
}

std::string TSpravaFormVyuctovaniSD::SubjektMailu()
{
    return "Vyúčtování srážkové daně";
}

std::string TSpravaFormVyuctovaniSD::TeloMailu()
{
    return "V příloze posílám vyúčtování srážkové daně v elektronické podobě";
}

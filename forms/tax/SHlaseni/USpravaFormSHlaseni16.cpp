#include "forms/tax/SHlaseni/USpravaFormSHlaseni16.h"

#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"
#include "forms/tax/SHlaseni/UTiskoveSloupceSHlaseni.h"
#include "frame/UfrmZorvanik.h"

TSpravaFormSHlaseni::TSpravaFormSHlaseni(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

TSpravaFormSHlaseni::~TSpravaFormSHlaseni()
{
    for (TClientDataSet** dataSet : {&FXMLUdFirmy, &FXMLHlavaSHl, &FXMLRadkySHl}) {
        TClientDataSet* uvolnit = *dataSet;
        *dataSet = nullptr;
        if (uvolnit && FForm)
            FForm->Uvolni(uvolnit);
    }
}

void TSpravaFormSHlaseni::ZpracujINI()
{
    ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"RadkySHl", &FRadkySHl}});
}

void TSpravaFormSHlaseni::NastavFormular()
{
    FXMLUdFirmy = &OpenDataSet(FUdFirmy, &TiskoveSloupceSHlaseniFirma);
    FXMLHlavaSHl = &OpenDataSet(FHlavaDPH);
    FXMLRadkySHl = &OpenDataSet(FRadkySHl);
    SetUpWindow("Souhrnné hlášení", true, true);
}

void TSpravaFormSHlaseni::Tisk()
{
    PrintReport("SHlaseni.fr3",
                {{"UdFirmy", FXMLUdFirmy}, {"HlavaSHl", FXMLHlavaSHl}, {"RadkySHl", FXMLRadkySHl}});
}

void TSpravaFormSHlaseni::KopieDat()
{
    CopyDataSets({FXMLUdFirmy, FXMLHlavaSHl, FXMLRadkySHl});
}

bool TSpravaFormSHlaseni::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujSHlaseni>(Soubor, [this](TGenerujSHlaseni& generator) {
        generator.FDataSetUdFirmy = FXMLUdFirmy;
        generator.FDataSetHlavaSHl = FXMLHlavaSHl;
        generator.FDataSetRadkySHl = FXMLRadkySHl;
    });
}

std::string TSpravaFormSHlaseni::SubjektMailu()
{
    return "Souhrnné hlášení";
}

std::string TSpravaFormSHlaseni::TeloMailu()
{
    return "V příloze posílám souhrnné hlášení v elektronické podobě";
}

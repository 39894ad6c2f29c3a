#include "forms/tax/PrilDPH/USpravaFormPrilDPH.h"

#include "forms/tax/PrilDPH/UGenerujPrilDPH.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"

TSpravaFormPrilDPH::TSpravaFormPrilDPH(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormPrilDPH::ZpracujINI()
{
    ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"RadkyPr", &FRadkyPril}});
}

void TSpravaFormPrilDPH::NastavFormular()
{
    FXMLUdFirmy = &OpenDataSet(FUdFirmy, &TiskoveSloupceFirmy);
    FXMLPrilDPH = &OpenDataSet(FRadkyPril);
    const TTiskoveSloupce sloupceHlavy = TiskoveSloupcePrilDPHHlava(*FXMLPrilDPH);
    FXMLHlavaDPH = &OpenDataSet(FHlavaDPH, &sloupceHlavy);
    SetUpWindow("Příloha DPH", true, true);
}

void TSpravaFormPrilDPH::Tisk()
{
    PrintReport("PrilDPH.fr3",
                {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}, {"PrilDPH", FXMLPrilDPH}});
}

void TSpravaFormPrilDPH::KopieDat()
{
    CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH, FXMLPrilDPH});
}

bool TSpravaFormPrilDPH::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujPrilDPH>(Soubor, [this](TGenerujPrilDPH& generator) {
        generator.FDataSetUdFirmy = FXMLUdFirmy;
        generator.FDataSetHlavaDPH = FXMLHlavaDPH;
        generator.FDataSetPrilDPH = FXMLPrilDPH;
    });
}

std::string TSpravaFormPrilDPH::SubjektMailu()
{
    return "";
}

std::string TSpravaFormPrilDPH::TeloMailu()
{
    return "";
}

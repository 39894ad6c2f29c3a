#include "forms/tax/DPH/USpravaFormDPH25.h"

#include "forms/tax/DPH/UGenerujDPH25.h"
#include "forms/tax/UTiskoveSloupceDPH25.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"

TSpravaFormDPH25::TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormDPH25::ZpracujINI()
{
    ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"TabDPH", &FTabDPH}});
}

void TSpravaFormDPH25::NastavFormular()
{
    FXMLUdFirmy = &OpenDataSet(FUdFirmy, &TiskoveSloupceFirmy);
    FXMLHlavaDPH = &OpenDataSet(FHlavaDPH, &TiskoveSloupceDPH25Hlava);
    FXMLTabDPH = &OpenDataSet(FTabDPH);
    SetUpWindow("Přiznání k DPH", true, true);
}

void TSpravaFormDPH25::Tisk()
{
    PrintReport("DPH.fr3", {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}, {"TabDPH", FXMLTabDPH}});
}

void TSpravaFormDPH25::KopieDat()
{
    CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH, FXMLTabDPH});
}

bool TSpravaFormDPH25::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujDPH25>(Soubor, [this](TGenerujDPH25& generator) {
        generator.FDataSetUdFirmy = FXMLUdFirmy;
        generator.FDataSetHlavaDPH = FXMLHlavaDPH;
        generator.FDataSetTabDPH = FXMLTabDPH;
    });
}

std::string TSpravaFormDPH25::SubjektMailu()
{
    return "Přiznání k DPH";
}

std::string TSpravaFormDPH25::TeloMailu()
{
    return "V příloze posílám přiznání k DPH v elektronické podobě";
}

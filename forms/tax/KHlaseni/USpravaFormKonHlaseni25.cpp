#include "forms/tax/KHlaseni/USpravaFormKonHlaseni25.h"

#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"

TSpravaFormKonHlaseni25::TSpravaFormKonHlaseni25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormKonHlaseni25::ZpracujINI()
{
    ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"RadkyKHl", &FRadkyKHl}});
}

void TSpravaFormKonHlaseni25::NastavFormular()
{
    FXMLUdFirmy = &OpenDataSet(FUdFirmy);
    FXMLHlavaDPH = &OpenDataSet(FHlavaDPH);
    FXMLRadkyHlaseni = &OpenDataSet(FRadkyKHl);
    SetUpWindow("Kontrolní hlášení DPH", false, true);
}

void TSpravaFormKonHlaseni25::Tisk()
{
    // Only the print button leads here, and it stays disabled: no template is shipped.
    PrintReport("KHlaseni.fr3",
                {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}, {"RadkyHlaseni", FXMLRadkyHlaseni}});
}

void TSpravaFormKonHlaseni25::KopieDat()
{
    CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH, FXMLRadkyHlaseni});
}

bool TSpravaFormKonHlaseni25::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujKonHlaseni25>(Soubor, [this](TGenerujKonHlaseni25& generator) {
        generator.FDataSetUdFirmy = FXMLUdFirmy;
        generator.FDataSetHlavaDPH = FXMLHlavaDPH;
        generator.FDataSetRadkyHlaseni = FXMLRadkyHlaseni;
    });
}

std::string TSpravaFormKonHlaseni25::SubjektMailu()
{
    return "Kontrolní hlášení DPH";
}

std::string TSpravaFormKonHlaseni25::TeloMailu()
{
    return "V příloze posílám kontrolní hlášení DPH v elektronické podobě";
}

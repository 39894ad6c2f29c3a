/*
 * Manager of the VAT return form. It reads three data-file keys from the INI and opens "UdFirmy"
 * and "HlavaDPH" with calculated print columns and "TabDPH" as it is. It then prints, copies or
 * saves them. The pointers set in NastavFormular are the shared state: Tisk, KopieDat and Uloz
 * first pass KontrolaOtevreni, so none of them reaches a data set before all three are open. Uloz
 * hands the same three data sets to a TGenerujDPH25 through SaveThrough.
 */
#include "forms/tax/USpravaFormDPH25.h"

#include "forms/tax/UGenerujDPH25.h"
#include "forms/tax/UTiskoveSloupceDPH25.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "platform/core/dataset/TClientDataSet.h"

TSpravaFormDPH25::TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI)
{
}

void TSpravaFormDPH25::ZpracujINI()
{
    // The INI key "TabDPH" fills FRadkySHl, which NastavFormular opens as FXMLTabDPH.
    ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"TabDPH", &FRadkySHl}});
}

void TSpravaFormDPH25::NastavFormular()
{
    // Each pointer is assigned only after its OpenDataSet returns, so an exception part way leaves
    // the later pointers unassigned.
    FXMLUdFirmy = &OpenDataSet(FUdFirmy, &PridejVypSloupceFirma, &VypocetSloupcuFirma);
    FXMLHlavaDPH = &OpenDataSet(FHlavaDPH, &PridejVypSloupceHlava, &VypocetSloupcuHlava);
    FXMLTabDPH = &OpenDataSet(FRadkySHl);
    SetUpWindow("Přiznání k DPH", true, true);
}

void TSpravaFormDPH25::KontrolaOtevreni() const
{
    // A set-up that failed leaves the buttons usable; they must not reach data sets that never opened.
    if (!FXMLUdFirmy || !FXMLHlavaDPH || !FXMLTabDPH)
        throw Exception("Data formuláře nejsou otevřena");
}

void TSpravaFormDPH25::Tisk()
{
    KontrolaOtevreni();
    PrintReport("DPH.fr3", {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}, {"TabDPH", FXMLTabDPH}});
}

void TSpravaFormDPH25::KopieDat()
{
    KontrolaOtevreni();
    CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH, FXMLTabDPH});
}

bool TSpravaFormDPH25::Uloz(const std::string& Soubor)
{
    KontrolaOtevreni();
    // The lambda fills the generator's public data-set pointers before it generates; SaveThrough's
    // result is returned as it is.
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

void TSpravaFormDPH25::PridejVypSloupceFirma(TClientDataSet& DataSet)
{
    PridejTiskoveSloupceFirmy(DataSet);
}

void TSpravaFormDPH25::VypocetSloupcuFirma(TClientDataSet& DataSet)
{
    VypocetTiskovychSloupcuFirmy(DataSet);
}

// The leading :: in the body calls the global function of the same name; without it the call would
// resolve to this member and recurse, and likewise in VypocetSloupcuHlava.
void TSpravaFormDPH25::PridejVypSloupceHlava(TClientDataSet& DataSet)
{
    ::PridejVypSloupceHlava(DataSet);
}

void TSpravaFormDPH25::VypocetSloupcuHlava(TClientDataSet& DataSet)
{
    ::VypocetSloupcuHlava(DataSet);
}

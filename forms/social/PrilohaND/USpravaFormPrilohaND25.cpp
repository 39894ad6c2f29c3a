#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"

#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"
#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

const TPopisFormulare PopisPrilohaND25{
    .Klic = "PrilohaND",
    .Titulek = "Příloha - nemocenské dávky",
    .DataSety = {{"PrilohaND", "PrilohaND", &TiskoveSloupcePrilohaND}},
    .Sablona = "PrilND.fr3",
    .Uloz = {[](TStandardFormManager& sprava, const std::string& soubor) {
                 return static_cast<TSpravaFormPrilohaND25&>(sprava).UlozSUpozornenim(soubor);
             },
             {"PrilohaND"}},
    .Predmet = "Příloha - nemocenské dávky",
    .Telo = "V příloze posílám přílohu nemocenské dávky v elektronické podobě",
    .Schema = {"NEMPRI25.xsd", "http://schemas.cssz.cz/nem/NEMPRI25"},
};

} // namespace

TSpravaFormPrilohaND25::TSpravaFormPrilohaND25(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrilohaND25)
{
}

void TSpravaFormPrilohaND25::NastavFormular()
{
    OpenDataSets();
    TClientDataSet& prilohaND = *DataSet("PrilohaND");
    const bool nemoc = !prilohaND.IsEmpty() && prilohaND.FieldByName("JeNemoc")->AsBoolean();
    SetUpWindow(Popis().Titulek, nemoc, true);
}

bool TSpravaFormPrilohaND25::UlozSUpozornenim(const std::string& Soubor)
{
    TGenerujPrilohaND25 generator;
    generator.FDataSetPrilohaND = DataSet("PrilohaND");
    generator.Generuj();
    generator.Uloz(Soubor);
    const bool platny = ZkontrolujUlozeny(Soubor);
    std::string upozorneni;
    for (const std::string& radek : generator.Upozorneni())
        upozorneni += (upozorneni.empty() ? "" : "\n") + radek;
    if (!upozorneni.empty())
        Oznam(upozorneni);
    return platny;
}

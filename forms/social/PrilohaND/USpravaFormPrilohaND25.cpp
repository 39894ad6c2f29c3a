#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"

#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"
#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"
#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"

void TSpravaFormPrilohaND25::ZpracujINI()
{
    ReadKeys({{"PrilohaND", &FPrilohaND}});
}

void TSpravaFormPrilohaND25::NastavFormular()
{
    FXMLPrilohaND = &OpenDataSet(FPrilohaND, &TiskoveSloupcePrilohaND);
    const bool nemoc = !FXMLPrilohaND->IsEmpty() && FXMLPrilohaND->FieldByName("JeNemoc")->AsBoolean();
    SetUpWindow("Příloha - nemocenské dávky", nemoc, true);
}

void TSpravaFormPrilohaND25::Tisk()
{
    PrintReport("PrilND.fr3", {{"PrilohaND", FXMLPrilohaND}});
}

void TSpravaFormPrilohaND25::KopieDat()
{
    CopyDataSets({FXMLPrilohaND});
}

bool TSpravaFormPrilohaND25::Uloz(const std::string& Soubor)
{
    TGenerujPrilohaND25 generator;
    generator.FDataSetPrilohaND = FXMLPrilohaND;
    generator.Generuj();
    generator.Uloz(Soubor);
    std::string upozorneni;
    for (const std::string& radek : generator.Upozorneni())
        upozorneni += (upozorneni.empty() ? "" : "\n") + radek;
    if (!upozorneni.empty())
        UserDialogs().ShowMessage(FForm, upozorneni);
    return true;
}

std::string TSpravaFormPrilohaND25::SubjektMailu()
{
    return "Příloha - nemocenské dávky";
}

std::string TSpravaFormPrilohaND25::TeloMailu()
{
    return "V příloze posílám přílohu nemocenské dávky v elektronické podobě";
}

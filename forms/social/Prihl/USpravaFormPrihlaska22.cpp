#include "forms/social/Prihl/USpravaFormPrihlaska22.h"

#include "forms/social/Prihl/UGenerujPrihl22.h"
#include "forms/social/Prihl/UTiskoveSloupcePrihl.h"

void TSpravaFormPrihlaska22::ZpracujINI()
{
    ReadKeys({{"Prihl", &FPrihlaska}});
}

void TSpravaFormPrihlaska22::NastavFormular()
{
    FXMLPrihl = &OpenDataSet(FPrihlaska, &TiskoveSloupcePrihl);
    SetUpWindow("Přihláška / Odhláška - ČSSZ", true, true);
}

void TSpravaFormPrihlaska22::Tisk()
{
    PrintReport("Prihl.fr3", {{"Prihl", FXMLPrihl}});
}

void TSpravaFormPrihlaska22::KopieDat()
{
    CopyDataSets({FXMLPrihl});
}

bool TSpravaFormPrihlaska22::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujPrihl22>(
        Soubor, [this](TGenerujPrihl22& generator) { generator.FDataSetPrihl = FXMLPrihl; });
}

std::string TSpravaFormPrihlaska22::SubjektMailu()
{
    return "Přihláška ČSSZ";
}

std::string TSpravaFormPrihlaska22::TeloMailu()
{
    return "V příloze posílám přihlášku pro ČSSZ v elektronické podobě";
}

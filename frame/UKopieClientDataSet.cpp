#include "frame/UKopieClientDataSet.h"

#include "platform/core/files/FileSystem.h"

TKopieClientDataSet::TKopieClientDataSet(TClientDataSet* Zdroj)
    : FZdroj(Zdroj), FVystup(std::make_unique<TClientDataSet>())
{
}

TKopieClientDataSet::~TKopieClientDataSet()
{
    FVystup->Close();
}

void TKopieClientDataSet::Execute()
{
    CreateVystupDataSet();
    KopieDat();
    FVystup->SaveToFile(SouborVystup());
}

void TKopieClientDataSet::CreateVystupDataSet()
{
    // Every field of the source, calculated ones included, becomes a stored column of the same name,
    // type and size; copies are never "required".
    for (TField* pole : FZdroj->Fields()) {
        TFieldDef& def = FVystup->FieldDefs().Add(pole->FieldName(), pole->DataType(), pole->Size(), false);
        def.Precision = pole->Precision();
    }
    FVystup->CreateDataSet();
}

void TKopieClientDataSet::KopieDat()
{
    // The copy hands the input over intact: a detail's link to its master is suspended while its rows are
    // walked, or only the current master's rows would be copied.
    struct TOdpojeniOdMastera
    {
        TClientDataSet* Detail;
        TClientDataSet* Master;
        ~TOdpojeniOdMastera() { Detail->SetMasterSource(Master); }
    } odpojeni{FZdroj, FZdroj->MasterSource()};
    FZdroj->SetMasterSource(nullptr);

    // Each row is inserted ahead of the previous one, so the copy holds the rows in reverse order.
    FZdroj->First();
    while (!FZdroj->Eof()) {
        FVystup->Insert();
        for (TField* pole : FVystup->Fields())
            pole->SetValue(FZdroj->FieldByName(pole->FieldName())->Value());
        FVystup->Post();
        FZdroj->Next();
    }
}

std::string TKopieClientDataSet::SouborVystup() const
{
    const std::string& soubor = FZdroj->FileName();
    return ExtractFilePath(soubor) + "Kopie" + ExtractFileName(soubor);
}

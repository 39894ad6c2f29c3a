/*
 * Writes the submission-identifier list through an IVystupTransfer. Execute first checks every
 * payroll row's employee number, then opens the output, writes the report's own identifier and one
 * record per payroll row built by CreateVystupGuid, and closes it. Execute moves the payroll data
 * set's cursor and leaves it back on the first row.
 */
#include "forms/social/JMHZ/UTransferGuid.h"

#include "forms/social/JMHZ/UExportGuid.h"
#include "platform/core/dataset/TClientDataSet.h"

TTransferGuid::TTransferGuid(TClientDataSet* aDataSetMzdy, const std::string& aGuidHlaseni,
                             std::shared_ptr<IVystupTransfer> aVystup)
    : FDataSetMzdy(aDataSetMzdy), FGuidHlaseni(aGuidHlaseni), FVystup(std::move(aVystup))
{
}

std::unique_ptr<TExportGuid> TTransferGuid::CreateVystupGuid(const TClientDataSet& DataSet) const
{
    auto veta = std::make_unique<TExportGuid>();
    veta->CisPrac = DataSet.FieldByName("CisPrac")->AsInteger();
    veta->Guid = DataSet.FieldByName("Guid")->AsString();
    return veta;
}

void TTransferGuid::ZkontrolujCislaPracovniku()
{
    // The list keeps the last four digits of a longer number, which would pair the identifier with
    // another employee; such a list is refused rather than written wrong.
    for (FDataSetMzdy->First(); !FDataSetMzdy->Eof(); FDataSetMzdy->Next()) {
        const int cisPrac = FDataSetMzdy->FieldByName("CisPrac")->AsInteger();
        if (cisPrac < 0 || cisPrac > MaxCisPracSeznamuGuid)
            throw Exception("Číslo pracovníka " + std::to_string(cisPrac) +
                            " se nevejde do seznamu identifikátorů");
    }
}

void TTransferGuid::Execute()
{
    // Runs before Open, so a number outside 0..9999 (say 12345 or -1) raises before the output is
    // opened at all.
    ZkontrolujCislaPracovniku();
    FVystup->Open();
    {
        TExportGuid hlaseni;
        // Employee number 0 marks the report's own identifier, written ahead of every employee
        // record.
        hlaseni.CisPrac = 0;
        hlaseni.Guid = FGuidHlaseni;
        FVystup->ZapisVetu(hlaseni, 0);
    }
    for (FDataSetMzdy->First(); !FDataSetMzdy->Eof(); FDataSetMzdy->Next()) {
        const auto veta = CreateVystupGuid(*FDataSetMzdy);
        FVystup->ZapisVetu(*veta, 0);
    }
    FVystup->Close();
    // The check and the write both walk the rows; rewinding hands the data set back positioned at
    // its first row.
    FDataSetMzdy->First();
}

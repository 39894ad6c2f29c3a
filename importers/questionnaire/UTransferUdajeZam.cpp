/*
 * Turns each employee data of a run into an export record and writes it through the shared writer,
 * between Open and Close.
 */
#include "importers/questionnaire/UTransferUdajeZam.h"

#include <utility>

TTransferUdajeZam::TTransferUdajeZam(const TSeznamUdajeZam& aSeznamZamestnancu,
                                     std::shared_ptr<IVystupTransfer> aVystup)
    : FSeznamZamestnancu(aSeznamZamestnancu), FVystup(std::move(aVystup))
{
}

void TTransferUdajeZam::Execute()
{
    FVystup->Open();
    for (const auto& udaje : FSeznamZamestnancu) {
        const std::unique_ptr<TDralExportUdajeZam> veta = CreateVystupUdajeZam(*udaje);
        FVystup->ZapisVetu(*veta, 0);
    }
    FVystup->Close();
}

std::unique_ptr<TDralExportUdajeZam> TTransferUdajeZam::CreateVystupUdajeZam(const TUdajeZamestnance& udaje)
{
    // Property by property of the same name: the employee data carries the record's own table.
    auto veta = std::make_unique<TDralExportUdajeZam>();
    // Get can read from udaje because TUdajeZamestnance derives from TDralExportUdajeZam, so every
    // property of the record exists on both.
    for (const TPropertyInfo& property : veta->Properties())
        property.Set(*veta, property.Get(udaje));
    return veta;
}

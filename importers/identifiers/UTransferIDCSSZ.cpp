/*
 * Carries every input record into an output record. Execute reads the input to its end into
 * memory, converting each line with CreateVystupCSSZ. Only after the input is closed does it open
 * the output and write the records in the order they were read.
 */
#include "importers/identifiers/UTransferIDCSSZ.h"

#include "platform/core/types/Exception.h"

#include <vector>

TTransferIDCSSZ::TTransferIDCSSZ(std::shared_ptr<IVstupTransfer> aVstup,
                                 std::shared_ptr<IVystupTransfer> aVystup)
    : FVstup(std::move(aVstup)), FVystup(std::move(aVystup))
{
}

std::unique_ptr<TDralExportIDCSSZ> TTransferIDCSSZ::CreateVystupCSSZ(const TImportIDCSSZ& veta)
{
    auto vystup = std::make_unique<TDralExportIDCSSZ>();
    vystup->RodneCislo = veta.RodneCislo;
    vystup->Prijmeni = veta.Prijmeni;
    vystup->Jmeno = veta.Jmeno;
    vystup->VarSymbol = veta.VarSymbol;
    vystup->VztahDo = veta.VztahDo;
    vystup->DruhCinnosti = veta.DruhCinnosti;
    vystup->NazevCinnosti = veta.NazevCinnosti;
    // Only the exact text "A" gives true; "a", "N" or an empty cell give false.
    vystup->MalyRozsah = veta.MalyRozsah == "A";
    vystup->IDZamestnani = veta.IDZamestnani;
    vystup->OIC = veta.OIC;
    return vystup;
}

int TTransferIDCSSZ::Execute()
{
    std::vector<std::unique_ptr<TDralExportIDCSSZ>> vety;
    FVstup->Open();
    FVstup->First();
    while (!FVstup->Eof()) {
        const std::unique_ptr<TVetaTransfer> radek = FVstup->Veta();
        const auto* import = dynamic_cast<const TImportIDCSSZ*>(radek.get());
        // What Veta returns depends on the input's record class; any other class stops the whole
        // run, with the line numbered from 1 among the data lines.
        if (!import)
            throw Exception("Řádek " + std::to_string(FVstup->CisloAktVety() + 1) +
                            " nelze převést na identifikátory ČSSZ");
        vety.push_back(CreateVystupCSSZ(*import));
        FVstup->Next();
    }
    FVstup->Close();
    // A file without rows would empty the identifiers the legacy application has: it is left as it is.
    if (vety.empty())
        return 0;

    FVystup->Open();
    for (const auto& veta : vety)
        FVystup->ZapisVetu(*veta, 0);
    FVystup->Close();
    return static_cast<int>(vety.size());
}

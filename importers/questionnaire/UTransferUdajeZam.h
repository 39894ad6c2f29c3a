#pragma once
// TTransferUdajeZam: writes the employee data of a run, in list order, as records of "Brasenol.000".
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UUdajeZamestnance.h"
#include "legacydb/UTransferInterface.h"

#include <memory>
#include <vector>

using TSeznamUdajeZam = std::vector<std::unique_ptr<TUdajeZamestnance>>;

class TTransferUdajeZam
{
public:
    /// Both are referenced: the list stays its owner's, the writer is shared.
    TTransferUdajeZam(const TSeznamUdajeZam& aSeznamZamestnancu, std::shared_ptr<IVystupTransfer> aVystup);
    /// Opens the writer (which empties the file), appends one record per employee and closes it. A failed
    /// record stops the run before Close; the records before it stay written.
    void Execute();

private:
    static std::unique_ptr<TDralExportUdajeZam> CreateVystupUdajeZam(const TUdajeZamestnance& udaje);

    const TSeznamUdajeZam& FSeznamZamestnancu;
    std::shared_ptr<IVystupTransfer> FVystup;
};

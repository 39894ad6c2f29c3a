#pragma once
// TTransferIDCSSZ: carries the lines of the identifier CSV into the records of "idcssz.000". Every line is
// read and checked before the output is opened (and so emptied): a bad file leaves the old records alone.
#include "importers/identifiers/IVstupTransfer.h"
#include "importers/identifiers/UExportIDCSSZ.h"
#include "importers/identifiers/UImportIDCSSZ.h"
#include "legacydb/UTransferInterface.h"

#include <memory>

class TTransferIDCSSZ
{
public:
    TTransferIDCSSZ(std::shared_ptr<IVstupTransfer> aVstup, std::shared_ptr<IVystupTransfer> aVystup);

    /// Returns the number of records written; a file without a data row writes nothing and leaves the
    /// output unopened (0).
    int Execute();

    /// The record of one CSV line: cells as read, MalyRozsah true exactly for the cell "A".
    static std::unique_ptr<TDralExportIDCSSZ> CreateVystupCSSZ(const TImportIDCSSZ& veta);

private:
    std::shared_ptr<IVstupTransfer> FVstup;
    std::shared_ptr<IVystupTransfer> FVystup;
};

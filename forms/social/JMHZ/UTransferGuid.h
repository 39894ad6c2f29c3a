#pragma once
// TTransferGuid: writes the submission-identifier list: the report's own identifier first, then the
// employee number and identifier of every payroll row in data-set order.
#include <memory>
#include <string>

class TClientDataSet;
class IVystupTransfer;
class TExportGuid;

/// The largest employee number the list's four digits hold.
inline constexpr int MaxCisPracSeznamuGuid = 9999;

class TTransferGuid
{
public:
    TTransferGuid(TClientDataSet* aDataSetMzdy, const std::string& aGuidHlaseni,
                  std::shared_ptr<IVystupTransfer> aVystup);

    /// Empties the list and writes it whole. An employee number that the list cannot hold raises
    /// "Číslo pracovníka %d se nevejde do seznamu identifikátorů" before the list is touched.
    void Execute();

private:
    std::unique_ptr<TExportGuid> CreateVystupGuid(const TClientDataSet& DataSet) const;
    void ZkontrolujCislaPracovniku();

    TClientDataSet* FDataSetMzdy;
    std::string FGuidHlaseni;
    std::shared_ptr<IVystupTransfer> FVystup;
};

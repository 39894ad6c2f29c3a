#pragma once
// TVystupSeznamuGuid: writes TExportGuid records into the submission-identifier list, an indexed legacy
// data file that is emptied when it is opened (record length 39: deleted flag, N(4), A(36)).
#include "legacydb/UTransferInterface.h"

#include <memory>
#include <string>

class IDralSoubor;

class TVystupSeznamuGuid : public IVystupTransfer
{
public:
    /// The path is used as given (the manager resolves it against the program folder).
    explicit TVystupSeznamuGuid(const std::string& Soubor);
    ~TVystupSeznamuGuid() override;

    void Open() override;
    void Close() override;
    void ZapisVetu(TVetaTransfer& Veta, int CisloVety) override;
    void SmazVetu(int CisloVety) override;

private:
    std::string FSoubor;
    std::shared_ptr<IDralSoubor> FDral;
};

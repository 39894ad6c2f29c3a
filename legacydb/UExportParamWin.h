#pragma once
// TExportParamWin: the hand-off record the legacy application waits for: finished, and whether data were
// imported or saved.
#include "legacydb/UTransferInterface.h"

class TExportParamWin : public TVetaTransfer
{
public:
    bool Konec = false;
    bool Importovano = false;

    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("Konec", &TExportParamWin::Konec, DralTypB()),
            Property("Importovano", &TExportParamWin::Importovano, DralTypB()),
        };
        return table;
    }
};

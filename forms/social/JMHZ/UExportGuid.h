#pragma once
// TExportGuid: one record of the submission-identifier list that the legacy application reads: the
// employee number (0 for the report itself) and the identifier of the report or of the person form.
#include "legacydb/UTransferInterface.h"

#include <cstdint>
#include <string>

class TExportGuid : public TVetaTransfer
{
public:
    std::int64_t CisPrac = 0;
    std::string Guid;

    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("CisPrac", &TExportGuid::CisPrac, DralTypN(4)),
            Property("Guid", &TExportGuid::Guid, DralTypA(36, sifraNe)),
        };
        return table;
    }
};

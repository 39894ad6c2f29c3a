#pragma once
// TZaznamGuid: a record shaped like the submission-identifier list's (employee number, 36-character
// identifier), for the legacy layer's tests, which cannot reach the form that owns the real one.
#include "legacydb/UTransferInterface.h"

#include <cstdint>
#include <string>
#include <utility>

class TZaznamGuid : public TVetaTransfer
{
public:
    TZaznamGuid() = default;
    TZaznamGuid(std::int64_t cisPrac, std::string guid) : CisPrac(cisPrac), Guid(std::move(guid)) {}
    std::int64_t CisPrac = 0;
    std::string Guid;
    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("CisPrac", &TZaznamGuid::CisPrac, DralTypN(4)),
            Property("Guid", &TZaznamGuid::Guid, DralTypA(36, sifraNe)),
        };
        return table;
    }
};

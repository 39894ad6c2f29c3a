#pragma once
// TUdajeZamestnance: one employee's data made from a filled questionnaire: answers trimmed, flags and codes
// interpreted, dates read. It carries the record's fields under the record's names, so that the transfer
// copies them property by property; it owns the questionnaire it was made from.
#include "importers/questionnaire/UDotaznikJMHZ.h"
#include "importers/questionnaire/UExportUdajeZam.h"

#include <cstdint>
#include <memory>
#include <string>

class TUdajeZamestnance : public TDralExportUdajeZam
{
public:
    /// Evaluates every field's rule in the record's order; a value that cannot be converted, or a number
    /// too long for its packed field, raises and no employee data is made.
    TUdajeZamestnance(int cisPrac, std::unique_ptr<TDotaznikJMHZ> dotaznik);

    const TDotaznikJMHZ& Dotaznik() const { return *FDotaznik; }

private:
    static std::int64_t ZjistiOmezeni(const TDotaznikJMHZ& d);
    static std::string ZjistiKodDuchodu(const TDotaznikJMHZ& d);

    std::unique_ptr<TDotaznikJMHZ> FDotaznik;
};

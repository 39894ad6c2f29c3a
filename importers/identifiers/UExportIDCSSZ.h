/*
 * Describes one record of the transfer file as a static table of named properties. Each entry
 * binds a member to its field type, with a width for the text fields.
 */
#pragma once
// TDralExportIDCSSZ: one record of "idcssz.000", the identifiers of one employment. The file is not
// indexed: 165 bytes a record, no deleted-flag byte.
#include "legacydb/UTransferInterface.h"

#include <string>

class TDralExportIDCSSZ : public TVetaTransfer
{
public:
    std::string RodneCislo;
    std::string Prijmeni;
    std::string Jmeno;
    std::string VarSymbol;
    std::string VztahDo;
    std::string DruhCinnosti;
    std::string NazevCinnosti;
    // Starts false, so a record that was never filled reads as not small.
    bool MalyRozsah = false;
    std::string IDZamestnani;
    std::string OIC;

    const TPropertyTable& Properties() const override
    {
        // Built once on the first call and shared by every record. The text fields' widths add up
        // to 164.
        static const TPropertyTable table = {
            Property("RodneCislo", &TDralExportIDCSSZ::RodneCislo, DralTypA(10, sifraNe)),
            Property("Prijmeni", &TDralExportIDCSSZ::Prijmeni, DralTypA(25, sifraNe)),
            Property("Jmeno", &TDralExportIDCSSZ::Jmeno, DralTypA(25, sifraNe)),
            Property("VarSymbol", &TDralExportIDCSSZ::VarSymbol, DralTypA(10, sifraNe)),
            Property("VztahDo", &TDralExportIDCSSZ::VztahDo, DralTypA(10, sifraNe)),
            Property("DruhCinnosti", &TDralExportIDCSSZ::DruhCinnosti, DralTypA(2, sifraNe)),
            Property("NazevCinnosti", &TDralExportIDCSSZ::NazevCinnosti, DralTypA(50, sifraNe)),
            Property("MalyRozsah", &TDralExportIDCSSZ::MalyRozsah, DralTypB()),
            Property("IDZamestnani", &TDralExportIDCSSZ::IDZamestnani, DralTypA(22, sifraNe)),
            Property("OIC", &TDralExportIDCSSZ::OIC, DralTypA(10, sifraNe)),
        };
        return table;
    }
};

/*
 * Ten text fields, each bound by its SloupecCSV attribute to a fixed column from 0 to 9, so a
 * reader fills the record from a line's cells by their position, not by header names.
 */
#pragma once
// TImportIDCSSZ: one line of the social-security administration's identifier CSV, cell by cell.
#include "importers/identifiers/SloupecCSV.h"
#include "legacydb/UTransferInterface.h"

#include <string>

class TImportIDCSSZ : public TVetaTransfer
{
public:
    std::string RodneCislo;
    std::string Prijmeni;
    std::string Jmeno;
    std::string VarSymbol;
    std::string VztahDo;
    std::string DruhCinnosti;
    std::string NazevCinnosti;
    // Held as the cell's raw text; the transfer turns only the exact cell "A" into true, so "a" or
    // " A" gives false.
    std::string MalyRozsah;
    std::string IDZamestnani;
    std::string OIC;

    const TPropertyTable& Properties() const override
    {
        // Built once, on the first call, and shared by every instance. The columns run 0 to 9 with
        // no gap, so PocetSloupcu gives 10 and a shorter line is refused.
        static const TPropertyTable table = {
            Property("RodneCislo", &TImportIDCSSZ::RodneCislo, SloupecCSV(0)),
            Property("Prijmeni", &TImportIDCSSZ::Prijmeni, SloupecCSV(1)),
            Property("Jmeno", &TImportIDCSSZ::Jmeno, SloupecCSV(2)),
            Property("VarSymbol", &TImportIDCSSZ::VarSymbol, SloupecCSV(3)),
            Property("VztahDo", &TImportIDCSSZ::VztahDo, SloupecCSV(4)),
            Property("DruhCinnosti", &TImportIDCSSZ::DruhCinnosti, SloupecCSV(5)),
            Property("NazevCinnosti", &TImportIDCSSZ::NazevCinnosti, SloupecCSV(6)),
            Property("MalyRozsah", &TImportIDCSSZ::MalyRozsah, SloupecCSV(7)),
            Property("IDZamestnani", &TImportIDCSSZ::IDZamestnani, SloupecCSV(8)),
            Property("OIC", &TImportIDCSSZ::OIC, SloupecCSV(9)),
        };
        return table;
    }
};

#pragma once
// TGenerujVyuctovaniZD19: writes the settlement of advance tax "DPZVD6" from the current record of the
// settlement data set "VyucZalDane", every row of the employees "Zamestnanci" and the establishments with a
// place ("TabPril"): the header, the taxpayer, twelve months, the employees, the establishments, up to three
// refund requests and the year's totals. Schema: dpzvd6_epo2.xsd. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TGenerujVyuctovaniZD19 : public TGenerujPisemnost
{
public:
    explicit TGenerujVyuctovaniZD19(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Builds the whole document in memory; writes nothing to disk. A type of settlement other than "R...",
    /// "O..." or "D..." raises "Chybny typ vyuctovani zalohove dane" before anything is built; an unknown
    /// month of a refund request, a missing field or a value of another type raise a message naming it, and
    /// so do what the schema would refuse: an employee without a birth date or with an amount in haléře, a
    /// tax ID of more than 10 digits. The employees and establishments are left after their last row.
    void Generuj() override;

    /// The number of a Czech month's name ("Leden" 1 ... "Prosinec" 12), trimmed and in any letter case;
    /// 0 for any other text.
    static int ZjistiCisloMesice(const std::string& Nazev);
    /// "A" for a month settled with the employee, else "N".
    static std::string TextZuctovano(bool Zuctovano);

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetVyucZalDane = nullptr;
    TClientDataSet* FDataSetZamestnanci = nullptr;
    TClientDataSet* FDataSetProvozovny = nullptr;

private:
    void SlozVetaD(TXmlNode Veta, const TClientDataSet& Vyuctovani, const std::string& Typ) const;
    void SlozVetaC(TXmlNode Veta, const TClientDataSet& Zamestnanec) const;
    void SlozVetaB(TXmlNode Veta, const TClientDataSet& Provozovna) const;
    void SlozVetaG(TXmlNode Veta, const TClientDataSet& Vyuctovani, int Zadost) const;
};

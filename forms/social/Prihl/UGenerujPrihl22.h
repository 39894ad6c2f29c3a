#pragma once
// TGenerujPrihl22: writes the employee registration "ONZ" (/ONZ2022), one "employee" per row of the
// registration data set: the person, the addresses, the employer, the job, a foreign insurer, a pension, the
// health insurer and, at the end of an employment, the data for the unemployment benefit. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"
#include "platform/core/types/TDateTime.h"

#include <string>

class TZapisAtributuCSSZ;

class TGenerujPrihl22 : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; a data set without rows raises
    /// "Soubor <file> neobsahuje žádný řádek", a row without a date the schema requires (filled in "Datum",
    /// birth "Narozen", start "DenVstupu", the pension's "DuchodOd") 'Řádek <n>: pole "<field>" neobsahuje
    /// datum'. Nothing is saved then.
    void Generuj() override;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSetPrihl = nullptr;

private:
    // The row being written, counted from 1, for the messages.
    int FRadek = 0;

    void SlozNodeEmployee(TXmlNode Employee) const;
    void SlozNodeClient(TXmlNode Client) const;
    void SlozNodeName(TXmlNode Name) const;
    void SlozNodeBirth(TXmlNode Birth) const;
    void SlozNodeStat(TXmlNode Stat) const;
    void SlozNodeAdr(TXmlNode Adr) const;
    void SlozNodeFdr(TXmlNode Fdr) const;
    void SlozNodeCdr(TXmlNode Cdr) const;
    void SlozNodeComp(TXmlNode Comp) const;
    void SlozNodeJob(TXmlNode Job) const;
    void SlozNodeForin(TXmlNode Forin) const;
    void SlozNodePens(TXmlNode Pens) const;
    void SlozNodeUnemplcomp(TXmlNode Unemplcomp) const;
    void SlozNodePensionPeriods(TXmlNode Unemplcomp) const;
    void SlozNodePensionPeriod(TXmlNode PensionPeriod, int Obdobi) const;

    /// The street (when not blank), house number, postcode and municipality of the fields with the suffix.
    void ZapisAdresu(TZapisAtributuCSSZ& Zapis, const std::string& Pripona) const;
    /// The field's text trimmed.
    std::string Orezane(const std::string& Pole) const;
    /// The field's date as "yyyy-mm-dd"; no date raises the row's and field's message.
    std::string PovinneDatumText(const std::string& Pole) const;
};

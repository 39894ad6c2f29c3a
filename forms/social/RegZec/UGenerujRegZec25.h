#pragma once
// TGenerujRegZec25: writes the registration for the monthly-report scheme "REGZEC" (/REGZEC/2025), one
// "employee" per row of the registration data set, every value an attribute; the action code "Akce" of a
// row chooses which parts it gets. Each save is checked against the authority's schema. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "platform/core/types/TDateTime.h"

#include <functional>
#include <string>

class TGenerujRegZec25 : public TGenerujFormulareCSSZ
{
public:
    explicit TGenerujRegZec25(const TFormatSettings& AFormatSettings = FormatSettings());

    /// A missing field raises the data set's field-not-found error; an "Akce" (or, where it is read,
    /// "PNPodklady") that is not a whole number raises 'Neplatné celé číslo v poli <field> na řádku <row>:
    /// "<text>"'. Nothing is saved then.
    void Generuj() override;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSet = nullptr;

private:
    void SlozNodeEmployee(TXmlNode Employee, int Radek) const;
    void SlozNodeClient(TXmlNode Client, int Akce) const;
    void SlozNodeName(TXmlNode Name) const;
    void SlozNodeBirth(TXmlNode Birth) const;
    void SlozNodeStat(TXmlNode Stat) const;
    void SlozNodeAdr(TXmlNode Adr) const;
    void SlozNodeFdr(TXmlNode Fdr) const;
    void SlozNodeCdr(TXmlNode Cdr) const;
    void SlozNodeRdr(TXmlNode Rdr) const;
    void SlozNodeTaxidrezid(TXmlNode Taxidrezid) const;
    void SlozNodeProofID(TXmlNode ProofID) const;
    void SlozNodeComp(TXmlNode Comp) const;
    void SlozNodeJob(TXmlNode Job, int Akce) const;
    void SlozNodeProfese(TXmlNode Prof) const;
    void SlozNodePosition(TXmlNode Position) const;
    void SlozNodeForin(TXmlNode Forin) const;
    void SlozNodePens(TXmlNode Pens, int Akce) const;
    void SlozNodeInsh(TXmlNode Insh) const;
    void SlozNodeInso(TXmlNode Inso) const;
    void SlozNodeInsp(TXmlNode Insp) const;
    void SlozNodeUnemplcomp(TXmlNode Unemplcomp, int Radek) const;
    void SlozNodePensionPeriod(TXmlNode PensionPeriod) const;
    void SlozNodeFact(TXmlNode Fact) const;
    void SlozNodeHealtrest(TXmlNode Healtrest) const;
    void SlozNodeNocitizen(TXmlNode Nocitizen) const;
    void SlozNodeForinreg(TXmlNode Forinreg) const;

    /// An address block: the street, or the municipality when the street is blank, then the numbers, the
    /// postcode and the municipality; the house number without its padding zeros when CisloBezNul.
    void ZapisAdresu(TZapisPoliCSSZ& Zapis, const std::string& Predpona, bool CisloBezNul) const;
    std::string Pole(const std::string& Nazev) const;
    std::string Orezane(const std::string& Nazev) const;
    TDate Datum(const std::string& Nazev) const;
    bool Logicka(const std::string& Nazev) const;
};

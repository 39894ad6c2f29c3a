#pragma once
// TGenerujRELDP: writes the pension record sheets "RELDP" (/ELDP09), one "eldp09" per sheet of the master
// data set in the order of its index, with the lines of the sheet from the linked detail data set, their
// count and sums. Every attribute is written, empty when it has no value. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"

#include <string>

class TGenerujRELDP : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; nothing is saved then.
    void Generuj() override;

    // The manager's open data sets (the detail linked to the master by "Poradi"); not owned.
    TClientDataSet* FDataSetRELDP = nullptr;
    TClientDataSet* FDataSetRadkyRELDP = nullptr;

private:
    void SlozNodeEldp09(TXmlNode Eldp09) const;
    void SlozNodeClient(TXmlNode Client) const;
    void SlozNodeName(TXmlNode Name) const;
    void SlozNodeAdr(TXmlNode Adr) const;
    void SlozNodeBirth(TXmlNode Birth) const;
    void SlozNodeItems(TXmlNode Items) const;
    void SlozNodeItem(TXmlNode Item, int Radek) const;
    void SlozNodeComp(TXmlNode Comp) const;
};

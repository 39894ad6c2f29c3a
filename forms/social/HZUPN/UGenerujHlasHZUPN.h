#pragma once
// TGenerujHZUPN: writes the end-of-incapacity report "PodaniHZUPN" (/nem/HZUPN20), one "FormularHZUPN" per
// row of the report data set: the document, the insured person, the employment, the employer's
// confirmation of the return to work and the intervals worked during the incapacity. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"

class TGenerujHZUPN : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; nothing is saved then. An empty data set
    /// gives the root with "VENDOR" only; a date without a value is written as an empty element. A worked
    /// interval with an end but no start is refused naming the row and both fields.
    void Generuj() override;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSetHlaseni = nullptr;

private:
    void SlozNodeDokument(TXmlNode Dokument) const;
    void SlozNodePojistenec(TXmlNode Pojistenec) const;
    void SlozNodeZamestnani(TXmlNode Zamestnani) const;
    void SlozNodePotvrzeni(TXmlNode Potvrzeni) const;
    void SlozNodePraceVeDnech(TXmlNode PraceVeDnech, int Radek) const;
};

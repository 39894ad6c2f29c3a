#pragma once
// TGenerujHZUPN: writes the end-of-incapacity report "PodaniHZUPN" (/nem/HZUPN20), one "FormularHZUPN" per
// row of the report data set: the document, the insured person, the employment, the employer's
// confirmation of the return to work and the intervals worked during the incapacity. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"

class TGenerujHZUPN : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; an empty data set or a row without its
    /// issue or birth date raises its message. Nothing is saved then.
    void Generuj() override;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSetHlaseni = nullptr;

private:
    void SlozNodeDokument(TXmlNode Dokument, int Radek) const;
    void SlozNodePojistenec(TXmlNode Pojistenec, int Radek) const;
    void SlozNodeZamestnani(TXmlNode Zamestnani) const;
    void SlozNodePotvrzeni(TXmlNode Potvrzeni) const;
    void SlozNodePraceVeDnech(TXmlNode PraceVeDnech) const;
};

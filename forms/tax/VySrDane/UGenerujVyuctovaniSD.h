#pragma once
// TGenerujVyuctovaniSD: writes the settlement of withholding tax "DPSVD2" in the writer style from the
// current record of the settlement data set "VyucSrazDane": the header, the taxpayer, twelve months and the
// year's totals. Schema: dpsvd2_epo2.xsd. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TGenerujVyuctovaniSD : public TGenerujPisemnost
{
public:
    explicit TGenerujVyuctovaniSD(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Builds the whole document in memory; writes nothing to disk. A type of settlement other than "R...",
    /// "O..." or "D..." raises "Chybny typ vyuctovani srazkove dane" before anything is built; a missing
    /// field or a value of another type raises the data set's error naming the field.
    void Generuj() override;

    // The manager's open settlement data set; not owned.
    TClientDataSet* FDataSetVyucSrazDane = nullptr;

private:
    void SlozVetaD(TXmlNode Veta, const TClientDataSet& Vyuctovani, const std::string& Forma) const;
};

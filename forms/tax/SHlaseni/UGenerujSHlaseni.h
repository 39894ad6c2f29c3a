#pragma once
// TGenerujSHlaseni: writes the EC sales list "DPHSHV" in the "Pisemnost" frame, in the direct attribute
// style, from the current records of the company and the header and every row of the list. Schema:
// dphshv_epo2.xsd of the financial administration's electronic filing. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TGenerujSHlaseni : public TGenerujPisemnost
{
public:
    /// Field texts are rendered with the settings (the program's by default).
    explicit TGenerujSHlaseni(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Builds the whole document in memory; writes nothing to disk. Refuses a row without its member
    /// state, its customer's VAT number or its kind of supply. A missing field raises the data set's
    /// field-not-found error, a value that does not convert the platform's conversion error.
    void Generuj() override;

    /// "A" for a cancelled row, "N" for any other.
    static std::string UpravStorno(bool Storno);

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetUdFirmy = nullptr;
    TClientDataSet* FDataSetHlavaSHl = nullptr;
    TClientDataSet* FDataSetRadkySHl = nullptr;

private:
    void SlozVetaD(TXmlNode Veta);
    void SlozVetaP(TXmlNode Veta);
    void SlozVetaR(TXmlNode Veta);

    // The form of the list ("TypSHl" of the header), kept by SlozVetaD for SlozVetaR.
    std::string FTypSHl;
};

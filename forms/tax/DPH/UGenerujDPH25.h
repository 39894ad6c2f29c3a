#pragma once
// TGenerujDPH25: writes the VAT return "DPHDP3" in the "Pisemnost" frame, in the direct attribute style,
// from the current records of "UdFirmy", "HlavaDPH" and "TabDPH". Schema: dphdp3_epo2.xsd of the
// financial administration's electronic filing. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TGenerujDPH25 : public TGenerujPisemnost
{
public:
    /// Field texts are rendered with the settings (the program's by default).
    explicit TGenerujDPH25(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Builds the whole document in memory; writes nothing to disk. A missing field raises the data
    /// set's field-not-found error.
    void Generuj() override;

    /// "N" when the line 5 mark is "X", else "A".
    static std::string UpravTrans(const std::string& R5);

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetUdFirmy = nullptr;
    TClientDataSet* FDataSetHlavaDPH = nullptr;
    TClientDataSet* FDataSetTabDPH = nullptr;

private:
    void SlozVetaD(TXmlNode Veta);
    void SlozVetaP(TXmlNode Veta);
    void SlozPrilohu(TXmlNode Formular);
};

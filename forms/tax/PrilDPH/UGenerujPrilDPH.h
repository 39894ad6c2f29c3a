#pragma once
// TGenerujPrilDPH: writes the reverse-charge listing "DPHEVD" in the "Pisemnost" frame, in the direct
// attribute style, from the current records of "UdFirmy" and "HlavaDPH" and every row of the listing. The
// authority publishes no schema for it. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TGenerujPrilDPH : public TGenerujPisemnost
{
public:
    /// Field texts and dates are rendered with the settings (the program's by default).
    explicit TGenerujPrilDPH(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Builds the whole document in memory; writes nothing to disk. A missing field raises the data
    /// set's field-not-found error, a value that does not convert the platform's conversion error.
    void Generuj() override;

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetUdFirmy = nullptr;
    TClientDataSet* FDataSetHlavaDPH = nullptr;
    TClientDataSet* FDataSetPrilDPH = nullptr;

private:
    void SlozVetaE(TXmlNode Veta);
};

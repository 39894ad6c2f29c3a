#pragma once
// What every writer of the social-security administration's documents shares: its "." number format,
// dates left out when they are the day zero, and the producing software's element "VENDOR". No Qt.
#include "frame/UZapisDoXML.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

/// The settings the documents are written with: the given ones with "." as the decimal separator, which the
/// authority's schemas require whatever the program uses elsewhere.
TFormatSettings FormatSettingsCSSZ(const TFormatSettings& Zaklad = FormatSettings());

/// Writes the date as "yyyy-mm-dd", or nothing for the day zero: "no date" (an open-ended insurance, a
/// child without a birth date) must not reach the authority as 1899-12-30.
void ZapisDatumCSSZ(TZapisDoXML& Zapis, const std::string& NazevNode, TDate Datum);

/// Appends the producing software's element (NazevElementu, e.g. "VENDOR" or "n1:VENDOR") with
/// "productName" and "productVersion", each only when it is not blank.
TXmlNode PridejVendor(TXmlNode Rodic, const std::string& NazevElementu, const std::string& NazevProduktu,
                      const std::string& VerzeProduktu);

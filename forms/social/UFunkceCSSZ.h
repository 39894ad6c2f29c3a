#pragma once
// What every writer of the social-security administration's documents shares: its "." number format,
// dates left out when they are the day zero, dates a form cannot do without, and the producing software's
// element "VENDOR". No Qt.
#include "frame/UZapisDoXML.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

/// The settings the documents are written with: the given ones with "." as the decimal separator, which the
/// authority's schemas require whatever the program uses elsewhere.
TFormatSettings FormatSettingsCSSZ(const TFormatSettings& Zaklad = FormatSettings());

/// Writes the date as "yyyy-mm-dd", or nothing for the day zero: "no date" (an open-ended insurance, a
/// child without a birth date) must not reach the authority as 1899-12-30.
void ZapisDatumCSSZ(TZapisDoXML& Zapis, const std::string& NazevNode, TDate Datum);

/// The date of the field in the current row, for a form that needs it: a null field or the day zero
/// raises 'Řádek <Radek>: pole "<Pole>" neobsahuje datum' (Radek counts the data set's rows from 1).
TDate PovinneDatumCSSZ(const TClientDataSet& DataSet, const std::string& Pole, int Radek);
/// The date of the field in the current row, 0 for a null field and for the day zero.
TDate DatumCSSZ(const TClientDataSet& DataSet, const std::string& Pole);
/// The field's text trimmed and read as a whole number: an empty text or one that is not a whole number
/// raises 'Neplatné celé číslo v poli <Pole> na řádku <Radek>: "<text>"'.
int CeleCisloPoleCSSZ(const TClientDataSet& DataSet, const std::string& Pole, int Radek);
/// The date of the field as "yyyy-mm-dd", empty for a null field and for the day zero.
std::string DatumNepovinneCSSZ(const TClientDataSet& DataSet, const std::string& Pole);

/// Appends the producing software's element (NazevElementu, e.g. "VENDOR" or "n1:VENDOR") with
/// "productName" and "productVersion", each only when it is not blank.
TXmlNode PridejVendor(TXmlNode Rodic, const std::string& NazevElementu, const std::string& NazevProduktu,
                      const std::string& VerzeProduktu);

#pragma once
// The taxpayer sentence "VetaP" of the filings whose own data set carries the taxpayer under its own field
// names ("DPZMB1", "DPZDB1" from "Bonus", "DPSVD2" from "VyucSrazDane", "DPZVD6" from "VyucZalDane"),
// written through the value writer. The filings differ only in the points of TVariantaVetyP. No Qt.
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

class TClientDataSet;

struct TVariantaVetyP
{
    int MaxZnakuDIC = 0;        // characters of "dic" behind the country prefix; 0: all of them
    bool ZastIcBezNul = true;   // "zast_ic" without its leading zeros, else as stored
    bool TypDsOdvozeny = false; // "typ_ds" "F" for a surname, else "P" for a firm; else the field "Forma"
    bool SestEmail = false;     // "sest_email" from "SestEmail"
    bool CPracUFOCislo = false; // "c_pracufo" read as a whole number (left out when 0), else as text
    int MaxCisliceDIC = 0;      // a longer "dic" is refused (the schema's limit), not written; 0: no limit
};

inline constexpr TVariantaVetyP VetaPZadostiBonus{0, true, false, false, true};
inline constexpr TVariantaVetyP VetaPVyuctovaniSD{20, false, true, true, false, 10};
inline constexpr TVariantaVetyP VetaPVyuctovaniZD{15, true, true, true, false, 10};

/// Fills "VetaP" from the current record: every text trimmed and left out when empty, "zast_dat_nar" left
/// out when there is no date. A missing field raises the data set's field-not-found error; a tax ID longer
/// than the variant's limit raises a message naming the field.
void SlozVetaPVlastni(TXmlNode Veta, const TClientDataSet& DataSet, const TVariantaVetyP& Varianta,
                      const TFormatSettings& AFormatSettings = FormatSettings());

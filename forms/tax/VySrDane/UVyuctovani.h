#pragma once
// What both yearly settlements share ("DPSVD2" of withholding tax, "DPZVD6" of advance tax): the type of
// settlement and the monthly quantities stored as a quantity name with a two-digit period, "01"-"12" for
// the months and "13" for the year's total, written as twelve "VetaO" and one "VetaS". No Qt.
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>
#include <vector>

class TClientDataSet;

/// The type of settlement by its first character, exactly: "R" (regular) gives "B", "O" and "D" stay; any
/// other first character, or an empty type, raises Exception with the message Chyba.
std::string UpravTypVyuctovani(const std::string& Typ, const std::string& Chyba);

/// The field of a quantity in a period: "ByloSrazeno" and 7 give "ByloSrazeno07", 13 the year's total.
std::string PoleObdobi(const std::string& Velicina, int Obdobi);

// One amount of a month's sentence: the attribute and the quantity it is read from.
struct TCastkaObdobi
{
    const char* Atribut;
    const char* Velicina;
};

/// Twelve "VetaO", one per month in rising order: each amount of the table from the quantity's field of
/// that month, left out when 0, then "mesic" 1 to 12, always.
void PridejVetyMesicu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings);
/// "VetaS": the year's totals ("13") under the attributes with the prefix "s_", each left out when 0.
void PridejVetuSouctu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings);

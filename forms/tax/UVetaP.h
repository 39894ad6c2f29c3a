#pragma once
// The taxpayer sentence "VetaP" from the current record of the company data set "UdFirmy": the common
// sentence in the direct style ("DPHDP3", "DPHEVD"; "DPHSHV" edits a copy of its table) and the typed
// variant in the writer style ("DPHKH1"). No Qt.
#include "forms/tax/UZapisPrimo.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <vector>

class TClientDataSet;
class TZapisDoXML;

/// The common sentence's attributes in document order, each with its "UdFirmy" field and guard: every text
/// left out when it is blank, "dic" through UpravDIC, "zast_ic" left out also for "0000000000".
const std::vector<TAtributPole>& VetaPSpolecnaAtributy();

/// Fills the common "VetaP" in the direct style.
void SlozVetaPSpolecna(TXmlNode Veta, const TClientDataSet& UdFirmy,
                       const TFormatSettings& AFormatSettings = FormatSettings());
/// As above with a table of one's own drawn from the common one; a tax ID without its country code is
/// refused first (DICSKodemStatu).
void SlozVetaPZTabulky(TXmlNode Veta, const TClientDataSet& UdFirmy, const std::vector<TAtributPole>& Tabulka,
                       const TFormatSettings& AFormatSettings = FormatSettings());

/// Fills "VetaP" with the same attributes and fields through the value writer: "c_pop" as a whole number
/// (0, left out, when "CP" is not a number), "c_pracufo" and "c_ufo" as whole numbers, "zast_dat_nar" as a
/// date, "zast_ic" without its leading zeros, every other text trimmed; each left out when empty or 0.
void SlozVetaPTypova(TXmlNode Veta, const TClientDataSet& UdFirmy,
                     const TFormatSettings& AFormatSettings = FormatSettings());
/// The same through a value writer of one's own (a stream's); the caller records the element's origin and,
/// before the stream begins, refuses a tax ID without its country code (DICSKodemStatu).
void SlozVetaPTypova(TZapisDoXML& Zapis, const TClientDataSet& UdFirmy);
/// Records which row and fields of UdFirmy fill the sentence, for the schema's findings (Token: see
/// ZaznamenejPuvod).
void ZaznamenejPuvodVetyP(const std::string& Prvek, const TClientDataSet& UdFirmy,
                          const void* Token = nullptr);

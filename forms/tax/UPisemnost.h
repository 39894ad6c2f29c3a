#pragma once
// The "Pisemnost" frame that every filing of the financial administration shares: the generators' base
// TGenerujPisemnost, the document with its root and form element, sentences appended in document order,
// one sentence per row of a data set, the tax ID without its country prefix and the lines of a text
// attachment. No Qt.
//
// A generator of a filing derives from TGenerujPisemnost, holds its data sets as public pointers
// (FDataSetUdFirmy...) that the manager sets, and builds in Generuj:
//     TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPHDP3");
//     SlozVetaD(PridejVetu(formular, "VetaD"));
//     PridejVetuZaKazdyRadek(formular, "VetaE", *FDataSetRadky, [&](TXmlNode veta) { SlozVetaE(veta); });
#include "frame/UProdukt.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlStreamWriter.h"

#include <functional>
#include <string>
#include <vector>

class TClientDataSet;

class TGenerujPisemnost
{
public:
    /// Field texts, amounts and dates are written with the settings (the program's by default).
    explicit TGenerujPisemnost(const TFormatSettings& AFormatSettings = FormatSettings());
    virtual ~TGenerujPisemnost() = default;

    /// Builds the whole document in memory; writes nothing to disk. A refusal raises Exception.
    virtual void Generuj() = 0;
    /// Saves the document as UTF-8, an existing file replaced only by a complete one. Returns true: the file
    /// is saved (a failed write raises). The form's description names the schema the manager checks it with.
    virtual bool Uloz(const std::string& Soubor) const;
    /// The bytes Uloz writes.
    virtual std::string Xml() const { return FXMLDoc.SaveToString(); }

    /// The built document; empty for a generator that writes its file as a stream (Xml() holds it).
    const TXmlDocument& Dokument() const { return FXMLDoc; }

protected:
    TXmlDocument FXMLDoc;
    TFormatSettings FFormatSettings;
};

/// The producing software named on the root of every filing.
inline constexpr const char* PisemnostNazevSW = NazevProduktu;

/// Empties the document and builds the frame: the declaration with version "1.0" and encoding "utf-8", the
/// root "Pisemnost" with "nazevSW" (and "verzeSW" when one is given), and the form element named by the
/// form code, which it returns. No namespace anywhere.
TXmlNode ZalozPisemnost(TXmlDocument& FXMLDoc, const std::string& KodFormulare,
                        const std::string& VerzeSW = "");

/// The same frame written into a stream (its declaration already written): "Pisemnost" and the form element
/// are left open for the sentences.
void ZalozPisemnost(TXmlStreamWriter& Xml, const std::string& KodFormulare, const std::string& VerzeSW = "");

/// Appends an empty sentence element ("VetaD", "Veta1"...) to the form element; it stays in the document
/// even when nothing fills it.
TXmlNode PridejVetu(TXmlNode Formular, const std::string& NazevVety);

/// Moves to the first row and appends one sentence per row until the end of the data set, in its order;
/// SlozVetu fills each sentence from the current row. The data set is left after its last row.
void PridejVetuZaKazdyRadek(TXmlNode Formular, const std::string& NazevVety, TClientDataSet& Radky,
                            const std::function<void(TXmlNode Veta)>& SlozVetu);

/// Up to Pocet characters (characters, not bytes) of the text from the 0-based character Od on; all the rest
/// when Pocet is negative. Fewer characters give what there is.
std::string ZnakyTextu(const std::string& Text, int Od, int Pocet = -1);

/// The tax ID without its two-letter country prefix: the text from its third character on (characters,
/// not bytes); two characters or fewer give an empty text.
std::string UpravDIC(const std::string& DIC);
/// As UpravDIC, at most MaxZnaku characters (20 in "DPSVD2", 15 in "DPZVD6").
std::string UpravDIC(const std::string& DIC, int MaxZnaku);
/// The tax ID in the field of the current row, for UpravDIC: one that is not empty must begin with its
/// two-letter country code, or the filing would drop its first two digits; refused naming the row and field.
std::string DICSKodemStatu(const TClientDataSet& DataSet, const std::string& Pole);

/// The form of a VAT filing ("dapdph_forma", "khdph_forma"): "B" for the regular one "R", else the type as
/// it is.
std::string UpravTypDPH(const std::string& Typ);

/// The lines of a text as the platform's string list splits it: CR LF, LF and CR each end a line, a final
/// line break adds no empty line, empty lines in between count.
std::vector<std::string> RadkyTextu(const std::string& Text);

#pragma once
// TZapisPrimo: the direct attribute style of the tax filings ("DPHDP3", "DPHEVD", "DPHSHV", the employee
// sentence of "DPZVD6"): an attribute holds a field's text as the data set renders it, unchanged, and the
// guard in front of it decides whether it is written. TAtributPole lists a sentence as a table of
// (attribute, field, guard), so that a whole sentence is written by one call of Atributy. Every attribute
// it writes is recorded with its sentence's data row and, where it names one, the field it came from, so
// that a schema finding names them (frame/UZaznamPuvodu.h).
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <optional>
#include <string>
#include <vector>

class TClientDataSet;
class TField;

// When a direct-style attribute is left out. "Trimmed" removes spaces and control characters at both ends;
// the value written is always the text as read.
enum class TStraz
{
    Zadna,             // always written, also empty
    TextPritomen,      // left out when the text is empty
    OrezanyText,       // left out when the trimmed text is empty
    NenulovyMesic,     // left out when the text is "00" exactly or empty
    NenulovyCtvrt,     // left out when the text is "0" exactly or empty
    OrezanyNeNula,     // left out when the trimmed text is "0" or empty
    OrezanyNeDesetNul, // left out when the trimmed text is "0000000000" or empty
};

/// Whether the guard lets the text be written.
bool StrazPropousti(TStraz Straz, const std::string& Text);

// One attribute of a sentence: its name, the field it is read from, the guard and an optional change of
// the field's text (UpravDIC) made before the guard looks at it.
struct TAtributPole
{
    std::string Atribut;
    std::string Pole;
    TStraz Straz = TStraz::Zadna;
    std::string (*Uprava)(const std::string&) = nullptr;
};

class TZapisPrimo
{
public:
    /// Writes onto the sentence; field texts are rendered with the settings (the program's by default).
    explicit TZapisPrimo(TXmlNode Veta, const TFormatSettings& AFormatSettings = FormatSettings());
    /// As above for a sentence filled from the data set's current row: the sentence is recorded with that
    /// row, also where one of its attributes is read from another data set.
    TZapisPrimo(TXmlNode Veta, const TClientDataSet& Radek,
                const TFormatSettings& AFormatSettings = FormatSettings());
    /// As above with the row in the clerk's words ("Řádek 1 souboru HlavaDPH.cds, řádek textu 2").
    TZapisPrimo(TXmlNode Veta, const std::string& PopisRadkuVety,
                const TFormatSettings& AFormatSettings = FormatSettings());

    /// The field's text as the data set renders it (a null field gives an empty text); nothing for a date
    /// field holding the day zero, which is never written, whatever the guard.
    std::optional<std::string> TextPole(const TField& Pole) const;

    /// Sets the attribute to the text when the guard lets it through: a text no field holds (a code, a
    /// number the writer counts).
    void Atr(const std::string& Atribut, const std::string& Text, TStraz Straz = TStraz::Zadna);
    /// As above for a text made from the field of that name of the sentence's row, recorded as the
    /// attribute's origin whether or not the guard lets it through.
    void Atr(const std::string& Atribut, const std::string& Text, const std::string& Pole,
             TStraz Straz = TStraz::Zadna);
    /// Sets the attribute to the field's text (changed by Uprava when given) when the guard lets it through.
    void AtrPole(const std::string& Atribut, const TField& Pole, TStraz Straz,
                 std::string (*Uprava)(const std::string&) = nullptr);
    /// As above for the field of that name in the data set's current record; a missing field raises the
    /// data set's field-not-found error.
    void AtrPole(const std::string& Atribut, const TClientDataSet& DataSet, const std::string& Pole,
                 TStraz Straz, std::string (*Uprava)(const std::string&) = nullptr);
    /// Every attribute of the table in its order, from the data set's current record.
    void Atributy(const TClientDataSet& DataSet, const std::vector<TAtributPole>& Tabulka);

    TXmlNode Veta() const { return FVeta; }

    /// Appends the sentence to the form element and writes every attribute of the table from the data
    /// set's current record: a whole sentence in one call.
    static TXmlNode PridejVetu(TXmlNode Formular, const std::string& NazevVety, const TClientDataSet& DataSet,
                               const std::vector<TAtributPole>& Tabulka,
                               const TFormatSettings& AFormatSettings = FormatSettings());

private:
    // The sentence, and the attribute's field when it has one, for the schema's findings.
    void Zaznamenej(const std::string& Atribut, const std::string& Pole, const std::string& Radek) const;
    // The field's text under the guard, without a record.
    void ZapisPole(const std::string& Atribut, const TField& Pole, TStraz Straz,
                   std::string (*Uprava)(const std::string&));

    TXmlNode FVeta;
    TFormatSettings FFormatSettings;
    std::string FPopisRadku; // empty: a sentence of no one row
};

/// "VetaD" of the VAT listings ("DPHEVD", "DPHSHV") from the header's current record, in the direct style:
/// "ctvrt" (left out for "0"), "d_poddp" ("Datum" under its guard), "dokument", "k_uladis" "DPH", "mesic"
/// (left out for "00"), "rok" and the listing's type (the form's attribute from its field), always.
void SlozVetaDVypisuDPH(TXmlNode Veta, const TClientDataSet& Hlava, const std::string& Dokument,
                        TStraz StrazDatumu, const std::string& AtributTypu, const std::string& PoleTypu,
                        const TFormatSettings& AFormatSettings = FormatSettings());

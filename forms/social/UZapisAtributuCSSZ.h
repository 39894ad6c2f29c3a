#pragma once
// TZapisAtributuCSSZ: the attributes of the documents in the ONZ scheme (the registrations "ONZ" and
// "REGZEC", the pension record sheets "RELDP"), where every value is an attribute of its element read from a
// field of the data set's current row: a field's text as stored, trimmed, as a code without its padding
// zeros, as a date "yyyy-mm-dd", and the guard that decides whether it is written. Each element it writes on
// and the field behind each attribute are recorded for the schema's findings (ZaznamenejPuvodCSSZ). No Qt.
//
//     TZapisAtributuCSSZ zapis(Name, *FDataSetPrihl);
//     zapis.Orezane("sur", "Prijmeni");
//     zapis.OrezaneNeprazdne("ona", "DrivPrij");
#include "platform/core/types/TDateTime.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

class TZapisAtributuCSSZ
{
public:
    /// Writes onto the element from the data set's current row, which it records as the element's origin; a
    /// missing field raises the data set's field-not-found error.
    TZapisAtributuCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet);

    /// The field's text as stored.
    std::string Text(const std::string& Pole) const;
    /// The field's text trimmed.
    std::string Orezany(const std::string& Pole) const;
    /// The field's date; 0 for a null field and for the day zero.
    TDate DatumCSSZ(const std::string& Pole) const;
    /// The field's date as "yyyy-mm-dd", empty for no date.
    std::string DatumText(const std::string& Pole) const;
    bool Logicka(const std::string& Pole) const;

    /// The attribute with the value, always.
    void Atr(const std::string& Atribut, const std::string& Hodnota);
    /// The attribute with a value worked out from the field, always; the field is recorded as its origin.
    void Atr(const std::string& Atribut, const std::string& Hodnota, const std::string& Pole);
    /// The field's text as stored, always.
    void AtrPole(const std::string& Atribut, const std::string& Pole);
    /// The field's text trimmed, always (empty when nothing is left).
    void Orezane(const std::string& Atribut, const std::string& Pole);
    /// The field's text trimmed, when something is left.
    void OrezaneNeprazdne(const std::string& Atribut, const std::string& Pole);
    /// The field's text trimmed and without its leading zeros: a code ("007" is "7").
    void Kod(const std::string& Atribut, const std::string& Pole);
    /// The field's date as "yyyy-mm-dd", always (empty for no date).
    void Datum(const std::string& Atribut, const std::string& Pole);
    /// The whole-number field, when it is greater than 0.
    void Kladne(const std::string& Atribut, const std::string& Pole);

    TXmlNode Uzel() const { return FUzel; }

private:
    TXmlNode FUzel;
    const TClientDataSet& FDataSet;
};

#pragma once
// TZapisPole: the writer style of the tax filings over the current record of one data set: each attribute
// from the field of that name, read in its own type, with the value writer's rule of when it is left out.
// A missing field or a value of another type raises the data set's error naming the field. No Qt.
#include "frame/UZapisDoXML.h"

#include <string>

class TClientDataSet;

class TZapisPole
{
public:
    TZapisPole(TXmlNode Veta, const TClientDataSet& DataSet, const TFormatSettings& AFormatSettings);

    /// The field's text trimmed; left out when empty.
    void Text(const std::string& Atribut, const std::string& Pole);
    /// Left out when 0.
    void CeleCislo(const std::string& Atribut, const std::string& Pole);
    /// Left out when 0.
    void Castka(const std::string& Atribut, const std::string& Pole);
    /// Written also when 0.
    void CastkaNula(const std::string& Atribut, const std::string& Pole);
    /// Left out when there is no date.
    void Datum(const std::string& Atribut, const std::string& Pole);

    /// The writer itself, for values that do not come straight from a field.
    TZapisDoXML& Zapis() { return FZapis; }
    /// Records the field an attribute written through Zapis() comes from, for the schema's findings.
    void Zaznamenej(const std::string& Atribut, const std::string& Pole) const;

private:
    TXmlNode FVeta;
    TZapisDoXML FZapis;
    const TClientDataSet& FDataSet;
};

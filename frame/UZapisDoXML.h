#pragma once
// TZapisDoXML: writes typed values onto one XML node, as attributes (ZapisAtrNode...) or as child
// elements with text (ZapisNode...); each writer fixes the value's text and when it is left out.
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlStreamWriter.h"

#include <string>

class TZapisDoXML
{
public:
    /// Keeps the node and a copy of the settings used for amounts and locale dates.
    TZapisDoXML(TXmlNode ANode, const TFormatSettings& AFormatSettings);
    /// Writes the attributes into the element the stream started last (the element writers need a node).
    TZapisDoXML(TXmlStreamWriter& AProud, const TFormatSettings& AFormatSettings);

    void ZapisAtrNodeStr(const std::string& Udaj, const std::string& Text);
    /// As ZapisAtrNodeStr with the leading zeros that pad a code removed (0120 gives 120, 10 stays 10).
    void ZapisAtrNodeStrI(const std::string& Udaj, const std::string& Text);
    void ZapisAtrNodeInteger(const std::string& Udaj, int Cislo);
    void ZapisAtrNodeCurrency(const std::string& Udaj, Currency Cislo);
    void ZapisAtrNodeCurrencyNula(const std::string& Udaj, Currency Cislo);
    void ZapisAtrNodeDate(const std::string& Udaj, TDate Datum);
    void ZapisAtrNodeDateCSSZ(const std::string& Udaj, TDate Datum);
    void ZapisAtrNodeBoolCSSZ(const std::string& Udaj, bool Hodnota);

    void ZapisNodeText(const std::string& NazevNode, const std::string& Udaj);
    void ZapisNodeTextNepovinne(const std::string& NazevNode, const std::string& Udaj);
    void ZapisNodeBoolean(const std::string& NazevNode, bool Hodnota);
    void ZapisNodeCeleCislo(const std::string& NazevNode, int CeleCislo);
    void ZapisNodeCeleCisloNepovinne(const std::string& NazevNode, int CeleCislo);
    void ZapisNodeCislo(const std::string& NazevNode, Currency Cislo);
    void ZapisNodeCisloNepovinne(const std::string& NazevNode, Currency Cislo);
    void ZapisNodeDatum(const std::string& NazevNode, TDate Datum);
    void ZapisNodeDatumNepovinne(const std::string& NazevNode, TDate Datum);
    /// Date 0 is written as the platform's day zero, 1899-12-30.
    void ZapisNodeDatumCSSZ(const std::string& NazevNode, TDate Datum);
    void ZapisNodeDatumYYMMDD(const std::string& NazevNode, TDate Datum);

private:
    std::string Castka(Currency Cislo) const;
    void PridejNode(const std::string& NazevNode, const std::string& Text);
    void NastavAtribut(const std::string& Udaj, const std::string& Hodnota);

    TXmlNode FNode;
    TXmlStreamWriter* FProud = nullptr;
    TFormatSettings FFormatSettings;
};

/*
 * Writes typed values onto one XML target, either a tree node or the element a stream writer has
 * open. Attribute writers all go through NastavAtribut, which chooses the stream when one was
 * given, while element writers add a child to FNode. Amounts take the settings' decimal separator
 * and locale dates the settings' date format, while the CSSZ dates use a fixed pattern. The
 * Nepovinne writers and most attribute writers leave the value out when it is zero, date 0 or
 * empty after trimming; the rest write it whatever it is.
 */
#include "frame/UZapisDoXML.h"

#include "frame/UFunkce.h"

TZapisDoXML::TZapisDoXML(TXmlNode ANode, const TFormatSettings& AFormatSettings)
    : FNode(ANode), FFormatSettings(AFormatSettings)
{
}

TZapisDoXML::TZapisDoXML(TXmlStreamWriter& AProud, const TFormatSettings& AFormatSettings)
    : FProud(&AProud), FFormatSettings(AFormatSettings)
{
}

void TZapisDoXML::NastavAtribut(const std::string& Udaj, const std::string& Hodnota)
{
    // Only the stream constructor sets FProud, so a non-null stream wins over FNode; the stream
    // puts the attribute on the element it started last.
    if (FProud)
        FProud->Attribute(Udaj, Hodnota);
    else
        FNode.SetAttribute(Udaj, Hodnota);
}

std::string TZapisDoXML::Castka(Currency Cislo) const
{
    // Only the decimal separator comes from the settings; the rest of the text is Currency's own
    // formatting.
    return Cislo.ToString(FFormatSettings.DecimalSeparator);
}

void TZapisDoXML::PridejNode(const std::string& NazevNode, const std::string& Text)
{
    FNode.AddChild(NazevNode).SetText(Text);
}

void TZapisDoXML::ZapisAtrNodeStr(const std::string& Udaj, const std::string& Text)
{
    // Trimming first means a value of spaces alone counts as empty and no attribute is written.
    const std::string hodnota = TFunkce::Trim(Text);
    if (!hodnota.empty())
        NastavAtribut(Udaj, hodnota);
}

void TZapisDoXML::ZapisAtrNodeStrI(const std::string& Udaj, const std::string& Text)
{
    // Only the leading zeros pad a code; trailing ones belong to it (10 must not become 1).
    ZapisAtrNodeStr(Udaj, TFunkce::TextDleCSSZ(Text));
}

void TZapisDoXML::ZapisAtrNodeInteger(const std::string& Udaj, int Cislo)
{
    // Zero counts as absent, so an integer attribute can never be written as 0 through this
    // writer.
    if (Cislo != 0)
        NastavAtribut(Udaj, std::to_string(Cislo));
}

void TZapisDoXML::ZapisAtrNodeCurrency(const std::string& Udaj, Currency Cislo)
{
    if (!Cislo.IsZero())
        NastavAtribut(Udaj, Castka(Cislo));
}

void TZapisDoXML::ZapisAtrNodeCurrencyNula(const std::string& Udaj, Currency Cislo)
{
    // Unlike ZapisAtrNodeCurrency, a zero amount is written as well.
    NastavAtribut(Udaj, Castka(Cislo));
}

void TZapisDoXML::ZapisAtrNodeDate(const std::string& Udaj, TDate Datum)
{
    if (Datum != 0)
        NastavAtribut(Udaj, DateToStr(Datum, FFormatSettings));
}

void TZapisDoXML::ZapisAtrNodeDateCSSZ(const std::string& Udaj, TDate Datum)
{
    // The fixed yyyy-mm-dd pattern replaces the locale's short date form, so the output does not
    // depend on the settings' date order.
    if (Datum != 0)
        NastavAtribut(Udaj, FormatDateTime("yyyy-mm-dd", Datum, FFormatSettings));
}

void TZapisDoXML::ZapisAtrNodeBoolCSSZ(const std::string& Udaj, bool Hodnota)
{
    NastavAtribut(Udaj, TFunkce::LogickaDleCSSZ(Hodnota));
}

void TZapisDoXML::ZapisNodeText(const std::string& NazevNode, const std::string& Udaj)
{
    // The element is always added, even when the text is empty after trimming;
    // ZapisNodeTextNepovinne leaves it out instead.
    PridejNode(NazevNode, TFunkce::Trim(Udaj));
}

void TZapisDoXML::ZapisNodeTextNepovinne(const std::string& NazevNode, const std::string& Udaj)
{
    const std::string hodnota = TFunkce::Trim(Udaj);
    if (!hodnota.empty())
        PridejNode(NazevNode, hodnota);
}

void TZapisDoXML::ZapisNodeBoolean(const std::string& NazevNode, bool Hodnota)
{
    // Lowercase true and false are the forms an XML Schema boolean accepts.
    PridejNode(NazevNode, Hodnota ? "true" : "false");
}

void TZapisDoXML::ZapisNodeCeleCislo(const std::string& NazevNode, int CeleCislo)
{
    PridejNode(NazevNode, std::to_string(CeleCislo));
}

void TZapisDoXML::ZapisNodeCeleCisloNepovinne(const std::string& NazevNode, int CeleCislo)
{
    // Zero leaves the element out entirely, so no zero-valued element appears.
    if (CeleCislo != 0)
        PridejNode(NazevNode, std::to_string(CeleCislo));
}

void TZapisDoXML::ZapisNodeCislo(const std::string& NazevNode, Currency Cislo)
{
    PridejNode(NazevNode, Castka(Cislo));
}

void TZapisDoXML::ZapisNodeCisloNepovinne(const std::string& NazevNode, Currency Cislo)
{
    if (!Cislo.IsZero())
        PridejNode(NazevNode, Castka(Cislo));
}

void TZapisDoXML::ZapisNodeDatum(const std::string& NazevNode, TDate Datum)
{
    PridejNode(NazevNode, DateToStr(Datum, FFormatSettings));
}

void TZapisDoXML::ZapisNodeDatumNepovinne(const std::string& NazevNode, TDate Datum)
{
    if (Datum != 0)
        PridejNode(NazevNode, DateToStr(Datum, FFormatSettings));
}

void TZapisDoXML::ZapisNodeDatumCSSZ(const std::string& NazevNode, TDate Datum)
{
    PridejNode(NazevNode, FormatDateTime("yyyy-mm-dd", Datum, FFormatSettings));
}

void TZapisDoXML::ZapisNodeDatumYYMMDD(const std::string& NazevNode, TDate Datum)
{
    // Only two digits of the year are written, so the century is lost.
    PridejNode(NazevNode, FormatDateTime("yy-mm-dd", Datum, FFormatSettings));
}

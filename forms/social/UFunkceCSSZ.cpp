/*
 * Helpers that the social-security generators call while building a document: a copy of the format
 * settings with "." decimals, dates that are dropped or refused when they are the day zero, a
 * whole number read strictly from a field's text, and the optional producer element. Each field
 * helper looks up its field by name in the data set's current row, so the cursor decides which row
 * is read.
 */
#include "forms/social/UFunkceCSSZ.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

TFormatSettings FormatSettingsCSSZ(const TFormatSettings& Zaklad)
{
    // Works on a copy, so the caller's settings keep their own separator.
    TFormatSettings nastaveni = Zaklad;
    nastaveni.DecimalSeparator = '.';
    return nastaveni;
}

void ZapisDatumCSSZ(TZapisDoXML& Zapis, const std::string& NazevNode, TDate Datum)
{
    if (!JeDenNula(Datum))
        Zapis.ZapisNodeDatumCSSZ(NazevNode, Datum);
}

TDate PovinneDatumCSSZ(const TClientDataSet& DataSet, const std::string& Pole, int Radek)
{
    const TField& pole = *DataSet.FieldByName(Pole);
    OverDatum(pole, Radek);
    if (pole.IsNull() || JeDenNula(pole.AsDateTime()))
        throw Exception("Řádek " + std::to_string(Radek) + ": pole \"" + Pole + "\" neobsahuje datum");
    return pole.AsDateTime();
}

TDate DatumCSSZ(const TClientDataSet& DataSet, const std::string& Pole)
{
    return DatumPole(*DataSet.FieldByName(Pole));
}

int CeleCisloPoleCSSZ(const TClientDataSet& DataSet, const std::string& Pole, int Radek)
{
    const std::string text = TextPole(DataSet, Pole);
    int cislo = 0;
    // The text is trimmed before parsing, so " 12 " reads as 12, but the message quotes the
    // untrimmed text, so padding stays visible to the user.
    if (!TryStrToInt(TFunkce::Trim(text), cislo))
        throw Exception("Neplatné celé číslo v poli " + Pole + " na řádku " + std::to_string(Radek) + ": \"" +
                        text + "\"");
    return cislo;
}

std::string DatumNepovinneCSSZ(const TClientDataSet& DataSet, const std::string& Pole)
{
    const TField& pole = *DataSet.FieldByName(Pole);
    OverDatum(pole);
    if (pole.IsNull() || JeDenNula(pole.AsDateTime()))
        return "";
    return TFunkce::DatumToFormatCSSZ(pole.AsDateTime());
}

TXmlNode PridejVendor(TXmlNode Rodic, const std::string& NazevElementu, const std::string& NazevProduktu,
                      const std::string& VerzeProduktu)
{
    TXmlNode vendor = Rodic.AddChild(NazevElementu);
    // Blank or all-space names leave the attribute out rather than writing an empty one; the
    // element itself is added either way.
    if (!TFunkce::Trim(NazevProduktu).empty())
        vendor.SetAttribute("productName", NazevProduktu);
    if (!TFunkce::Trim(VerzeProduktu).empty())
        vendor.SetAttribute("productVersion", VerzeProduktu);
    return vendor;
}

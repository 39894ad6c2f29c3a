#include "forms/social/UFunkceCSSZ.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"

TFormatSettings FormatSettingsCSSZ(const TFormatSettings& Zaklad)
{
    TFormatSettings nastaveni = Zaklad;
    nastaveni.DecimalSeparator = '.';
    return nastaveni;
}

void ZapisDatumCSSZ(TZapisDoXML& Zapis, const std::string& NazevNode, TDate Datum)
{
    if (!JeDenNula(Datum))
        Zapis.ZapisNodeDatumCSSZ(NazevNode, Datum);
}

TXmlNode PridejVendor(TXmlNode Rodic, const std::string& NazevElementu, const std::string& NazevProduktu,
                      const std::string& VerzeProduktu)
{
    TXmlNode vendor = Rodic.AddChild(NazevElementu);
    if (!TFunkce::Trim(NazevProduktu).empty())
        vendor.SetAttribute("productName", NazevProduktu);
    if (!TFunkce::Trim(VerzeProduktu).empty())
        vendor.SetAttribute("productVersion", VerzeProduktu);
    return vendor;
}

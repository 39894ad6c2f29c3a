/*
 * Builds the shared frame of a per-row document. ZalozDokument starts a fresh document and root,
 * and PridejFormularZaKazdyRadek walks the data set, letting the derived generator fill one
 * numbered element per row. Uloz writes only what Generuj left in FXMLDoc, so Generuj must run
 * before it.
 */
#include "forms/social/UGenerujFormulareCSSZ.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UProdukt.h"
#include "platform/core/dataset/TClientDataSet.h"

TGenerujFormulareCSSZ::TGenerujFormulareCSSZ(const TFormatSettings& AFormatSettings)
    : FXMLDoc("1.0", "utf-8"), FFormatSettings(FormatSettingsCSSZ(AFormatSettings))
{
}

bool TGenerujFormulareCSSZ::Uloz(const std::string& Soubor) const
{
    FXMLDoc.SaveToFile(Soubor);
    return true;
}

TXmlNode
TGenerujFormulareCSSZ::ZalozDokument(const std::string& Koren, const std::string& Cesta,
                                     std::initializer_list<std::pair<const char*, std::string>> Atributy,
                                     const std::string& VerzeProduktu)
{
    // Replacing the document lets Generuj run again on the same generator without the previous
    // root and forms staying in it.
    FXMLDoc = TXmlDocument("1.0", "utf-8");
    TXmlNode koren = FXMLDoc.CreateDocumentElement(Koren, NamespaceCSSZ(Cesta));
    for (const auto& [nazev, hodnota] : Atributy)
        koren.SetAttribute(nazev, hodnota);
    if (!VerzeProduktu.empty())
        PridejVendor(koren, "VENDOR", NazevProduktu, VerzeProduktu);
    return koren;
}

void TGenerujFormulareCSSZ::PridejFormularZaKazdyRadek(
    TXmlNode Koren, const std::string& NazevPrvku, TClientDataSet& Radky,
    const std::function<void(TXmlNode Formular, int Radek)>& SlozFormular)
{
    // poradi is incremented before it is written, so the first row gets "1", and the same number
    // is passed to SlozFormular as the row number.
    int poradi = 0;
    for (Radky.First(); !Radky.Eof(); Radky.Next()) {
        TXmlNode formular = Koren.AddChild(NazevPrvku);
        formular.SetAttribute("poradoveCislo", std::to_string(++poradi));
        // The form is its row: a finding anywhere in it names the row.
        ZaznamenejPuvodCSSZ(formular, Radky);
        SlozFormular(formular, poradi);
    }
}

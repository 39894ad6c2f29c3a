#include "forms/tax/PrilDPH/UGenerujPrilDPH.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaP.h"
#include "forms/tax/UZapisPrimo.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

TGenerujPrilDPH::TGenerujPrilDPH(const TFormatSettings& AFormatSettings) : TGenerujPisemnost(AFormatSettings)
{
}

void TGenerujPrilDPH::Generuj()
{
    // The taxpayer and the header are the first row of their files: an empty one is named as such, not
    // filed as a listing of no one.
    PotrebneRadky(PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), "UdFirmy");
    PotrebneRadky(PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH"), "HlavaDPH");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPHEVD");
    SlozVetaDVypisuDPH(PridejVetu(formular, "VetaD"), PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH"), "EVD",
                       TStraz::Zadna, "typ_vypisu", "TypSHL", FFormatSettings);
    SlozVetaPSpolecna(PridejVetu(formular, "VetaP"), PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"),
                      FFormatSettings);
    PridejVetuZaKazdyRadek(formular, "VetaE", PotrebnaDataSet(FDataSetPrilDPH, "RadkyPr"),
                           [this](TXmlNode veta) { SlozVetaE(veta); });
}

void TGenerujPrilDPH::SlozVetaE(TXmlNode Veta)
{
    const TClientDataSet& radek = *FDataSetPrilDPH;
    TZapisPrimo zapis(Veta, radek, FFormatSettings);
    // A row without a date leaves the date out rather than write the day zero.
    const TDateTime datum = DatumPole(*radek.FieldByName("Datum"));
    if (!JeDenNula(datum))
        zapis.Atr("d_uskut_pl", DateToStr(datum, FFormatSettings), "Datum");
    zapis.Atr("dic_dod", UpravDIC(DICSKodemStatu(radek, "DIC")), "DIC");
    zapis.Atr("kod_pred_pl", TextPole(radek, "Kod"), "Kod");
    const int mnozstvi = radek.FieldByName("Mnozstvi")->AsInteger();
    if (mnozstvi > 0)
        zapis.Atr("roz_pl", std::to_string(mnozstvi), "Mnozstvi");
    zapis.AtrPole("roz_pl_j", radek, "MJ", TStraz::OrezanyText);
    zapis.Atr("zakl_dane", std::to_string(radek.FieldByName("ZakladDPH")->AsInteger()), "ZakladDPH");
}

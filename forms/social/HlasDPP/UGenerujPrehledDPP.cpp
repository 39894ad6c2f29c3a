#include "forms/social/HlasDPP/UGenerujPrehledDPP.h"

#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

void TGenerujPrehledDPP::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSetHlaseni, "HlasDPP");
    TXmlNode koren = ZalozDokument("podaniVpdpp", "/VPDPP/2024", {{"partialAccept", "A"}}, "2025.01");
    PridejFormularZaKazdyRadek(koren, "formularVpdpp", data, [this](TXmlNode formular, int radek) {
        SlozNodeHlavicka(formular.AddChild("hlavicka"));
        SlozNodeZamestnavatel(formular.AddChild("zamestnavatel"));
        SlozNodeZamestnanec(formular.AddChild("zamestnanec"), radek);
        SlozNodeVykazPrijmu(formular.AddChild("vykazPrijmu"), radek);
    });
}

void TGenerujPrehledDPP::SlozNodeHlavicka(TXmlNode Hlavicka) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Hlavicka, FFormatSettings);
    zapis.ZapisNodeText("obdobiMesic", TextPole(data, "Mesic"));
    zapis.ZapisNodeText("obdobiRok", TextPole(data, "Rok"));
    zapis.ZapisNodeText("kodOssz", TextPole(data, "KodOSSZ"));
}

void TGenerujPrehledDPP::SlozNodeZamestnavatel(TXmlNode Zamestnavatel) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Zamestnavatel, FFormatSettings);
    zapis.ZapisNodeText("nazev", TextPole(data, "Firma"));
    zapis.ZapisNodeText("ico", TextPole(data, "ICO"));
    zapis.ZapisNodeText("vs", TextPole(data, "VarSym"));
}

void TGenerujPrehledDPP::SlozNodeZamestnanec(TXmlNode Zamestnanec, int Radek) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Zamestnanec, FFormatSettings);
    zapis.ZapisNodeText("prijmeni", TextPole(data, "Prijmeni"));
    zapis.ZapisNodeText("jmeno", TextPole(data, "Jmeno"));
    zapis.ZapisNodeText("rodneCislo", TextPole(data, "RodneCislo"));
    zapis.ZapisNodeDatumCSSZ("datumNarozeni", PovinneDatumCSSZ(data, "DatumNarozeni", Radek));
    zapis.ZapisNodeTextNepovinne("mistoNarozeni", TextPole(data, "MistoNarozeni"));
    zapis.ZapisNodeText("pohlavi", TextPole(data, "Pohlavi"));
    zapis.ZapisNodeTextNepovinne("rodnePrijmeni", TextPole(data, "RodnePrijmeni"));
    zapis.ZapisNodeText("kodZdravotniPojistovny", TextPole(data, "ZdrPoj"));
    zapis.ZapisNodeText("statniObcanstvi", TextPole(data, "Obcanstvi"));
}

void TGenerujPrehledDPP::SlozNodeVykazPrijmu(TXmlNode Vykaz, int Radek) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    const std::string akce = TextPole(data, "Akce");
    TZapisDoXML zapis(Vykaz, FFormatSettings);
    zapis.ZapisNodeText("akce", akce);
    zapis.ZapisNodeDatumCSSZ("zamestnaniOd", PovinneDatumCSSZ(data, "Nastup", Radek));
    zapis.ZapisNodeTextNepovinne("zamestnaniDo", DatumNepovinneCSSZ(data, "Vystup"));
    zapis.ZapisNodeText("kodDpp", TextPole(data, "KodDPP"));
    zapis.ZapisNodeCislo("prijmyZuctovane", data.FieldByName("Prijmy")->AsCurrency());
    // A cancelled report has no income to qualify.
    if (akce != "5")
        zapis.ZapisNodeText("prijemPoSkonceni",
                            TFunkce::LogickaDleCSSZCislo(data.FieldByName("PrijemPoKonci")->AsBoolean()));
}

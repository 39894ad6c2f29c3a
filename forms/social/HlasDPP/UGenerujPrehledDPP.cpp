/*
 * Builds the agreements report filing. Generuj checks the "HlasDPP" data set, opens the root with
 * partial acceptance and a version attribute, and adds one form per row through four builders,
 * called in element order: header, employer, employee, income statement. Each builder wraps its
 * node in a TZapisPoliCSSZ writer over the same data set. NodeText calls take the field name
 * themselves, while elements written from a computed value are first tied to their field with
 * Puvod. The row number passed down only feeds the messages of the required-date checks.
 */
#include "forms/social/HlasDPP/UGenerujPrehledDPP.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <utility>

void TGenerujPrehledDPP::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSetHlaseni, "HlasDPP");
    TXmlNode koren = ZalozDokument("podaniVpdpp", "/VPDPP/2024", {{"partialAccept", "A"}}, "2025.01");
    // The builders read the data set's current record, not row Radek, so they rely on
    // PridejFormularZaKazdyRadek placing the cursor on each row before calling back. A throw from
    // any of them leaves Generuj with it.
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
    TZapisPoliCSSZ zapis(Hlavicka, data, FFormatSettings);
    zapis.NodeText("obdobiMesic", "Mesic");
    zapis.NodeText("obdobiRok", "Rok");
    zapis.NodeText("kodOssz", "KodOSSZ");
}

void TGenerujPrehledDPP::SlozNodeZamestnavatel(TXmlNode Zamestnavatel) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Zamestnavatel, data, FFormatSettings);
    zapis.NodeText("nazev", "Firma");
    zapis.NodeText("ico", "ICO");
    zapis.NodeText("vs", "VarSym");
}

void TGenerujPrehledDPP::SlozNodeZamestnanec(TXmlNode Zamestnanec, int Radek) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Zamestnanec, data, FFormatSettings);
    zapis.NodeText("prijmeni", "Prijmeni");
    zapis.NodeText("jmeno", "Jmeno");
    zapis.NodeText("rodneCislo", "RodneCislo");
    zapis.Puvod("datumNarozeni", "DatumNarozeni");
    zapis.ZapisNodeDatumCSSZ("datumNarozeni", PovinneDatumCSSZ(data, "DatumNarozeni", Radek));
    zapis.NodeTextNepovinny("mistoNarozeni", "MistoNarozeni");
    zapis.NodeText("pohlavi", "Pohlavi");
    zapis.NodeTextNepovinny("rodnePrijmeni", "RodnePrijmeni");
    zapis.NodeText("kodZdravotniPojistovny", "ZdrPoj");
    zapis.NodeText("statniObcanstvi", "Obcanstvi");
}

void TGenerujPrehledDPP::SlozNodeVykazPrijmu(TXmlNode Vykaz, int Radek) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    // Read once, then written as the action code as it stands and compared with "5" to decide
    // whether "prijemPoSkonceni" is written; its Puvod is registered either way.
    const std::string akce = TextPole(data, "Akce");
    TZapisPoliCSSZ zapis(Vykaz, data, FFormatSettings);
    for (const auto& [prvek, pole] : {std::pair{"akce", "Akce"},
                                      {"zamestnaniOd", "Nastup"},
                                      {"zamestnaniDo", "Vystup"},
                                      {"prijmyZuctovane", "Prijmy"},
                                      {"prijemPoSkonceni", "PrijemPoKonci"}})
        zapis.Puvod(prvek, pole);
    zapis.ZapisNodeText("akce", akce);
    zapis.ZapisNodeDatumCSSZ("zamestnaniOd", PovinneDatumCSSZ(data, "Nastup", Radek));
    // An empty end date goes to the optional writer, while the start date above must be present.
    zapis.ZapisNodeTextNepovinne("zamestnaniDo", DatumNepovinneCSSZ(data, "Vystup"));
    zapis.NodeText("kodDpp", "KodDPP");
    zapis.ZapisNodeCislo("prijmyZuctovane", data.FieldByName("Prijmy")->AsCurrency());
    // A cancelled report has no income to qualify.
    if (akce != "5")
        zapis.ZapisNodeText("prijemPoSkonceni",
                            TFunkce::LogickaDleCSSZCislo(data.FieldByName("PrijemPoKonci")->AsBoolean()));
}

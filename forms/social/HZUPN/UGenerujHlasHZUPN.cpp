#include "forms/social/HZUPN/UGenerujHlasHZUPN.h"

#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"
#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

void TGenerujHZUPN::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSetHlaseni, "HlasHZUPN");
    TXmlNode koren = ZalozDokument("PodaniHZUPN", "/nem/HZUPN20",
                                   {{"version", "2020.0"}, {"partialAccept", "A"}}, "2020.01");
    PridejFormularZaKazdyRadek(koren, "FormularHZUPN", data, [this](TXmlNode formular, int) {
        SlozNodeDokument(formular.AddChild("dokument"));
        SlozNodePojistenec(formular.AddChild("pojistenec"));
        SlozNodeZamestnani(formular.AddChild("zamestnani"));
        SlozNodePotvrzeni(formular.AddChild("potvrzeniZamestnavatele"));
        SlozNodePraceVeDnech(formular.AddChild("praceVeDnech"));
    });
}

void TGenerujHZUPN::SlozNodeDokument(TXmlNode Dokument) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Dokument, FFormatSettings);
    zapis.ZapisNodeText("hlasZamest", "A");
    zapis.ZapisNodeText("hlasOsoby", "N");
    zapis.ZapisNodeTextNepovinne("cisloPotvrzeni", TextPole(data, "CisloDPN"));
    zapis.ZapisNodeText("kodOSSZ", TFunkce::TextDleCSSZ(TextPole(data, "KodOSSZ")));
    zapis.ZapisNodeTextNepovinne("nazevOSSZ", TextPole(data, "OSSZ"));
    zapis.ZapisNodeText("datumVystaveni", DatumNepovinneCSSZ(data, "Datum"));
    zapis.ZapisNodeText("opravnePodani", TFunkce::LogickaDleCSSZ(data.FieldByName("Opravne")->AsBoolean()));
}

void TGenerujHZUPN::SlozNodePojistenec(TXmlNode Pojistenec) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Pojistenec, FFormatSettings);
    zapis.ZapisNodeText("jmeno", TextPole(data, "Jmeno"));
    zapis.ZapisNodeText("prijmeni", TextPole(data, "Prijmeni"));
    zapis.ZapisNodeText("titul", TextPole(data, "Tituly"));
    zapis.ZapisNodeText("rodCislo", TextPole(data, "RodneCislo"));
    zapis.ZapisNodeText("datumNar", DatumNepovinneCSSZ(data, "DatumNarozeni"));
}

void TGenerujHZUPN::SlozNodeZamestnani(TXmlNode Zamestnani) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Zamestnani, FFormatSettings);
    zapis.ZapisNodeText("variabilniSymbol", TFunkce::TextDleCSSZ(TextPole(data, "VarSym")));
    zapis.ZapisNodeText("ICZamestnavatel", TextPole(data, "ICO"));
    // A name is not a code: a leading zero stays.
    zapis.ZapisNodeText("nazevZamestnavatel", TextPole(data, "Firma"));
}

void TGenerujHZUPN::SlozNodePotvrzeni(TXmlNode Potvrzeni) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisDoXML zapis(Potvrzeni, FFormatSettings);
    zapis.ZapisNodeText("navratDoPrace",
                        TFunkce::LogickaDleCSSZ(data.FieldByName("IsNavratDoPrace")->AsBoolean()));
    zapis.ZapisNodeTextNepovinne("duvodNavratDoPrace", TextPole(data, "DuvodNavratu"));
    zapis.ZapisNodeTextNepovinne("datumNavratDoPrace", DatumNepovinneCSSZ(data, "DatumNavratu"));
    zapis.ZapisNodeCisloNepovinne("pocetOdpracHodinPoslDenPD", data.FieldByName("OdpracHodin")->AsCurrency());
    zapis.ZapisNodeCisloNepovinne("pracovniDobaPoslDenPD", data.FieldByName("DelkaSmeny")->AsCurrency());
}

void TGenerujHZUPN::SlozNodePraceVeDnech(TXmlNode PraceVeDnech) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    // An interval without a start is skipped and the later ones written, as the printed form shows them.
    for (int interval = 1; interval <= PocetIntervaluHZUPN; ++interval) {
        const std::string od = DatumNepovinneCSSZ(data, "PracovalOd" + std::to_string(interval));
        if (od.empty())
            continue;
        TZapisDoXML zapis(PraceVeDnech.AddChild("interval"), FFormatSettings);
        zapis.ZapisNodeText("pracovalOd", od);
        zapis.ZapisNodeText("pracovalDo", DatumNepovinneCSSZ(data, "PracovalDo" + std::to_string(interval)));
    }
}

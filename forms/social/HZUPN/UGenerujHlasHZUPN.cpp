/*
 * Builds the ČSSZ end-of-incapacity submission from the report data set. Generuj creates the root
 * with its version attributes, then adds one form per row, and the five section builders fill it
 * in a fixed order from the data set's current row. Each builder writes through its own
 * TZapisPoliCSSZ. Before an element's value is written, Puvod is given the element name and its
 * source field. Only the worked-interval section can refuse a row, and it names that row.
 */
#include "forms/social/HZUPN/UGenerujHlasHZUPN.h"

#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"
#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <utility>

void TGenerujHZUPN::Generuj()
{
    // The data set is obtained through PotrebnaDataSet under the name "HlasHZUPN" and not through
    // the raw pointer.
    TClientDataSet& data = PotrebnaDataSet(FDataSetHlaseni, "HlasHZUPN");
    TXmlNode koren = ZalozDokument("PodaniHZUPN", "/nem/HZUPN20",
                                   {{"version", "2020.0"}, {"partialAccept", "A"}}, "2020.01");
    // The lambda receives each form node and its row number; the number is passed on only to the
    // interval section, for its error message.
    PridejFormularZaKazdyRadek(koren, "FormularHZUPN", data, [this](TXmlNode formular, int radek) {
        SlozNodeDokument(formular.AddChild("dokument"));
        SlozNodePojistenec(formular.AddChild("pojistenec"));
        SlozNodeZamestnani(formular.AddChild("zamestnani"));
        SlozNodePotvrzeni(formular.AddChild("potvrzeniZamestnavatele"));
        SlozNodePraceVeDnech(formular.AddChild("praceVeDnech"), radek);
    });
}

void TGenerujHZUPN::SlozNodeDokument(TXmlNode Dokument) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Dokument, data, FFormatSettings);
    // The two flags are constant: the report is always filed by the employer ("A") and not by the
    // person ("N").
    zapis.ZapisNodeText("hlasZamest", "A");
    zapis.ZapisNodeText("hlasOsoby", "N");
    zapis.NodeTextNepovinny("cisloPotvrzeni", "CisloDPN");
    zapis.NodeKod("kodOSSZ", "KodOSSZ");
    zapis.NodeTextNepovinny("nazevOSSZ", "OSSZ");
    zapis.Puvod("datumVystaveni", "Datum");
    zapis.Puvod("opravnePodani", "Opravne");
    // DatumNepovinneCSSZ gives an empty string when the field holds no date, and the element is
    // then written empty.
    zapis.ZapisNodeText("datumVystaveni", DatumNepovinneCSSZ(data, "Datum"));
    zapis.ZapisNodeText("opravnePodani", TFunkce::LogickaDleCSSZ(data.FieldByName("Opravne")->AsBoolean()));
}

void TGenerujHZUPN::SlozNodePojistenec(TXmlNode Pojistenec) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Pojistenec, data, FFormatSettings);
    zapis.NodeText("jmeno", "Jmeno");
    zapis.NodeText("prijmeni", "Prijmeni");
    zapis.NodeText("titul", "Tituly");
    zapis.NodeText("rodCislo", "RodneCislo");
    zapis.Puvod("datumNar", "DatumNarozeni");
    zapis.ZapisNodeText("datumNar", DatumNepovinneCSSZ(data, "DatumNarozeni"));
}

void TGenerujHZUPN::SlozNodeZamestnani(TXmlNode Zamestnani) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Zamestnani, data, FFormatSettings);
    // The variable symbol goes through NodeKod, whereas the employer's identifier and name go
    // through NodeText.
    zapis.NodeKod("variabilniSymbol", "VarSym");
    zapis.NodeText("ICZamestnavatel", "ICO");
    // A name is not a code: a leading zero stays.
    zapis.NodeText("nazevZamestnavatel", "Firma");
}

void TGenerujHZUPN::SlozNodePotvrzeni(TXmlNode Potvrzeni) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    TZapisPoliCSSZ zapis(Potvrzeni, data, FFormatSettings);
    // All four source fields are registered first; the values are written in the lines after the
    // loop.
    for (const auto& [prvek, pole] : {std::pair{"navratDoPrace", "IsNavratDoPrace"},
                                      {"datumNavratDoPrace", "DatumNavratu"},
                                      {"pocetOdpracHodinPoslDenPD", "OdpracHodin"},
                                      {"pracovniDobaPoslDenPD", "DelkaSmeny"}})
        zapis.Puvod(prvek, pole);
    zapis.ZapisNodeText("navratDoPrace",
                        TFunkce::LogickaDleCSSZ(data.FieldByName("IsNavratDoPrace")->AsBoolean()));
    zapis.NodeTextNepovinny("duvodNavratDoPrace", "DuvodNavratu");
    // The Nepovinne writers take an optional value, so an empty return date or an empty hours
    // amount is passed in as it is.
    zapis.ZapisNodeTextNepovinne("datumNavratDoPrace", DatumNepovinneCSSZ(data, "DatumNavratu"));
    // Hours and shift length are read as Currency, which keeps their decimal part.
    zapis.ZapisNodeCisloNepovinne("pocetOdpracHodinPoslDenPD", data.FieldByName("OdpracHodin")->AsCurrency());
    zapis.ZapisNodeCisloNepovinne("pracovniDobaPoslDenPD", data.FieldByName("DelkaSmeny")->AsCurrency());
}

void TGenerujHZUPN::SlozNodePraceVeDnech(TXmlNode PraceVeDnech, int Radek) const
{
    const TClientDataSet& data = *FDataSetHlaseni;
    // An interval without a start is skipped and the later ones written, as the printed form shows them; one
    // with an end but no start is refused, as skipping it would drop the end the clerk gave.
    for (int interval = 1; interval <= PocetIntervaluHZUPN; ++interval) {
        // Fields are numbered from 1 to PocetIntervaluHZUPN, for example PracovalOd1 with
        // PracovalDo1.
        const std::string poleOd = "PracovalOd" + std::to_string(interval);
        const std::string poleDo = "PracovalDo" + std::to_string(interval);
        const std::string od = DatumNepovinneCSSZ(data, poleOd);
        if (od.empty() && !DatumNepovinneCSSZ(data, poleDo).empty())
            throw Exception("Řádek " + std::to_string(Radek) + ": pole \"" + poleOd +
                            "\" neobsahuje datum začátku, ač pole \"" + poleDo + "\" konec obsahuje");
        if (od.empty())
            continue;
        // An "interval" element is added only for a start that is present; an interval with a
        // start but no end still gets an empty pracovalDo.
        TZapisPoliCSSZ zapis(PraceVeDnech.AddChild("interval"), data, FFormatSettings);
        zapis.Puvod("pracovalOd", poleOd);
        zapis.Puvod("pracovalDo", poleDo);
        zapis.ZapisNodeText("pracovalOd", od);
        zapis.ZapisNodeText("pracovalDo", DatumNepovinneCSSZ(data, poleDo));
    }
}

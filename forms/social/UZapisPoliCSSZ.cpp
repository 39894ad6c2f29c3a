/*
 * Writes element text and attributes from a data set's current row through TZapisDoXML, recording
 * for each value the element and field it came from. Each field-backed writer calls Puvod before
 * writing, so the origin is recorded even when an optional value is then left out. The recording
 * itself happens only while a save collects it.
 */
#include "forms/social/UZapisPoliCSSZ.h"

#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"

void ZaznamenejPuvodCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet,
                         const std::vector<std::pair<std::string, std::string>>& Pole)
{
    // Only under a save that collects the record: building the description of the row costs otherwise.
    if (AktivniZaznamPuvodu())
        ZaznamenejPuvod(Uzel.NodeName(), PopisRadku(DataSet), Pole, Uzel.Raw());
}

TZapisPoliCSSZ::TZapisPoliCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet, const TFormatSettings& Nastaveni)
    : TZapisDoXML(Uzel, Nastaveni), FUzel(Uzel), FDataSet(DataSet)
{
    ZaznamenejPuvodCSSZ(FUzel, FDataSet);
}

void TZapisPoliCSSZ::Puvod(const std::string& Udaj, const std::string& Pole)
{
    ZaznamenejPuvodCSSZ(FUzel, FDataSet, {{Udaj, Pole}});
}

void TZapisPoliCSSZ::AtrText(const std::string& Udaj, const std::string& Pole)
{
    Puvod(Udaj, Pole);
    ZapisAtrNodeStr(Udaj, TextPole(FDataSet, Pole));
}

void TZapisPoliCSSZ::AtrKod(const std::string& Udaj, const std::string& Pole)
{
    Puvod(Udaj, Pole);
    ZapisAtrNodeStrI(Udaj, TextPole(FDataSet, Pole));
}

void TZapisPoliCSSZ::AtrDatum(const std::string& Udaj, const std::string& Pole)
{
    Puvod(Udaj, Pole);
    ZapisAtrNodeDateCSSZ(Udaj, DatumCSSZ(FDataSet, Pole));
}

void TZapisPoliCSSZ::AtrLogicka(const std::string& Udaj, const std::string& Pole)
{
    Puvod(Udaj, Pole);
    ZapisAtrNodeBoolCSSZ(Udaj, FDataSet.FieldByName(Pole)->AsBoolean());
}

void TZapisPoliCSSZ::NodeText(const std::string& NazevNode, const std::string& Pole)
{
    Puvod(NazevNode, Pole);
    ZapisNodeText(NazevNode, TextPole(FDataSet, Pole));
}

void TZapisPoliCSSZ::NodeTextNepovinny(const std::string& NazevNode, const std::string& Pole)
{
    Puvod(NazevNode, Pole);
    ZapisNodeTextNepovinne(NazevNode, TextPole(FDataSet, Pole));
}

void TZapisPoliCSSZ::NodeKod(const std::string& NazevNode, const std::string& Pole)
{
    Puvod(NazevNode, Pole);
    // TextDleCSSZ turns the field's text into a code before it is written, the same conversion
    // TZapisAtributuCSSZ::Kod uses, where "007" becomes "7".
    ZapisNodeText(NazevNode, TFunkce::TextDleCSSZ(TextPole(FDataSet, Pole)));
}

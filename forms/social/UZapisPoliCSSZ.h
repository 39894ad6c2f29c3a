#pragma once
// TZapisPoliCSSZ: writes values of the data set's current row onto one element of a social-security document,
// as attributes or child elements, and records what filled the element: the row, and the field behind each
// attribute or child element, so that a finding of the authority's schema names them (frame/UZaznamPuvodu.h).
// The writers that take a field name record it themselves; a value the generator works out is written
// through TZapisDoXML's own writers and its field named by Puvod. No Qt.
//
//     TZapisPoliCSSZ zapis(Zamestnanec, *FDataSetHlaseni, FFormatSettings);
//     zapis.NodeText("prijmeni", "Prijmeni");
//     zapis.ZapisNodeDatumCSSZ("datumNarozeni", PovinneDatumCSSZ(data, "DatumNarozeni", Radek));
//     zapis.Puvod("datumNarozeni", "DatumNarozeni");
#include "frame/UZapisDoXML.h"

#include <string>
#include <utility>
#include <vector>

class TClientDataSet;

class TZapisPoliCSSZ : public TZapisDoXML
{
public:
    /// Records the element as filled from the data set's current row.
    TZapisPoliCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet, const TFormatSettings& Nastaveni);

    /// Records that the attribute or child element of that name comes from the field.
    void Puvod(const std::string& Udaj, const std::string& Pole);

    /// ZapisAtrNodeStr of the field's text (trimmed, left out when empty).
    void AtrText(const std::string& Udaj, const std::string& Pole);
    /// ZapisAtrNodeStrI of the field's text: a code without its padding zeros.
    void AtrKod(const std::string& Udaj, const std::string& Pole);
    /// ZapisAtrNodeDateCSSZ of the field's date (left out for no date).
    void AtrDatum(const std::string& Udaj, const std::string& Pole);
    /// ZapisAtrNodeBoolCSSZ of the field's truth.
    void AtrLogicka(const std::string& Udaj, const std::string& Pole);
    /// ZapisNodeText of the field's text (trimmed).
    void NodeText(const std::string& NazevNode, const std::string& Pole);
    /// ZapisNodeTextNepovinne of the field's text (trimmed, left out when empty).
    void NodeTextNepovinny(const std::string& NazevNode, const std::string& Pole);
    /// ZapisNodeText of the field's text as a code without its padding zeros.
    void NodeKod(const std::string& NazevNode, const std::string& Pole);

private:
    TXmlNode FUzel;
    const TClientDataSet& FDataSet;
};

/// Records that the element was filled from the data set's current row, its attributes or child elements
/// (by name) from the fields given; a second record of the same element adds to the first.
void ZaznamenejPuvodCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet,
                         const std::vector<std::pair<std::string, std::string>>& Pole = {});

#pragma once
// Helpers of the social-security documents' tests: an element's text by path, the examples' packets
// (written again with EXAMPLES_UPDATE=1 and compared field by field) and a data set opened with its print
// columns as a manager opens it.
#include "frame/UTiskoveSloupce.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/PaketPrikladu.h"
#include "support/TDataSetBuilder.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testcssz {

/// The field definitions of a form's data set: the texts (of 60), whole numbers, dates, Booleans and
/// amounts named, in this order.
inline std::vector<TPoleDef> PoleDleTypu(std::initializer_list<const char*> texty,
                                         std::initializer_list<const char*> cisla,
                                         const std::vector<const char*>& data,
                                         std::initializer_list<const char*> logicke,
                                         std::initializer_list<const char*> castky)
{
    using enum TFieldType;
    std::vector<TPoleDef> pole;
    for (const char* nazev : texty)
        pole.push_back({nazev, ftString, 60});
    for (const char* nazev : cisla)
        pole.push_back({nazev, ftInteger});
    for (const char* nazev : data)
        pole.push_back({nazev, ftDate});
    for (const char* nazev : logicke)
        pole.push_back({nazev, ftBoolean});
    for (const char* nazev : castky)
        pole.push_back({nazev, ftCurrency});
    return pole;
}

/// The program's settings with the given decimal separator: the documents must not depend on it.
inline TFormatSettings SOddelovacem(char oddelovac)
{
    TFormatSettings nastaveni = FormatSettings();
    nastaveni.DecimalSeparator = oddelovac;
    return nastaveni;
}

/// The message of the Exception the call raises, or "no error".
template <class TVolani> std::string Chyba(TVolani&& volani)
{
    try {
        volani();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

/// The text of the element at the "/"-separated path below the node; nullopt when an element is missing.
inline std::optional<std::string> Text(TXmlNode uzel, const std::string& cesta)
{
    std::stringstream casti(cesta);
    std::string cast;
    while (std::getline(casti, cast, '/')) {
        uzel = uzel.FindChild(cast);
        if (!uzel)
            return std::nullopt;
    }
    return uzel.Text();
}

/// The attribute at "element/element@attribute" below the node, "<>" for an element without the
/// attribute part; nullopt when something on the path is missing.
inline std::optional<std::string> Atribut(TXmlNode uzel, const std::string& cesta)
{
    const auto zavinac = cesta.find('@');
    std::stringstream casti(cesta.substr(0, zavinac));
    std::string cast;
    while (std::getline(casti, cast, '/')) {
        if (cast.empty())
            continue;
        uzel = uzel.FindChild(cast);
        if (!uzel)
            return std::nullopt;
    }
    if (zavinac == std::string::npos)
        return "<>";
    const std::string atribut = cesta.substr(zavinac + 1);
    if (!uzel.HasAttribute(atribut))
        return std::nullopt;
    return uzel.Attribute(atribut);
}

/// The elements of that name directly under the node.
inline std::vector<TXmlNode> Prvky(TXmlNode uzel, const std::string& nazev)
{
    std::vector<TXmlNode> prvky;
    for (TXmlNode prvek : uzel.ChildElements())
        if (prvek.LocalName() == nazev)
            prvky.push_back(prvek);
    return prvky;
}

inline std::string SlozkaPrikladu(const std::string& klic)
{
    return KALVEX_SOURCE_DIR "/examples/" + klic + "/";
}

/// Opens a packet file as a manager does, with the print columns when given.
inline std::unique_ptr<TClientDataSet> OtevriPaket(const std::string& soubor,
                                                   const TTiskoveSloupce* sloupce = nullptr)
{
    auto ds = std::make_unique<TClientDataSet>();
    if (sloupce)
        NastavTiskoveSloupce(*ds, *sloupce);
    ds->SetFileName(soubor);
    ds->Open();
    return ds;
}

/// The data set saved into the folder and opened again with its print columns.
inline std::unique_ptr<TClientDataSet> SeSloupci(const TClientDataSet& data, const TTiskoveSloupce& sloupce,
                                                 const TTempFolder& folder,
                                                 const std::string& jmeno = "data.cds")
{
    data.SaveToFile(folder.File(jmeno));
    return OtevriPaket(folder.File(jmeno), &sloupce);
}

using ::OverPaketPrikladu; // support/PaketPrikladu.h

// A program folder holding the authority's schema files, as an installation has them.
class TProgramSeSchematem
{
public:
    TProgramSeSchematem()
    {
        CopySchemas(FSlozka.Path());
        SetProgramFolder(FSlozka.Path());
    }
    ~TProgramSeSchematem() { SetProgramFolder(""); }
    std::string File(const std::string& jmeno) const { return FSlozka.File(jmeno); }

private:
    TTempFolder FSlozka;
};

} // namespace testcssz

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
#include "support/TDataSetBuilder.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testcssz {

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

/// The example's packet holds the rows of its definition (EXAMPLES_UPDATE=1 writes it first).
inline void OverPaketPrikladu(const std::string& soubor, TClientDataSet& definice)
{
    SCOPED_TRACE(soubor);
    if (std::getenv("EXAMPLES_UPDATE"))
        definice.SaveToFile(soubor);
    auto paket = OtevriPaket(soubor);
    ASSERT_EQ(paket->RecordCount(), definice.RecordCount());
    ASSERT_EQ(paket->FieldCount(), definice.FieldCount());
    for (definice.First(); !definice.Eof(); definice.Next(), paket->Next())
        for (int i = 0; i < definice.FieldCount(); ++i) {
            const TField* pole = definice.Fields()[i];
            SCOPED_TRACE(pole->FieldName());
            EXPECT_EQ(paket->Fields()[i]->FieldName(), pole->FieldName());
            EXPECT_EQ(paket->Fields()[i]->DataType(), pole->DataType());
            EXPECT_EQ(paket->Fields()[i]->AsString(), pole->AsString());
        }
}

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

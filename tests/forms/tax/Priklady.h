#pragma once
// The bundled examples of the tax forms, checked against the definitions the tests build them from.
// EXAMPLES_UPDATE=1 writes the packets again.
#include "platform/core/dataset/TClientDataSet.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testpriklady {

inline std::string SlozkaPrikladu(const std::string& klic)
{
    return KALVEX_SOURCE_DIR "/examples/" + klic + "/";
}

// The packet holds the definition's fields, types and texts, row by row.
inline void ZkontrolujPaket(const std::string& klic, const std::string& soubor, TClientDataSet& definice)
{
    SCOPED_TRACE(klic + "/" + soubor);
    const std::string cesta = SlozkaPrikladu(klic) + soubor;
    if (std::getenv("EXAMPLES_UPDATE"))
        definice.SaveToFile(cesta);
    TClientDataSet paket;
    paket.SetFileName(cesta);
    paket.Open();
    ASSERT_EQ(paket.RecordCount(), definice.RecordCount());
    ASSERT_EQ(paket.FieldCount(), definice.FieldCount());
    for (definice.First(); !definice.Eof(); definice.Next(), paket.Next())
        for (int i = 0; i < definice.FieldCount(); ++i) {
            const TField* pole = definice.Fields()[i];
            SCOPED_TRACE(pole->FieldName());
            EXPECT_EQ(paket.Fields()[i]->FieldName(), pole->FieldName());
            EXPECT_EQ(paket.Fields()[i]->DataType(), pole->DataType());
            EXPECT_EQ(paket.Fields()[i]->AsString(), pole->AsString());
        }
}

} // namespace testpriklady

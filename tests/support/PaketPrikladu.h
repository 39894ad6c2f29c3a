#pragma once
// The one check of a bundled example's data packet against the data set a test defines it from: the same
// fields, types and texts, row by row. EXAMPLES_UPDATE=1 writes the packet from the definition first.
#include "platform/core/dataset/TClientDataSet.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

inline void OverPaketPrikladu(const std::string& cesta, TClientDataSet& definice)
{
    SCOPED_TRACE(cesta);
    if (std::getenv("EXAMPLES_UPDATE")) {
        std::filesystem::create_directories(std::filesystem::path(cesta).parent_path());
        definice.SaveToFile(cesta);
    }
    TClientDataSet paket;
    paket.SetFileName(cesta);
    paket.Open();
    ASSERT_EQ(paket.RecordCount(), definice.RecordCount());
    ASSERT_EQ(paket.FieldCount(), definice.FieldCount());
    for (definice.First(), paket.First(); !definice.Eof(); definice.Next(), paket.Next())
        for (int i = 0; i < definice.FieldCount(); ++i) {
            const TField* pole = definice.Fields()[i];
            SCOPED_TRACE(pole->FieldName());
            EXPECT_EQ(paket.Fields()[i]->FieldName(), pole->FieldName());
            EXPECT_EQ(paket.Fields()[i]->DataType(), pole->DataType());
            EXPECT_EQ(paket.Fields()[i]->AsString(), pole->AsString());
        }
    definice.First();
}

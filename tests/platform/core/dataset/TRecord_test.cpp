#include "platform/core/dataset/TRecord.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TRecord, ClearMakesEveryColumnNullAndTheRecordReusable)
{
    TRecord record(10);
    record.SetInt(0, 42);
    record.SetFloat(3, 2.5);
    record.SetBytes(7, "Dvořák");
    record.SetBytes(9, std::string(300, 'x'));
    record.Clear();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(record.IsNull(i)) << i;
    EXPECT_EQ(record.FieldCount(), 10);
    EXPECT_EQ(record.GetInt(0), 0);
    EXPECT_EQ(record.GetBytes(7), "");
    // Values set after clearing read back, and a copy of the cleared record equals a fresh one.
    const TRecord fresh(10);
    TRecord copy = record;
    record.SetBytes(9, "Jan");
    record.SetInt(8, -1);
    EXPECT_EQ(record.GetBytes(9), "Jan");
    EXPECT_EQ(record.GetInt(8), -1);
    EXPECT_TRUE(record.IsNull(7));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(copy.IsNull(i) && fresh.IsNull(i));
}

TEST(TRecord, ARowOfABlockIsReadInPlaceAndCopiedOnlyWhenChanged)
{
    auto block = std::make_shared<TRowBlock>(4, 1, 0);
    for (int row = 0; row < 100; ++row) { // past the room asked for: the block grows
        block->AddRow();
        block->SetInt(0, row);
        block->SetFloat(1, row + 0.5);
        block->SetBytes(2, "Řádek " + std::to_string(row));
    }
    const std::shared_ptr<const TRowBlock> finished = block;
    block.reset();
    TRecord a(finished, 70);
    TRecord b = a;
    EXPECT_EQ(a.FieldCount(), 4);
    EXPECT_EQ(a.GetInt(0), 70);
    EXPECT_EQ(a.GetFloat(1), 70.5);
    EXPECT_EQ(a.GetBytes(2), "Řádek 70");
    EXPECT_TRUE(a.IsNull(3));

    // A change gives the record a buffer of its own: the block and every other record of its row keep
    // the old values, and the values not changed come along.
    a.SetBytes(3, "nový");
    a.SetInt(0, -1);
    EXPECT_EQ(a.GetBytes(3), "nový");
    EXPECT_EQ(a.GetInt(0), -1);
    EXPECT_EQ(a.GetFloat(1), 70.5);
    EXPECT_EQ(a.GetBytes(2), "Řádek 70");
    EXPECT_EQ(b.GetInt(0), 70);
    EXPECT_TRUE(b.IsNull(3));
    EXPECT_EQ(finished->Slot(70, 0), 70u);

    // A value taken from the record's own row survives the copy that the change makes, even when the
    // record was the last to hold the block.
    auto own = std::make_shared<TRowBlock>(3, 1, 0);
    own->AddRow();
    own->SetInt(0, 3);
    own->SetBytes(2, "Řádek 3");
    TRecord single(std::move(own), 0);
    single.SetBytes(1, single.GetBytes(2));
    EXPECT_EQ(single.GetBytes(1), "Řádek 3");
    EXPECT_EQ(single.GetBytes(2), "Řádek 3");
    EXPECT_EQ(single.GetInt(0), 3);
    b.Clear();
    EXPECT_TRUE(b.IsNull(0) && b.IsNull(2));
    EXPECT_EQ(b.FieldCount(), 4);
}

#include "platform/core/dataset/TRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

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

TEST(TRecord, TheRecordOfABlockRowChangesItInPlaceAndACopyHasItsOwn)
{
    auto filled = std::make_unique<TRowBlock>(4, 1, 0);
    for (int row = 0; row < 100; ++row) { // past the room asked for: the block grows
        filled->AddRow();
        filled->SetInt(0, row);
        filled->SetFloat(1, row + 0.5);
        filled->SetBytes(2, "Řádek " + std::to_string(row));
    }
    const TRowBlock* block = filled.get();
    TRecordList rows = TRecord::RecordsOf(std::move(filled));
    ASSERT_EQ(rows.size(), 100u);
    TRecord a = std::move(rows[70]);
    TRecord neighbour = std::move(rows[71]);
    rows.clear(); // the block stays with the records still holding it
    const TRecord copy = a;
    EXPECT_EQ(a.FieldCount(), 4);
    EXPECT_EQ(a.GetInt(0), 70);
    EXPECT_EQ(a.GetFloat(1), 70.5);
    EXPECT_EQ(a.GetBytes(2), "Řádek 70");
    EXPECT_TRUE(a.IsNull(3));

    // The holder changes its row where it is; the copy made before keeps the old values.
    const std::string_view before = neighbour.GetBytes(2);
    a.SetInt(0, -1);
    a.SetBytes(2, "kratší");                          // fits where the old value was
    a.SetBytes(3, std::string(100000, 'x'));          // longer than a piece: a piece of its own
    a.SetBytes(3, "identifikátor, který se nevejde"); // over the long one
    a.SetNull(1);
    EXPECT_EQ(a.GetInt(0), -1);
    EXPECT_EQ(a.GetBytes(2), "kratší");
    EXPECT_EQ(a.GetBytes(3), "identifikátor, který se nevejde");
    EXPECT_TRUE(a.IsNull(1));
    EXPECT_EQ(block->Slot(70, 0), static_cast<std::uint64_t>(-1));
    EXPECT_EQ(copy.GetInt(0), 70);
    EXPECT_EQ(copy.GetBytes(2), "Řádek 70");
    EXPECT_TRUE(copy.IsNull(3));
    // Values stored after reading never move what other rows handed out.
    for (int i = 0; i < 3000; ++i)
        neighbour.SetBytes(3, std::string(40 + i % 7, 'a' + i % 26));
    EXPECT_EQ(before, "Řádek 71");
    EXPECT_EQ(before.data(), neighbour.GetBytes(2).data());
    EXPECT_EQ(neighbour.GetBytes(3), std::string(40 + 2999 % 7, 'a' + 2999 % 26));

    // A value taken from the record's own row, or from another row, is copied before it is overwritten.
    a.SetBytes(2, a.GetBytes(2).substr(2));
    EXPECT_EQ(a.GetBytes(2), "atší");
    neighbour.SetBytes(3, a.GetBytes(3));
    EXPECT_EQ(neighbour.GetBytes(3), "identifikátor, který se nevejde");

    // A copy of a changed row carries the changes; clearing leaves the block alone.
    TRecord changed = a;
    a.Clear();
    EXPECT_TRUE(a.IsNull(0) && a.IsNull(2));
    EXPECT_EQ(a.FieldCount(), 4);
    EXPECT_EQ(changed.GetBytes(3), "identifikátor, který se nevejde");
    EXPECT_EQ(changed.GetInt(0), -1);
    EXPECT_EQ(block->Slot(71, 0), 71u);
    // Moving a record moves its hold on the block; the last holder lets the block go (the sanitizer
    // build sees a leak or a use after free otherwise).
    TRecord moved;
    moved = std::move(neighbour);
    EXPECT_EQ(moved.GetBytes(2), "Řádek 71");
    std::swap(moved, changed);
    EXPECT_EQ(changed.GetBytes(2), "Řádek 71");
    EXPECT_TRUE(TRecord::RecordsOf(std::make_unique<TRowBlock>(3, 0, 0)).empty());
}

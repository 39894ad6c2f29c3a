#include "platform/core/dataset/TRecord.h"

#include <gtest/gtest.h>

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

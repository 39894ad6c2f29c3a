#include "platform/core/dataset/TDataPacket.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high << 4 | v);
            high = -1;
        }
    }
    return bytes;
}

// The worked example of the format note: ICO, POCET, DATUM, CASTKA (Money); two inserted rows, the
// second with DATUM null.
const std::string WorkedExampleHeader = "96 19 e0 bd 01 00 00 00 18 00 00 00 04 00 02 00"
                                        "00 00 03 00 00 00 9c 00";
const std::string WorkedExampleFields = "03 49 43 4f 01 00 49 00"
                                        "00 00 01 00 05 57 49 44 54 48 02 00 02 00 08 00"
                                        "05 50 4f 43 45 54 04 00 01 00 00 00 00 00 05 44"
                                        "41 54 55 4d 04 00 06 00 00 00 00 00 06 43 41 53"
                                        "54 4b 41 08 00 04 00 00 00 01 00 07 53 55 42 54"
                                        "59 50 45 02 00 49 00 06 00 4d 6f 6e 65 79 00";
const std::string WorkedExampleLog = "01"
                                     "00 0a 43 48 41 4e 47 45 5f 4c 4f 47 04 00 82 00"
                                     "06 00 00 00 01 00 00 00 00 00 00 00 04 00 00 00"
                                     "02 00 00 00 00 00 00 00 04 00 00 00";
const std::string WorkedExampleRow1 = "04 00 08 31 32 33 34 35 36 37 38 03 00 00 00 d2 47 0b 00 00"
                                      "00 00 00 00 4a 93 40";
const std::string WorkedExampleRow2 = "04 10 08 38 37 36 35 34 33"
                                      "32 31 ff ff ff ff 00 00 00 00 00 00 00 00";

std::string WorkedExample()
{
    return FromHex(WorkedExampleHeader + WorkedExampleFields + WorkedExampleLog + WorkedExampleRow1 +
                   WorkedExampleRow2);
}

std::vector<TFieldDef> WorkedExampleDefs()
{
    TFieldDefs defs;
    defs.Add("ICO", TFieldType::ftString, 8);
    defs.Add("POCET", TFieldType::ftInteger);
    defs.Add("DATUM", TFieldType::ftDate);
    defs.Add("CASTKA", TFieldType::ftCurrency);
    return {defs.begin(), defs.end()};
}

std::vector<TRecord> WorkedExampleRows()
{
    std::vector<TRecord> rows;
    rows.emplace_back(4);
    rows.back().SetBytes(0, "12345678");
    rows.back().SetInt(1, 3);
    rows.back().SetFloat(2, EncodeDate(2025, 1, 31));
    rows.back().SetFloat(3, 1234.5);
    rows.emplace_back(4);
    rows.back().SetBytes(0, "87654321");
    rows.back().SetInt(1, -1);
    rows.back().SetFloat(3, 0.0);
    return rows;
}

std::vector<const TRecord*> Pointers(const std::vector<TRecord>& rows)
{
    std::vector<const TRecord*> result;
    for (const auto& row : rows)
        result.push_back(&row);
    return result;
}

} // namespace

TEST(TDataPacket, WritesTheWorkedExampleByteForByte)
{
    TDataPacketWriteOptions options;
    options.RowsAsInserted = true;
    const auto rows = WorkedExampleRows();
    EXPECT_EQ(WriteBinaryDataPacket(WorkedExampleDefs(), Pointers(rows), options), WorkedExample());
}

TEST(TDataPacket, WritesPlainRowsWithoutChangeLog)
{
    // Same packet as the worked example without the parameter, with status 0 and the data offset moved.
    std::string header = FromHex(WorkedExampleHeader);
    header[22] = static_cast<char>(header.size() + FromHex(WorkedExampleFields).size() + 2);
    std::string row1 = FromHex(WorkedExampleRow1), row2 = FromHex(WorkedExampleRow2);
    row1[0] = row2[0] = 0;
    const std::string expected = header + FromHex(WorkedExampleFields) + FromHex("00 00") + row1 + row2;
    const auto rows = WorkedExampleRows();
    EXPECT_EQ(WriteBinaryDataPacket(WorkedExampleDefs(), Pointers(rows)), expected);
}

TEST(TDataPacket, ReadsTheWorkedExample)
{
    const TDataPacket packet = ReadDataPacket(WorkedExample(), "example");
    ASSERT_EQ(packet.FieldDefs, WorkedExampleDefs());
    ASSERT_EQ(packet.Rows.size(), 2u);
    EXPECT_EQ(packet.Rows[0].GetBytes(0), "12345678");
    EXPECT_EQ(packet.Rows[0].GetInt(1), 3);
    EXPECT_EQ(packet.Rows[0].GetFloat(2), EncodeDate(2025, 1, 31));
    EXPECT_EQ(packet.Rows[0].GetFloat(3), 1234.5);
    EXPECT_EQ(packet.Rows[1].GetInt(1), -1);
    EXPECT_TRUE(packet.Rows[1].IsNull(2));
    EXPECT_FALSE(packet.Rows[1].IsNull(3));
}

TEST(TDataPacket, RefusesEveryPrefixOfAValidPacket)
{
    const std::string bytes = WorkedExample();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(ReadDataPacket(bytes.substr(0, n), "prefix"), EDatabaseError);
    }
}

// XML data packets: whole numbers are read only within their field's type, so that what a data set shows
// and prints is what its binary save holds.
#include "platform/core/dataset/TDataPacketXmlReader.h"

#include "platform/core/dataset/TDataPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Two rows of one field of the given XML type: 1, then the value under test.
std::string Packet(const std::string& fieldType, const std::string& value)
{
    // The first row always holds 1, so the value under test sits in row 2, the row every refusal
    // message names.
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"Castka\" fieldtype=\"" +
           fieldType + "\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW Castka=\"1\"/><ROW Castka=\"" + value +
           "\"/></ROWDATA></DATAPACKET>";
}

} // namespace

TEST(TDataPacketXml, ReadsWholeNumbersOnlyWithinTheirFieldsType)
{
    struct Case
    {
        const char* type;
        const char* text;
        std::optional<std::int64_t> read; // nothing: refused as out of range
    };
    // Each type's smallest and largest values must read as themselves, and one past either end
    // must be refused. The first case puts a seventeen-digit number into i4, and "+2147483647"
    // shows a leading plus sign is accepted.
    const Case cases[] = {
        {"i4", "12345678901234567", std::nullopt},
        {"i1", "-128", -128},
        {"i1", "127", 127},
        {"i1", "128", std::nullopt},
        {"i1", "-129", std::nullopt},
        {"ui1", "255", 255},
        {"ui1", "256", std::nullopt},
        {"ui1", "-1", std::nullopt},
        {"i2", "-32768", -32768},
        {"i2", "32767", 32767},
        {"i2", "32768", std::nullopt},
        {"i2", "-32769", std::nullopt},
        {"ui2", "0", 0},
        {"ui2", "65535", 65535},
        {"ui2", "65536", std::nullopt},
        {"i4", "-2147483648", INT32_MIN},
        {"i4", "+2147483647", INT32_MAX},
        {"i4", "2147483648", std::nullopt},
        {"i4", "-2147483649", std::nullopt},
        {"ui4", "4294967295", 4294967295},
        {"ui4", "4294967296", std::nullopt},
        {"ui4", "-1", std::nullopt},
        {"i8", "-9223372036854775808", INT64_MIN},
        {"i8", "9223372036854775807", INT64_MAX},
        {"i8", "9223372036854775808", std::nullopt},
        {"i8", "-9223372036854775809", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        const std::string bytes = Packet(c.type, c.text);
        if (c.read) {
            const TDataPacket packet = ReadDataPacket(bytes, "mzdy.xml");
            ASSERT_EQ(packet.Rows.size(), 2u);
            // Row index 1 is the second ROW element, the one carrying the value under test.
            EXPECT_EQ(packet.Rows[1].GetInt(0), *c.read);
            continue;
        }
        // A refused value must raise EDatabaseError; any other exception leaves the loop and fails
        // the test.
        try {
            ReadDataPacket(bytes, "mzdy.xml");
            ADD_FAILURE() << "read";
        } catch (const EDatabaseError& e) {
            const std::string expected = "Datový paket mzdy.xml nelze načíst: hodnota \"" +
                                         std::string(c.text) +
                                         "\" pole \"Castka\" v řádku 2 je mimo rozsah typu " + c.type;
            // rfind at position 0 returns 0 only when the message begins with the expected text,
            // so more may follow it.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST(TDataPacketXml, AutoIncrementFieldsHoldWhatAFourByteIntegerHolds)
{
    // 3000000000 lies above the largest signed four-byte value but fits an unsigned one, so an
    // auto-increment i4 must refuse it like a plain i4.
    const std::string bytes =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"Id\" fieldtype=\"i4\" "
        "readonly=\"true\" SUBTYPE=\"Autoinc\"/></FIELDS></METADATA><ROWDATA><ROW Id=\"3000000000\"/>"
        "</ROWDATA></DATAPACKET>";
    try {
        ReadDataPacket(bytes, "mzdy.xml");
        ADD_FAILURE() << "read";
    } catch (const EDatabaseError& e) {
        // Only this part is required, found anywhere in the message; the single ROW is row 1.
        EXPECT_NE(std::string(e.what()).find("pole \"Id\" v řádku 1 je mimo rozsah typu i4"),
                  std::string::npos)
            << e.what();
    }
}

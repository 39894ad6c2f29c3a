/*
 * Checks the bytes TVystupSeznamuGuid writes: a six-byte header, then one 39-byte record for each
 * record the transfer passes, with the report record first. Running the transfer twice into the
 * same file must leave the bytes of a single run.
 */
#include "forms/social/UVystupSeznamuGuid.h"

#include "forms/social/UTransferGuid.h"
#include "support/TJmhzDataSets.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected record: a zero byte, the two given bytes, then the GUID padded with spaces
// to 36 characters. guid must be at most 36 characters long.
std::string Zaznam(const char bcd[2], const std::string& guid)
{
    return std::string(1, '\0') + std::string(bcd, 2) + guid + std::string(36 - guid.size(), ' ');
}

} // namespace

TEST(VystupSeznamuGuid, WritesTheIndexedListByteForByte)
{
    TTempFolder slozka;
    const std::string soubor = slozka.File("guid.000");
    const std::string guidHlaseni = "6F1C2A3B-9D4E-4F50-8A61-B7C8D9E0F123";
    TJmhzDataSets d;
    d.PridejMzdu(12, 0, "1", {{"Guid", "0A1B2C3D-4E5F-4A6B-8C7D-000000000012"}});
    d.PridejMzdu(345, 12, "1", {{"Guid", "kratký"}});
    // This GUID is longer than 36 characters, and only its first 36 appear in the file.
    d.PridejMzdu(9999, 0, "1", {{"Guid", "0A1B2C3D-4E5F-4A6B-8C7D-000000009999-navíc"}});
    // Two runs: the list is emptied every time, never appended to.
    for (int beh = 0; beh < 2; ++beh)
        TTransferGuid(&d.Mzdy, guidHlaseni, std::make_shared<TVystupSeznamuGuid>(soubor)).Execute();

    const std::string ocekavane = std::string("\xFC\xFF\xFF\xFF\x27\x00", 6) +
                                  Zaznam("\x00\x00", guidHlaseni) +
                                  Zaznam("\x00\x12", "0A1B2C3D-4E5F-4A6B-8C7D-000000000012") +
                                  Zaznam("\x03\x45", "kratk\xEC") + // code page 852, padded
                                  Zaznam("\x99\x99", "0A1B2C3D-4E5F-4A6B-8C7D-000000009999");
    const std::string zapsane = ReadFile(soubor);
    // 6 + 4 × 39 = 162 bytes: the header, the report record and three rows.
    ASSERT_EQ(zapsane.size(), 6u + 4u * 39u);
    EXPECT_EQ(zapsane, ocekavane);
}

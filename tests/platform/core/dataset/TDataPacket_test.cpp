/*
 * Checks the data packet reader and writers: ReadDataPacket on binary and XML input,
 * WriteBinaryDataPacket and WriteXmlDataPacket on field definitions with row pointers, and
 * TClientDataSet on sample files. Binary input is built either from the hex worked example or byte
 * by byte with TBytes, Header and Field, so layouts and values the writer never emits can be
 * tested. Refusals are checked through the text of the EDatabaseError thrown, which must name the
 * input. Round trips compare packets with ExpectSameRows.
 */
#include "platform/core/dataset/TDataPacket.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Only 0-9 and a-f count as digits; spaces and anything else, capital A-F included, are skipped,
// so digits pair up across spaces and an odd last digit is dropped.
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
            // The first digit of each pair is the high nibble: "9c" gives 9 << 4 | 12 = 156.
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
    // The parts are joined in file order, so a test can take one part alone or change it, as
    // WritesPlainRowsWithoutChangeLog does.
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
    // The definitions are copied out of TFieldDefs into the vector the reader returns and the
    // writers take.
    return {defs.begin(), defs.end()};
}

std::vector<TRecord> WorkedExampleRows()
{
    std::vector<TRecord> rows;
    rows.emplace_back(4);
    rows.back().SetBytes(0, "12345678");
    rows.back().SetInt(1, 3);
    // Row 2 never sets field 2, so DATUM stays null there, as the worked example expects.
    rows.back().SetFloat(2, EncodeDate(2025, 1, 31));
    rows.back().SetFloat(3, 1234.5);
    rows.emplace_back(4);
    rows.back().SetBytes(0, "87654321");
    rows.back().SetInt(1, -1);
    // CASTKA is set to 0.0, which makes it a present zero rather than null.
    rows.back().SetFloat(3, 0.0);
    return rows;
}

// Takes the address of each element, so the pointers stay valid only while rows is alive and
// unchanged.
template <class TRows> std::vector<const TRecord*> Pointers(const TRows& rows)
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
    // With RowsAsInserted the writer must give the worked example exactly, change-log parameter
    // and row status bytes included, which pins down every field description and value encoding.
    options.RowsAsInserted = true;
    const auto rows = WorkedExampleRows();
    EXPECT_EQ(WriteBinaryDataPacket(WorkedExampleDefs(), Pointers(rows), options), WorkedExample());
}

TEST(TDataPacket, WritesPlainRowsWithoutChangeLog)
{
    // Same packet as the worked example without the parameter, with status 0 and the data offset moved.
    std::string header = FromHex(WorkedExampleHeader);
    // The offset is where the first row begins: 24 header bytes, 87 bytes of field descriptions
    // and the 2-byte empty parameter count give 113. Only its low byte is written, which is enough
    // because the sum stays below 256.
    header[22] = static_cast<char>(header.size() + FromHex(WorkedExampleFields).size() + 2);
    std::string row1 = FromHex(WorkedExampleRow1), row2 = FromHex(WorkedExampleRow2);
    // Byte 0 of each row is its status.
    row1[0] = row2[0] = 0;
    // "00 00" is a parameter count of zero, in place of the worked example's change-log parameter.
    const std::string expected = header + FromHex(WorkedExampleFields) + FromHex("00 00") + row1 + row2;
    const auto rows = WorkedExampleRows();
    EXPECT_EQ(WriteBinaryDataPacket(WorkedExampleDefs(), Pointers(rows)), expected);
}

TEST(TDataPacket, ReadsTheWorkedExample)
{
    const TDataPacket packet = ReadDataPacket(WorkedExample(), "example");
    // The definitions read must equal those WorkedExampleDefs builds, types and sizes included.
    ASSERT_EQ(packet.FieldDefs, WorkedExampleDefs());
    ASSERT_EQ(packet.Rows.size(), 2u);
    EXPECT_EQ(packet.Rows[0].GetBytes(0), "12345678");
    EXPECT_EQ(packet.Rows[0].GetInt(1), 3);
    EXPECT_EQ(packet.Rows[0].GetFloat(2), EncodeDate(2025, 1, 31));
    EXPECT_EQ(packet.Rows[0].GetFloat(3), 1234.5);
    EXPECT_EQ(packet.Rows[1].GetInt(1), -1);
    // DATUM of row 2 is null, while its CASTKA of 0.0 reads as a value.
    EXPECT_TRUE(packet.Rows[1].IsNull(2));
    EXPECT_FALSE(packet.Rows[1].IsNull(3));
}

TEST(TDataPacket, RefusesEveryPrefixOfAValidPacket)
{
    const std::string bytes = WorkedExample();
    // Lengths from 0 to one byte short of the whole are tried. The empty input and a packet cut
    // inside any header field, field description, parameter or row must each throw EDatabaseError.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(ReadDataPacket(bytes.substr(0, n), "prefix"), EDatabaseError);
    }
}

namespace {

// Builds binary packets by hand, for values and layouts our writer never produces.
struct TBytes
{
    // The bytes built so far; every method appends to it and returns the builder, so calls chain.
    std::string b;
    TBytes& U8(unsigned v)
    {
        // Only the low byte is kept, so values above 255 wrap.
        b += static_cast<char>(v & 0xFF);
        return *this;
    }
    // Little-endian: low byte first, as U32 also does with its two halves.
    TBytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TBytes& Str(const std::string& s)
    {
        // The length goes in one byte, taken modulo 256 by U8.
        U8(static_cast<unsigned>(s.size()));
        b += s;
        return *this;
    }
    TBytes& Raw(const std::string& s)
    {
        b += s;
        return *this;
    }
};

// Header with the given counts; the 16-bit data offset is left 0 (readers do not rely on it).
TBytes Header(unsigned fields, std::uint32_t rows, unsigned version = 1)
{
    TBytes t;
    // The signature, the version, then the field and row counts at their fixed places; the values
    // written between them are the same in every packet these tests build.
    t.Raw("\x96\x19\xE0\xBD").U16(version).U16(0).U32(24).U16(fields).U32(rows).U32(3).U16(0);
    return t;
}

TBytes& Field(TBytes& t, const std::string& name, unsigned size, unsigned type, unsigned props = 0)
{
    // After the name come size, type, a zero word and the count of properties; that count must
    // match the properties the caller appends next, as WidthProperty does.
    return t.Str(name).U16(size).U16(type).U16(0).U16(props);
}

TBytes& WidthProperty(TBytes& t, unsigned width)
{
    // A property named WIDTH whose value is 2 bytes long, of type 2.
    return t.Str("WIDTH").U16(2).U16(2).U16(width);
}

struct TSample
{
    const char* File;
    int VisibleRows; // -1: refused
};

} // namespace

TEST(TDataPacket, OpensEverySampleWithItsVisibleRowCount)
{
    // Each shared sample with the row count a data set shows after opening it; -1 marks the one
    // that must be refused.
    const TSample samples[] = {
        {"md7-workers-inserted-changelog.cds", 10},   {"md7-mybase2-minimal.cds", 3},
        {"md7-adt-v2-modified-changelog.cds", -1},    {"md7-servdb-float-date.cds", 1},
        {"md7-country-modify-insert-delete.cds", 18}, {"md7-customer-timestamp-nulls.cds", 55},
        {"md7-customer-sqldatetime.xml", 55},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.File);
        const std::string path = SharedFixture(std::string("datapackets/") + sample.File);
        SKIP_WITHOUT_SHARED(path);
        TClientDataSet ds;
        ds.SetFileName(path);
        if (sample.VisibleRows < 0) {
            // Composite (ADT) fields are refused as a whole, naming the field.
            try {
                ds.Open();
                FAIL() << "opened";
            } catch (const EDatabaseError& e) {
                EXPECT_NE(std::string(e.what()).find("složené"), std::string::npos) << e.what();
            }
            // A refused open must leave the data set closed.
            EXPECT_FALSE(ds.Active());
            continue;
        }
        ds.Open();
        EXPECT_EQ(ds.RecordCount(), sample.VisibleRows);
    }
}

TEST(TDataPacket, ReadsTheSampleValuesExactly)
{
    const std::string workers = SharedFixture("datapackets/md7-workers-inserted-changelog.cds");
    const std::string servdb = SharedFixture("datapackets/md7-servdb-float-date.cds");
    const std::string country = SharedFixture("datapackets/md7-country-modify-insert-delete.cds");
    SKIP_WITHOUT_SHARED(workers);
    TClientDataSet ds;
    ds.LoadFromFile(workers);
    // The values come from the row the data set stands on after loading, without a call to First.
    EXPECT_EQ(ds.FieldByName("LastName")->AsString(), "Parker");
    EXPECT_EQ(ds.FieldByName("Department")->DataType(), TFieldType::ftSmallint);
    EXPECT_TRUE(ds.FieldByName("Senior")->AsBoolean());
    EXPECT_EQ(ds.FieldByName("HireDate")->AsDateTime(), EncodeDate(2000, 5, 24));
    ds.LoadFromFile(servdb);
    EXPECT_EQ(ds.FieldByName("CompID")->AsFloat(), 29642344.0);
    // The date is shown as day.month.year text.
    EXPECT_EQ(ds.FieldByName("LoggedOn")->AsString(), "03.12.2002");
    // A value holding only a NUL byte reads as an empty text, not as null.
    EXPECT_FALSE(ds.FieldByName("State")->IsNull());
    EXPECT_EQ(ds.FieldByName("State")->AsString(), "");
    // No LCID in this packet: 8-bit text is windows-1250, so the writer's byte F9 is "ů".
    EXPECT_EQ(ds.FieldByName("Contact")->AsString(), "Marco Cantů");
    // Country: modified rows in the place of their originals, then DEFAULT_ORDER by name.
    ds.LoadFromFile(country);
    // First and Last give the two ends of the visible order.
    ds.First();
    EXPECT_EQ(ds.FieldByName("Name")->AsString(), "Argentina");
    EXPECT_EQ(ds.FieldByName("Population")->AsString(), "32300003");
    ds.Last();
    EXPECT_EQ(ds.FieldByName("Name")->AsString(), "Venezuela");
}

TEST(TDataPacket, XmlSampleReadsAsItsBinaryTwin)
{
    const std::string xml = SharedFixture("datapackets/md7-customer-sqldatetime.xml");
    const std::string binary = SharedFixture("datapackets/md7-customer-timestamp-nulls.cds");
    SKIP_WITHOUT_SHARED(xml);
    TClientDataSet a, b;
    a.LoadFromFile(xml);
    b.LoadFromFile(binary);
    ASSERT_EQ(a.RecordCount(), b.RecordCount());
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    EXPECT_EQ(a.PacketFormat(), TDataPacketFormat::dfXML);
    EXPECT_EQ(a.FieldByName("LastInvoiceDate")->DataType(), TFieldType::ftTimeStamp);
    int compared = 0;
    // Both sets are stepped together, so row i of one is compared with row i of the other; only
    // a's end is tested, which the equal counts above make enough.
    for (a.First(), b.First(); !a.Eof(); a.Next(), b.Next()) {
        for (int i = 0; i < a.FieldCount(); ++i) {
            TField* fa = a.Fields()[i];
            TField* fb = b.Fields()[i];
            SCOPED_TRACE(fa->FieldName() + " in row " + std::to_string(a.RecNo()));
            // The field a finds by b's name must be a's field at the same index, so both sets list
            // the same fields in the same order.
            ASSERT_EQ(a.FindField(fb->FieldName()), fa);
            // The two files were saved at different times: US became America, one address line was
            // emptied and one invoice date changed between them.
            if (fa->FieldName() == "COUNTRY" && fb->AsString() == "US") {
                EXPECT_EQ(fa->AsString(), "America");
                continue;
            }
            const std::string custNo = b.FieldByName("CustNo")->AsString();
            if ((custNo == "1231" && fa->FieldName() == "ADDR2") ||
                (custNo == "1984" && fa->FieldName() == "LASTINVOICEDATE"))
                continue;
            EXPECT_EQ(fa->IsNull(), fb->IsNull());
            EXPECT_EQ(fa->AsString(), fb->AsString());
            ++compared;
        }
    }
    // Over 600 compared values shows the skips above covered only a few.
    EXPECT_GT(compared, 600);
}

TEST(TDataPacket, ReadsValuesAtTheEdgesOfEveryKind)
{
    // Nine fields and two rows. Each row is a status byte, then two bits per field packed four to
    // a byte from the lowest bits, then the values of the fields whose bits are 0.
    TBytes t = Header(9, 2);
    Field(t, "D", 4, 6);
    Field(t, "T", 4, 7);
    Field(t, "B", 2, 3);
    // S2 holds its length in 2 bytes, so it can take a WIDTH of 300, more than one byte counts.
    WidthProperty(Field(t, "S2", 2, 0x49, 1), 300);
    WidthProperty(Field(t, "W", 1, 0x4A, 1), 20);
    Field(t, "DT", 8, 8);
    Field(t, "L", 8, 1);
    Field(t, "U", 4, 2);
    Field(t, "N", 4, 1);
    t.U16(0); // no parameters
    // Row 1: date 1, time 0, boolean FF FF, 2-byte string prefix, UTF-16 with a byte count, date-time at
    // midnight, int64 minimum, uint32 maximum, N with status 2 ("not changed"): null.
    t.U8(0).U8(0).U8(0).U8(0x02);
    // Date 1 and time 0 are the lowest values, and the boolean word FFFF reads as 1. S2 has a
    // 2-byte length of 3, and W a 1-byte length of 4 covering two UTF-16 units. The 0x02 before
    // gives N status 2, so it has no bytes here.
    t.U32(1).U32(0).U16(0xFFFF).U16(3).Raw("abc").U8(4).Raw(std::string("\x0C\x01\x61\x00", 4));
    {
        // 726099 days in milliseconds, which the test expects to read as 28 December 1988 at
        // midnight.
        const double ms = 726099.0 * 86400000.0;
        std::uint64_t bits;
        // memcpy takes the double's bit pattern, and the loop writes it low byte first.
        std::memcpy(&bits, &ms, 8);
        for (int i = 0; i < 8; ++i)
            t.U8(static_cast<unsigned>(bits >> (8 * i)));
    }
    // The first two words give the int64 a low half of 0 and a high half of 0x80000000, that is
    // 0x8000000000000000; the third is the uint32 maximum.
    t.U32(0).U32(0x80000000u).U32(0xFFFFFFFFu);
    // Row 2: date 739282, time 86 399 999, boolean 00 00, date-time with milliseconds; statuses 1, 3 for
    // the last fields.
    t.U8(0).U8(0).U8(0xD0).U8(0x03);
    // The 0xD0 before gives fields 6 and 7 the statuses 1 and 3, and 0x03 gives field 8 status 3,
    // so the row carries nothing for L, U and N. The zero string lengths read as empty texts.
    t.U32(739282).U32(86399999).U16(0).U16(0).U8(0);
    {
        // 12 h 34 min 56.789 s is 45296789 ms added to the same day.
        const double ms = 726099.0 * 86400000.0 + 45296789.0; // 12:34:56.789
        std::uint64_t bits;
        std::memcpy(&bits, &ms, 8);
        for (int i = 0; i < 8; ++i)
            t.U8(static_cast<unsigned>(bits >> (8 * i)));
    }
    const TDataPacket packet = ReadDataPacket(t.b, "edges");
    ASSERT_EQ(packet.Rows.size(), 2u);
    const TRecord& r1 = packet.Rows[0];
    const TRecord& r2 = packet.Rows[1];
    EXPECT_EQ(packet.FieldDefs[3].Size, 300);
    EXPECT_EQ(packet.FieldDefs[4].DataType, TFieldType::ftWideString);
    EXPECT_EQ(packet.FieldDefs[4].Size, 10); // WIDTH counts bytes of UTF-16
    EXPECT_EQ(r1.GetFloat(0), EncodeDate(1, 1, 1));
    EXPECT_EQ(r2.GetFloat(0), EncodeDate(2025, 1, 31));
    EXPECT_EQ(r1.GetFloat(1), 0.0);
    // The last millisecond of the day stays below 1.0.
    EXPECT_EQ(r2.GetFloat(1), 86399999.0 / 86400000.0);
    EXPECT_EQ(r1.GetInt(2), 1);
    EXPECT_EQ(r2.GetInt(2), 0);
    EXPECT_EQ(r1.GetBytes(3), "abc");
    EXPECT_EQ(r2.GetBytes(3), "");
    EXPECT_EQ(r1.GetBytes(4), "Ča");
    EXPECT_EQ(r1.GetFloat(5), EncodeDate(1988, 12, 28));
    // Within 1e-9 days, because date plus time here need not be exactly the double the reader
    // builds.
    EXPECT_NEAR(r2.GetFloat(5), EncodeDate(1988, 12, 28) + EncodeTime(12, 34, 56, 789), 1e-9);
    EXPECT_EQ(r1.GetInt(6), static_cast<std::int64_t>(0x8000000000000000ull));
    EXPECT_EQ(r1.GetInt(7), 0xFFFFFFFFll);
    EXPECT_TRUE(r1.IsNull(8));
    EXPECT_TRUE(r2.IsNull(6));
    EXPECT_TRUE(r2.IsNull(7));
    EXPECT_TRUE(r2.IsNull(8));
}

TEST(TDataPacket, ReadsTextsAndSmallIntegersOfEveryWidth)
{
    // Texts fixed and with 1-, 2- and 4-byte lengths, cut at a NUL before, at and after the eighth byte,
    // windows-1250 letters before and after the NUL; whole numbers of one and two bytes, signed and not.
    TBytes t = Header(8, 2);
    Field(t, "F", 12, 9);
    Field(t, "V1", 1, 0x49);
    Field(t, "V2", 2, 0x49);
    Field(t, "V4", 4, 0x49);
    Field(t, "I1", 1, 1);
    Field(t, "I2", 2, 1);
    Field(t, "U1", 1, 2);
    Field(t, "U2", 2, 2);
    t.U16(0);
    // Row 1: status 0 and two bytes of field statuses, all 0, for eight fields.
    t.U8(0).U8(0).U8(0);
    // F stops at the NUL after its eighth byte, dropping the letter and "xy" that follow it; V1
    // has length 6.
    t.Raw(std::string("abcdefgh\0\xE8xy", 12)).U8(6).Raw("Dvo\xF8\xE1k");
    // V4's four bytes end at the NUL after "x", so it reads as "x".
    t.U16(9).Raw("123456789").U32(4).Raw(std::string("x\0yz", 4));
    // Read signed, 0xFF is -1 and 0xFFFE is -2; read unsigned, the same bit patterns give 255 and
    // 65535.
    t.U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF);
    t.U8(0).U8(0).U8(0);
    // Row 2's F fills all 12 bytes without a NUL, so its last letter is kept. V1 has length 0, and
    // V2's 16 bytes end in a NUL that is cut off.
    t.Raw("12345678901\xE8")
        .U8(0)
        .U16(16)
        .Raw(std::string("abcdefgh\xE8"
                         "bcdefg\0",
                         16));
    t.U32(8).Raw("ABCDEFGH");
    // 0x7F and 0x8000 are the signed extremes 127 and -32768.
    t.U8(0x7F).U16(0x8000).U8(0).U16(1);

    const TDataPacket packet = ReadDataPacket(t.b, "widths");
    ASSERT_EQ(packet.Rows.size(), 2u);
    const TRecord& r1 = packet.Rows[0];
    const TRecord& r2 = packet.Rows[1];
    EXPECT_EQ(r1.GetBytes(0), "abcdefgh");
    EXPECT_EQ(r1.GetBytes(1), "Dvořák");
    EXPECT_EQ(r1.GetBytes(2), "123456789");
    EXPECT_EQ(r1.GetBytes(3), "x");
    EXPECT_EQ(r1.GetInt(4), -1);
    EXPECT_EQ(r1.GetInt(5), -2);
    EXPECT_EQ(r1.GetInt(6), 255);
    EXPECT_EQ(r1.GetInt(7), 65535);
    EXPECT_EQ(r2.GetBytes(0), "12345678901č");
    // A zero length gives an empty text, not null.
    EXPECT_FALSE(r2.IsNull(1));
    EXPECT_EQ(r2.GetBytes(1), "");
    EXPECT_EQ(r2.GetBytes(2), "abcdefghčbcdefg");
    EXPECT_EQ(r2.GetBytes(3), "ABCDEFGH");
    EXPECT_EQ(r2.GetInt(4), 127);
    EXPECT_EQ(r2.GetInt(5), -32768);
    EXPECT_EQ(r2.GetInt(6), 0);
    EXPECT_EQ(r2.GetInt(7), 1);
}

namespace {

// A one-field packet (int32 "A") with the given rows already encoded.
std::string OneIntPacket(std::uint32_t rowCount, const std::string& rows, unsigned version = 1,
                         const std::string& parameters = std::string("\0\0", 2))
{
    // The default parameters are a zero parameter count. Each row is a status byte, one byte of
    // field statuses and a 4-byte value, as row7 below shows.
    TBytes t = Header(1, rowCount, version);
    Field(t, "A", 4, 1);
    t.Raw(parameters).Raw(rows);
    return t.b;
}

// A parameter descriptor of name, size and type, for the caller to follow with the value.
TBytes Param(const std::string& name, unsigned size, unsigned type)
{
    TBytes t;
    t.Str(name).U16(size).U16(type);
    return t;
}

} // namespace

TEST(TDataPacket, RefusesWhatIsNotACompleteFlatDataPacket)
{
    // Status 0, field status 0, then the int 7.
    const std::string row7 = std::string("\0\0\7\0\0\0", 6);
    TBytes composite = Header(2, 0);
    // The expected message below has the type given Adr refused as composite; Ulice gives the
    // packet its second field.
    Field(composite, "Adr", 1, 0x010C);
    Field(composite, "Ulice", 1, 0x49);
    composite.U16(0);
    TBytes unknown = Header(1, 0);
    Field(unknown, "X", 4, 16).U16(0);
    TBytes longString = Header(1, 1);
    // The length 0xFFFF claims far more bytes than the three that follow.
    Field(longString, "S", 2, 0x49).U16(0).U8(0).U8(0).U16(0xFFFF).Raw("abc");
    TBytes badDate = Header(1, 1);
    // Date 0 is refused, while date 1 reads in ReadsValuesAtTheEdgesOfEveryKind.
    Field(badDate, "D", 4, 6).U16(0).U8(0).U8(0).U32(0);
    TBytes delta;
    // One parameter, DATASET_DELTA, of size 4 and type 2, holding 1.
    delta.U16(1).Raw(Param("DATASET_DELTA", 4, 2).b).U32(1);
    TBytes hugeLog;
    // CHANGE_LOG followed by 0xFFFFFFFF, which claims far more bytes than remain.
    hugeLog.U16(1).Raw(Param("CHANGE_LOG", 4, 0x82).b).U32(0xFFFFFFFFu);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // A row count near 2^32 with one stored row must end in the same early-end message as two
    // counted. One row too few counted must be caught as a count mismatch rather than read.
    const Case cases[] = {
        {"empty file", "", "není datový paket"},
        {"text", "hello", "není datový paket"},
        {"wrong signature", std::string("\x96\x19\xE0\xBE", 4) + std::string(40, '\0'), "není datový paket"},
        {"version 0", OneIntPacket(1, row7, 0), "verze 0"},
        {"version 4", OneIntPacket(1, row7, 4), "verze 4"},
        {"more rows counted than stored", OneIntPacket(2, row7), "končí předčasně (řádek 2 z 2)"},
        {"fewer rows counted than stored", OneIntPacket(1, row7 + row7), "počet řádků v hlavičce nesouhlasí"},
        {"row count near 2^32", OneIntPacket(0xFFFFFFFFu, row7), "končí předčasně"},
        {"composite field", composite.b, "pole \"Adr\" je složené"},
        {"unknown base type", unknown.b, "pole \"X\" má neznámý typ 16"},
        {"string longer than the file", longString.b, "končí předčasně (řádek 1 z 1)"},
        {"date 0", badDate.b, "neplatné datum 0"},
        {"change packet", OneIntPacket(0, "", 1, delta.b), "paket změn"},
        {"change log longer than the file", OneIntPacket(0, "", 1, hugeLog.b), "končí předčasně (parametry"},
        {"xml that is not well formed", "<DATAPACKET><METADATA>", "není to platné XML"},
        {"xml of another kind", "<?xml version=\"1.0\"?><html/>", "není datový paket"},
        {"xml without fields", "<DATAPACKET Version=\"2.0\"/>", "chybí popis polí"},
        {"xml nested field",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"nested\"><FIELDS/></FIELD></FIELDS>"
         "</METADATA></DATAPACKET>",
         "pole \"N\" je složené"},
        {"xml unknown type",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
         "fieldtype=\"r16\"/></FIELDS></METADATA></DATAPACKET>",
         "neznámý typ \"r16\""},
        {"xml change packet",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS><PARAMS "
         "DATASET_DELTA=\"1\"/></METADATA></DATAPACKET>",
         "paket změn"},
        {"xml value that is not a number",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
         "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW "
         "N=\"1\"/><ROW N=\"x1\"/></ROWDATA></DATAPACKET>",
         "hodnota \"x1\" pole \"N\" v řádku 2 není platná"},
        {"xml date that does not exist",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" "
         "fieldtype=\"date\"/></FIELDS></METADATA><ROWDATA><ROW "
         "D=\"20250230\"/></ROWDATA></DATAPACKET>",
         "hodnota \"20250230\" pole \"D\""},
    };
    // Every message must hold both its expected text and the name passed in, vstup.cds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadDataPacket(c.bytes, "vstup.cds");
            ADD_FAILURE() << "read";
        } catch (const EDatabaseError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_NE(message.find("vstup.cds"), std::string::npos) << message;
        }
    }
}

TEST(TDataPacket, ReadsXmlPacketsAsTheFormatNoteDescribes)
{
    // A UTF-8 byte-order mark and spaces come before the root, and type names and the width
    // attribute appear in upper and lower case. The CHANGE_LOG and RowState values decide which
    // rows are visible.
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET "
        "Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"Species_No\" fieldname=\"Species No\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"Nazev\" fieldtype=\"STRING\" width=\"20\"/>"
        "<FIELD attrname=\"Uni\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
        "<FIELD attrname=\"Cas\" fieldtype=\"time\"/>"
        "<FIELD attrname=\"Kdy\" fieldtype=\"dateTime\"/>"
        "<FIELD attrname=\"Ano\" fieldtype=\"boolean\"/>"
        "<FIELD attrname=\"Castka\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"Pozn\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
        "<FIELD attrname=\"Data\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
        "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 0 4 4 1 8 3 0 2\" LCID=\"1029\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"5\" Species_No=\"1\" Nazev=\"stará\"/>"
        "<ROW RowState=\"4\" Species_No=\"2\" Nazev=\"\" Uni=\"&#268;&#345;\" Cas=\"10:00:00000\" "
        "Kdy=\"19880503T12:00:00500\" Ano=\"true\" Castka=\"19.6850393700787\" Pozn=\"a&#013;&#010;b\" "
        "Data=\"AAEC/w==\"/>"
        "<ROW RowState=\"6\" Species_No=\"3\"/>"
        "<ROW RowState=\"8\" Species_No=\"1\" Nazev=\"nová\" Kdy=\"19881228\" Ano=\"FALSE\"/>"
        "</ROWDATA></DATAPACKET>";
    const TDataPacket packet = ReadDataPacket(xml, "vstup.xml");
    EXPECT_EQ(packet.Format, TDataPacketFormat::dfXML);
    EXPECT_FALSE(packet.XmlUtf8);
    EXPECT_EQ(packet.Lcid, 1029);
    ASSERT_EQ(packet.FieldDefs.size(), 9u);
    // fieldname takes the place of attrname, so the name keeps its space.
    EXPECT_EQ(packet.FieldDefs[0].Name, "Species No");
    EXPECT_EQ(packet.FieldDefs[1].Size, 20);
    EXPECT_EQ(packet.FieldDefs[2].DataType, TFieldType::ftWideString);
    // WIDTH 40 of a string.uni field gives Size 20.
    EXPECT_EQ(packet.FieldDefs[2].Size, 20);
    EXPECT_EQ(packet.FieldDefs[6].DataType, TFieldType::ftCurrency);
    EXPECT_EQ(packet.FieldDefs[7].DataType, TFieldType::ftMemo);
    EXPECT_EQ(packet.FieldDefs[8].DataType, TFieldType::ftBlob);
    // Visible: the modified row 4 in the place of its original row 1, then row 2; row 3 was deleted.
    ASSERT_EQ(packet.Rows.size(), 2u);
    const TRecord& modified = packet.Rows[0];
    const TRecord& inserted = packet.Rows[1];
    EXPECT_EQ(modified.GetBytes(1), "nová");
    EXPECT_EQ(modified.GetFloat(4), EncodeDate(1988, 12, 28));
    // "FALSE" reads as 0 as "true" reads as 1, so case is ignored.
    EXPECT_EQ(modified.GetInt(5), 0);
    EXPECT_TRUE(modified.IsNull(2));  // an absent attribute is null
    EXPECT_FALSE(inserted.IsNull(1)); // an empty attribute is an empty text
    EXPECT_EQ(inserted.GetBytes(1), "");
    EXPECT_EQ(inserted.GetBytes(2), "Čř");
    // "10:00:00000" ends in three digits of milliseconds, as "12:00:00500" gives 500 ms.
    EXPECT_EQ(inserted.GetFloat(3), EncodeTime(10, 0, 0));
    EXPECT_EQ(inserted.GetFloat(4), EncodeDate(1988, 5, 3) + EncodeTime(12, 0, 0, 500));
    EXPECT_EQ(inserted.GetInt(5), 1);
    EXPECT_EQ(inserted.GetFloat(6), 19.6850393700787);
    // The character references &#013; and &#010; read as CR and LF.
    EXPECT_EQ(inserted.GetBytes(7), "a\r\nb");
    // The Binary value is read as base64, giving these four bytes.
    EXPECT_EQ(inserted.GetBytes(8), std::string("\0\1\2\xFF", 4));
}

TEST(TDataPacket, ReadsRaw8BitXmlWithoutDeclarationAsWindows1250)
{
    const std::string xml =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"J\" fieldtype=\"string\" "
        "WIDTH=\"10\"/></FIELDS></METADATA><ROWDATA><ROW J=\"\xC8\xED\x9A\"/></ROWDATA></DATAPACKET>";
    // The ROW value holds raw 8-bit bytes and nothing declares an encoding; the reader takes them
    // as windows-1250.
    const TDataPacket packet = ReadDataPacket(xml, "vstup.xml");
    ASSERT_EQ(packet.Rows.size(), 1u);
    EXPECT_EQ(packet.Rows[0].GetBytes(0), "Číš");
}

TEST(TDataPacket, EightBitTextFollowsTheLocaleOfThePacket)
{
    // With lcid 0 no parameter is written; otherwise one LCID parameter of size 4 and type 1 holds
    // it. The row is status, field status, length 2 and two bytes.
    auto packet = [](std::int32_t lcid) {
        TBytes t = Header(1, 1);
        WidthProperty(Field(t, "S", 1, 0x49, 1), 10);
        if (lcid) {
            t.U16(1).Raw(Param("LCID", 4, 1).b).U32(static_cast<std::uint32_t>(lcid));
        } else {
            t.U16(0);
        }
        t.U8(0).U8(0).U8(2).Raw("\x8A\xE8");
        return t.b;
    };
    EXPECT_EQ(ReadDataPacket(packet(0), "x").Rows[0].GetBytes(0), "Šč");    // windows-1250
    EXPECT_EQ(ReadDataPacket(packet(1029), "x").Rows[0].GetBytes(0), "Šč"); // Czech
    EXPECT_EQ(ReadDataPacket(packet(2057), "x").Rows[0].GetBytes(0), "Šè"); // English: windows-1252
}

TEST(TDataPacket, RefusesAByteTheCodePageLeavesUndefinedNamingTheRowAndField)
{
    // 0x81 and 0x98 have no character in windows-1250; read as U+FFFD they would change the value unseen.
    struct Case
    {
        TFieldType type;
        int size;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {{TFieldType::ftString, 12,
                           "81\x81"
                           "23",
                           "0x81"},
                          {TFieldType::ftFixedChar, 12, "\x98x", "0x98"},
                          {TFieldType::ftMemo, 0, "Zn\xE1k\x81y", "0x81"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TClientDataSet data;
        data.FieldDefs().Add("Cislo", TFieldType::ftInteger);
        data.FieldDefs().Add("DIC", c.type, c.size);
        data.CreateDataSet();
        // Two rows, so the changed second row must be named as row 2 of 2.
        for (const char* text : {"prvni", "ZNACKA"}) {
            data.Append();
            data.FieldByName("Cislo")->SetAsInteger(1);
            data.FieldByName("DIC")->SetAsString(text);
            data.Post();
        }
        std::string bytes = data.SaveToBytes();
        const std::size_t at = bytes.find("ZNACKA");
        ASSERT_NE(at, std::string::npos);
        // The replacement is padded with NULs to the 6 bytes of "ZNACKA", so every length in the
        // packet stays right.
        bytes.replace(at, 6, c.bytes + std::string(6 - c.bytes.size(), '\0'));
        try {
            ReadDataPacket(bytes, "SHV.cds");
            ADD_FAILURE() << "the packet was read";
        } catch (const EDatabaseError& e) {
            // The message names packet, row, field and the byte that has no character in
            // windows-1250.
            EXPECT_EQ(e.Message(), "Datový paket SHV.cds, řádek 2 z 2, pole „DIC“: bajt " + c.shown +
                                       " není znak kódové stránky windows-1250.");
        }
    }
    // The same letters that windows-1250 has are read as before.
    TClientDataSet data;
    data.FieldDefs().Add("DIC", TFieldType::ftString, 12);
    data.CreateDataSet();
    data.Append();
    data.FieldByName("DIC")->SetAsString("Čáp");
    data.Post();
    // A text of letters windows-1250 has must still read.
    EXPECT_EQ(ReadDataPacket(data.SaveToBytes(), "x").Rows[0].GetBytes(0), "Čáp");
}

TEST(TDataPacket, DecodesAndWritesPackedDecimals)
{
    // Not yet confirmed on a real file: byte 0 digits, byte 1 sign and places, then nibbles.
    TBytes t = Header(1, 3);
    // Size 5 holds the five bytes per value, WIDTH 6 becomes Precision and DECIMALS 2 becomes
    // Size, as the checks below show; props 2 counts both properties.
    WidthProperty(Field(t, "B", 5, 5, 2), 6).Str("DECIMALS").U16(2).U16(2).U16(2);
    t.U16(0);
    // Digits 012345 with 2 places read as 123.45.
    t.U8(0).U8(0).U8(6).U8(2).U8(0x01).U8(0x23).U8(0x45);    // digits 012345, 2 places
    // 0x82 carries the sign besides the 2 places, so digits 000005 give -0.05.
    t.U8(0).U8(0).U8(6).U8(0x82).U8(0x00).U8(0x00).U8(0x05); // -0.05
    t.U8(0).U8(0).U8(6).U8(0x40).U8(0).U8(0).U8(0);          // blank
    const TDataPacket packet = ReadDataPacket(t.b, "bcd");
    ASSERT_EQ(packet.FieldDefs[0].DataType, TFieldType::ftBCD);
    EXPECT_EQ(packet.FieldDefs[0].Precision, 6);
    EXPECT_EQ(packet.FieldDefs[0].Size, 2);
    ASSERT_EQ(packet.Rows.size(), 3u);
    EXPECT_DOUBLE_EQ(packet.Rows[0].GetFloat(0), 123.45);
    EXPECT_DOUBLE_EQ(packet.Rows[1].GetFloat(0), -0.05);
    EXPECT_TRUE(packet.Rows[2].IsNull(0));
    // Written back, the first two rows give the same bytes (the blank one is written as null).
    std::vector<const TRecord*> rows = {&packet.Rows[0], &packet.Rows[1]};
    const std::string written = WriteBinaryDataPacket(packet.FieldDefs, rows);
    // Each value is written as the same 5 bytes it was read from: digit count, sign and places,
    // then the nibbles.
    EXPECT_NE(written.find(std::string("\x06\x02\x01\x23\x45", 5)), std::string::npos);
    EXPECT_NE(written.find(std::string("\x06\x82\x00\x00\x05", 5)), std::string::npos);
}

namespace {

// ASSERT failures return only from this helper, so the calling test carries on.
void ExpectSameRows(const TDataPacket& a, const TDataPacket& b)
{
    ASSERT_EQ(a.Rows.size(), b.Rows.size());
    ASSERT_EQ(a.FieldDefs.size(), b.FieldDefs.size());
    for (std::size_t f = 0; f < a.FieldDefs.size(); ++f) {
        EXPECT_EQ(a.FieldDefs[f].Name, b.FieldDefs[f].Name);
        EXPECT_EQ(a.FieldDefs[f].DataType, b.FieldDefs[f].DataType);
        EXPECT_EQ(a.FieldDefs[f].Size, b.FieldDefs[f].Size);
    }
    for (std::size_t r = 0; r < a.Rows.size(); ++r)
        for (int f = 0; f < static_cast<int>(a.FieldDefs.size()); ++f) {
            SCOPED_TRACE("row " + std::to_string(r) + " field " +
                         a.FieldDefs[static_cast<std::size_t>(f)].Name);
            ASSERT_EQ(a.Rows[r].IsNull(f), b.Rows[r].IsNull(f));
            // Values are compared through the accessor matching the field's storage kind; floats
            // must be exactly equal.
            switch (StorageKindOf(a.FieldDefs[static_cast<std::size_t>(f)].DataType)) {
            case TStorageKind::skInt:
                EXPECT_EQ(a.Rows[r].GetInt(f), b.Rows[r].GetInt(f));
                break;
            case TStorageKind::skFloat:
                EXPECT_EQ(a.Rows[r].GetFloat(f), b.Rows[r].GetFloat(f));
                break;
            case TStorageKind::skBytes:
                EXPECT_EQ(a.Rows[r].GetBytes(f), b.Rows[r].GetBytes(f));
                break;
            }
        }
}

std::vector<const TRecord*> Pointers(const TDataPacket& packet)
{
    return Pointers(packet.Rows);
}

} // namespace

TEST(TDataPacket, SamplesSurviveARoundTripThroughOurWriters)
{
    const char* files[] = {"md7-workers-inserted-changelog.cds", "md7-mybase2-minimal.cds",
                           "md7-servdb-float-date.cds",          "md7-country-modify-insert-delete.cds",
                           "md7-customer-timestamp-nulls.cds",   "md7-customer-sqldatetime.xml"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string path = SharedFixture(std::string("datapackets/") + file);
        SKIP_WITHOUT_SHARED(path);
        const TDataPacket original = ReadDataPacket(ReadFile(path), path);
        TDataPacketWriteOptions options;
        options.Lcid = original.Lcid;
        // Writing with the packet's Lcid keeps 8-bit texts in the code page they were read with.
        const std::string binary = WriteBinaryDataPacket(original.FieldDefs, Pointers(original), options);
        const TDataPacket fromBinary = ReadDataPacket(binary, "copy");
        ExpectSameRows(original, fromBinary);
        // The copy written again from what was read must equal it byte for byte.
        EXPECT_EQ(WriteBinaryDataPacket(fromBinary.FieldDefs, Pointers(fromBinary), options), binary);
        // The XML form is written from the original and must read back to the same rows.
        const std::string xml = WriteXmlDataPacket(original.FieldDefs, Pointers(original), options);
        ExpectSameRows(original, ReadDataPacket(xml, "copy.xml"));
    }
}

TEST(TDataPacket, WritesXmlAsTheFormatNoteShows)
{
    TFieldDefs defs;
    defs.Add("Species No", TFieldType::ftFloat);
    defs.Add("Text", TFieldType::ftString, 10);
    defs.Add("Kdy", TFieldType::ftDateTime);
    defs.Add("Ano", TFieldType::ftBoolean);
    std::vector<TRecord> rows;
    rows.emplace_back(4);
    rows.back().SetFloat(0, 4.5);
    rows.back().SetBytes(1, "a<&>\"'\r\nČ");
    rows.back().SetFloat(2, EncodeDate(1988, 5, 3) + EncodeTime(12, 0, 0));
    rows.back().SetInt(3, 1);
    rows.emplace_back(4);
    rows.back().SetFloat(0, 40000);
    rows.back().SetFloat(2, EncodeDate(1988, 12, 28));
    // A field name with a space gets an attrname with "_" plus a fieldname. Special characters
    // become entities, and CR, LF and Č become character references. A midnight date-time is
    // written as the date alone, and fields row 2 never sets are left out of its ROW.
    const std::string expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"Species_No\" fieldname=\"Species No\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"Text\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"Kdy\" "
        "fieldtype=\"dateTime\"/>"
        "<FIELD attrname=\"Ano\" fieldtype=\"boolean\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW Species_No=\"4.5\" Text=\"a&lt;&amp;&gt;&quot;&apos;&#013;&#010;&#268;\" "
        "Kdy=\"19880503T12:00:00000\" "
        "Ano=\"TRUE\"/><ROW Species_No=\"40000\" Kdy=\"19881228\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(WriteXmlDataPacket({defs.begin(), defs.end()}, Pointers(rows)), expected);
}

TEST(TDataPacket, XmlWriterNeverWritesACharacterXmlForbids)
{
    TFieldDefs defs;
    defs.Add("S", TFieldType::ftWideString, 20);
    // U+FFFF and U+FFFE are dropped, and a byte sequence that is not valid UTF-8 reads back with
    // one U+FFFD per byte: 3 for the surrogate, 2 for the overlong NUL and 4 beyond U+10FFFF.
    const struct
    {
        const char* name;
        std::string value;
        const char* read;
    } cases[] = {
        {"U+FFFF",
         "a\xEF\xBF\xBF"
         "b",
         "ab"},
        {"U+FFFE",
         "\xEF\xBF\xBE"
         "c",
         "c"},
        {"surrogate", "d\xED\xA0\x80", "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong NUL", "e\xC0\x80", "e\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // Both the 8-bit and the UTF-8 XML form must keep to this.
    for (const bool utf8 : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (utf8 ? " (UTF-8)" : ""));
            std::vector<TRecord> rows;
            rows.emplace_back(1);
            rows.back().SetBytes(0, c.value);
            TDataPacketWriteOptions options;
            options.XmlUtf8 = utf8;
            const std::string xml = WriteXmlDataPacket({defs.begin(), defs.end()}, Pointers(rows), options);
            // None of these character references may appear, whatever the input.
            for (const char* forbidden : {"&#65535;", "&#65534;", "&#55296;", "&#0;", "&#1114112;"})
                EXPECT_EQ(xml.find(forbidden), std::string::npos) << xml;
            const TDataPacket back = ReadDataPacket(xml, "zpet.xml");
            ASSERT_EQ(back.Rows.size(), 1u);
            EXPECT_EQ(back.Rows[0].GetBytes(0), c.read);
        }
    }
}

TEST(TDataPacket, FieldNamesBeyondAsciiSurviveBothForms)
{
    TBytes t = Header(3, 1);
    // The name is windows-1250 bytes, read back as "Číslo".
    Field(t,
          "\xC8\xED"
          "slo",
          4, 1); // "Číslo" in windows-1250
    Field(t, "A B", 4, 1);
    Field(t, "A_B", 4, 1);
    // No parameters, status 0, one status byte for three fields, then the values 1, 2 and 3.
    t.U16(0).U8(0).U8(0).U32(1).U32(2).U32(3);
    const TDataPacket packet = ReadDataPacket(t.b, "jmena");
    ASSERT_EQ(packet.FieldDefs.size(), 3u);
    EXPECT_EQ(packet.FieldDefs[0].Name, "Číslo");
    std::vector<const TRecord*> rows = {&packet.Rows[0]};
    const std::string binary = WriteBinaryDataPacket(packet.FieldDefs, rows);
    // The binary name keeps its length byte 5 and its windows-1250 bytes.
    EXPECT_NE(binary.find("\x05\xC8\xEDslo"), std::string::npos);
    const std::string xml = WriteXmlDataPacket(packet.FieldDefs, rows);
    // Each non-ASCII letter becomes "_" in attrname, and the real name goes into fieldname as
    // character references.
    EXPECT_NE(xml.find("attrname=\"__slo\" fieldname=\"&#268;&#237;slo\""), std::string::npos) << xml;
    // The field really named A_B gets A_B_2, since the space in "A B" also maps to "_" and
    // attrnames must stay unique.
    EXPECT_NE(xml.find("attrname=\"A_B_2\" fieldname=\"A_B\""), std::string::npos) << xml;
    const TDataPacket back = ReadDataPacket(xml, "jmena.xml");
    ASSERT_EQ(back.FieldDefs.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(back.FieldDefs[static_cast<std::size_t>(f)].Name,
                  packet.FieldDefs[static_cast<std::size_t>(f)].Name);
        // Read back from XML, names come from fieldname and the values keep their order.
        EXPECT_EQ(back.Rows[0].GetInt(f), f + 1);
    }
}

// A packet never declares a document type; one that does is hostile or foreign, and is refused before any
// entity it declares is expanded or any external part is looked up.
TEST(TDataPacket, RefusesXmlWithADocumentType)
{
    const char* files[] = {
        "doctype-internal-entity.xml",
        "doctype-external-dtd.xml",
        "doctype-external-entity.xml",
        "doctype-entity-expansion.xml",
        "doctype-entity-repeated-in-attribute.xml",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadFile(TestData(std::string("dataset/corpus/") + file));
        try {
            ReadDataPacket(bytes, "cizi.xml");
            ADD_FAILURE() << "read";
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(),
                         "Soubor cizi.xml není datový paket: obsahuje deklaraci typu dokumentu (DOCTYPE)");
        }
    }
}

// libxml2 checks an element's attributes for duplicates in quadratic time: a row of 100,000 attributes would
// take minutes to refuse, so an element with more than any packet's rows hold is refused before parsing.
TEST(TDataPacket, RefusesAnElementWithMoreAttributesThanAnyPacketHasFieldsBeforeParsing)
{
    // One row holding N=1 comes first, so each case's row is row 2.
    const std::string head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" "
                             "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW N=\"1\"/>";
    // Builds a ROW element with attributes a0, a1 and so on, all holding value.
    auto row = [](int attributes, const std::string& value) {
        std::string text = "<ROW";
        for (int a = 0; a < attributes; ++a)
            text += " a" + std::to_string(a) + "=\"" + value + "\"";
        return text + "/>";
    };
    const std::string tail = "</ROWDATA></DATAPACKET>";
    struct Case
    {
        const char* name;
        std::string xml;
        const char* message;
    };
    // 4096 attributes read and 4097 are refused. The unclosed first case still gets the attribute
    // message, so the count runs before the XML parser.
    const Case cases[] = {
        // Left unclosed: the parser, had it run, would have called it "není to platné XML".
        {"100,000 attributes in the second row", head + row(100000, "x"),
         "řádek 2 (prvek ROW) má víc než 4096 atributů"},
        {"4097 attributes", head + row(4097, "x") + tail, "řádek 2 (prvek ROW) má víc než 4096 atributů"},
        {"4097 attributes on the root", "<DATAPACKET" + row(4097, "x").substr(4) + tail,
         "prvek DATAPACKET má víc než 4096 atributů"},
        {"4096 attributes", head + row(4096, "x") + tail, nullptr},
        // "=" in values, comments and CDATA-like text is no attribute.
        {"signs in values",
         head + row(3, std::string(5000, '=')) + "<!--" + std::string(5000, '=') + "-->" + tail, nullptr},
        {"signs in single quotes", head + "<ROW z='" + std::string(5000, '=') + "' N='2'/>" + tail, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const TDataPacket packet = ReadDataPacket(c.xml, "vstup.xml");
            // A case that reads must have no expected message and yield both rows.
            EXPECT_EQ(c.message, nullptr) << "read " << packet.Rows.size() << " rows";
            EXPECT_EQ(packet.Rows.size(), 2u);
        } catch (const EDatabaseError& e) {
            ASSERT_NE(c.message, nullptr) << e.what();
            // The refusal message is the whole text, with nothing from the parser after it.
            EXPECT_EQ(std::string(e.what()),
                      std::string("Datový paket vstup.xml nelze načíst: ") + c.message);
        }
    }
}

TEST(TDataPacket, RefusesAnUndefinedEntityInsteadOfReadingItEmpty)
{
    const std::string bytes = ReadFile(TestData("dataset/corpus/undefined-entity-in-attribute.xml"));
    try {
        const TDataPacket packet = ReadDataPacket(bytes, "vstup.xml");
        ADD_FAILURE() << "read " << packet.Rows.size() << " rows";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(),
                     "Datový paket vstup.xml nelze načíst: odkazuje na nedefinovanou entitu &nikde;");
    }
}

TEST(TDataPacket, ReadsPredefinedEntitiesAndCharacterReferencesInValues)
{
    const std::string xml =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
        "WIDTH=\"40\"/></FIELDS></METADATA><ROWDATA><ROW N=\"&lt;a&amp;b&gt; &quot;&apos;&#38;&#x10C;\"/>"
        "</ROWDATA></DATAPACKET>";
    const TDataPacket packet = ReadDataPacket(xml, "vstup.xml");
    ASSERT_EQ(packet.Rows.size(), 1u);
    // Predefined entities, the decimal &#38; and the hexadecimal &#x10C; all resolve in attribute
    // values.
    EXPECT_EQ(packet.Rows[0].GetBytes(0), "<a&b> \"'&Č");
}

TEST(TDataPacket, FuzzCorpusInputsReadOrAreRefusedCleanly)
{
    int read = 0;
    // Every file in the corpus directory is tried, including those earlier tests use.
    for (const auto& entry : std::filesystem::directory_iterator(TestData("dataset/corpus"))) {
        SCOPED_TRACE(entry.path().filename().string());
        // Only EDatabaseError counts as a refusal; any other exception escapes the loop and fails
        // the test. What reads must survive a binary write and reread with its row count.
        try {
            const TDataPacket packet = ReadDataPacket(ReadFile(entry.path().string()), "corpus");
            const std::string copy = WriteBinaryDataPacket(packet.FieldDefs, Pointers(packet));
            EXPECT_EQ(ReadDataPacket(copy, "copy").Rows.size(), packet.Rows.size());
            ++read;
        } catch (const EDatabaseError&) {
        }
    }
    // At least three corpus files must read, so the loop cannot pass by refusing everything.
    EXPECT_GE(read, 3);
}

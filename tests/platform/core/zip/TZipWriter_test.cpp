/*
 * Checks TZipWriter, which collects named entries and produces a zip archive of deflated entries
 * through Finish or SaveToFile. Most tests read the archive back with the test support's zip
 * reader. One test walks every header field by hand with Le, rebuilds the expected timestamp with
 * DosStamp and unpacks the data through zlib with InflateRaw. Stored names lose any drive or
 * folder, and a repeated name replaces the earlier entry's content.
 */
#include "platform/core/zip/TZipWriter.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"
#include "support/ZipArchive.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Deflated is the zip compression method number for deflate; Utf8Name is the general purpose flag
// bit that marks an entry name as UTF-8.
constexpr unsigned long Deflated = 8, Utf8Name = 0x800;
// General purpose flags of a deflated entry: the name is UTF-8, packed at the best compression.
constexpr std::uint32_t Flags = Utf8Name | 0x2;

// Reads size bytes at offset at as a little-endian unsigned number, starting from the last byte so
// the first one ends in the low bits: bytes 0x14 0x00 give 20. bytes.at throws std::out_of_range
// if a field runs past the end.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The MS-DOS stamp as one number, date in the high half: later times give larger numbers.
std::uint32_t DosStamp(std::time_t when)
{
    // t is filled in local time. tm_year counts from 1900 and the DOS year from 1980, hence -80,
    // so a tm_year of 120 gives 40. tm_mon counts from 0, and the DOS time keeps seconds in
    // two-second steps.
    std::tm t{};
    localtime_r(&when, &t);
    const auto date = static_cast<std::uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    const auto time = static_cast<std::uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    return date << 16 | time;
}

// Unpacks a raw deflate stream, which is how a zip entry stores its data, without a zlib header;
// the negative window bits select that. size is the expected length and bounds the output buffer.
std::string InflateRaw(const std::string& deflated, std::size_t size)
{
    std::string out(size, '\0');
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A single call with Z_FINISH must end the stream; any result other than Z_STREAM_END fails
    // the test.
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the deflated stream";
    // Trims to the bytes actually produced, so a short result shows up as a mismatch rather than
    // as trailing zeros.
    return out.substr(0, out.size() - z.avail_out);
}

} // namespace

TEST(ZipWriter, WritesDeflatedEntriesThatAnotherReaderReadsBack)
{
    TZipWriter writer;
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>" + std::string(5000, 'x') + "</a>\n";
    writer.AddEntry("JMHZ.xml", xml);
    // An empty entry with a non-ASCII name tests empty content and the UTF-8 name flag.
    writer.AddEntry("prázdný.txt", "");
    const std::string bytes = writer.Finish();
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_LT(bytes.size(), xml.size()); // deflated
    const auto entries = ReadZipBytes(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "JMHZ.xml");
    EXPECT_EQ(entries[0].Bytes, xml);
    EXPECT_EQ(entries[0].Method, Deflated);
    EXPECT_EQ(entries[1].Name, "prázdný.txt");
    EXPECT_EQ(entries[1].Bytes, "");
    EXPECT_EQ(entries[1].Flags & Utf8Name, Utf8Name);
    // After Finish the writer holds no entries.
    EXPECT_TRUE(writer.Entries().empty());
}

// The one-entry archive the monthly report writes, field by field as the format lays it out: an entry's
// local header, its deflated bytes, its central directory record and the end record.
TEST(ZipWriter, OneEntryArchiveIsLaidOutAsTheFormatSays)
{
    const std::string name = "JMHZ-měsíc.xml";
    const std::string xml = "<?xml version=\"1.0\"?>\n<n1:jmhz>" + std::string(3000, 'z') + "</n1:jmhz>\n";
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size())));
    TZipWriter writer;
    // The entry is added with a drive and folder prefix. Only the bare name is stored, which the
    // name length and bytes checked below rely on.
    writer.AddEntry("C:\\Mzdy\\" + name, xml);
    // Stamps taken just before and just after Finish bracket the modification time in the archive,
    // in the same local time and two-second units.
    const std::uint32_t before = DosStamp(std::time(nullptr));
    const std::string zip = writer.Finish();
    const std::uint32_t after = DosStamp(std::time(nullptr));

    ASSERT_GE(zip.size(), 22u);
    // With no archive comment, the end record is the last 22 bytes.
    const std::size_t end = zip.size() - 22;
    ASSERT_EQ(zip.substr(end, 4), std::string("PK\x05\x06", 4));
    EXPECT_EQ(Le(zip, end + 8, 2), 1u);  // entries on this disk
    EXPECT_EQ(Le(zip, end + 10, 2), 1u); // entries in all
    EXPECT_EQ(Le(zip, end + 20, 2), 0u); // no comment
    const std::size_t central = Le(zip, end + 16, 4);
    // The directory's offset plus its size must land exactly on the end record, so nothing lies
    // between the two.
    ASSERT_EQ(central + Le(zip, end + 12, 4), end);

    ASSERT_EQ(zip.substr(central, 4), std::string("PK\x01\x02", 4));
    EXPECT_EQ(Le(zip, central + 6, 2), 20u); // version needed: deflate
    EXPECT_EQ(Le(zip, central + 8, 2), Flags);
    EXPECT_EQ(Le(zip, central + 10, 2), Deflated);
    // The central record holds the time at offset 12 and the date at 14; joined with the date
    // high, they compare directly with DosStamp.
    const std::uint32_t stamp = Le(zip, central + 14, 2) << 16 | Le(zip, central + 12, 2);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(Le(zip, central + 16, 4), crc);
    const std::uint32_t packed = Le(zip, central + 20, 4);
    EXPECT_EQ(Le(zip, central + 24, 4), xml.size());
    ASSERT_EQ(Le(zip, central + 28, 2), name.size());
    EXPECT_EQ(Le(zip, central + 30, 2) + Le(zip, central + 32, 2), 0u); // no extra field, no comment
    EXPECT_EQ(Le(zip, central + 42, 4), 0u);                            // the local header's offset
    EXPECT_EQ(zip.substr(central + 46, name.size()), name);
    EXPECT_EQ(central + 46 + name.size(), end);

    ASSERT_EQ(zip.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(Le(zip, 4, 2), 20u);
    EXPECT_EQ(Le(zip, 6, 2), Flags); // no data descriptor (0x8): sizes and CRC stand in the header
    EXPECT_EQ(Le(zip, 8, 2), Deflated);
    EXPECT_EQ(Le(zip, 10, 4), Le(zip, central + 12, 4));
    EXPECT_EQ(Le(zip, 14, 4), crc);
    EXPECT_EQ(Le(zip, 18, 4), packed);
    EXPECT_EQ(Le(zip, 22, 4), xml.size());
    ASSERT_EQ(Le(zip, 26, 2), name.size());
    // Data starts after the fixed 30-byte local header, the name and any extra field.
    const std::size_t data = 30 + name.size() + Le(zip, 28, 2);
    EXPECT_EQ(zip.substr(30, name.size()), name);
    // The packed data runs right up to the central directory.
    ASSERT_EQ(data + packed, central);
    EXPECT_LT(packed, xml.size());
    EXPECT_EQ(InflateRaw(zip.substr(data, packed), xml.size()), xml);
}

TEST(ZipWriter, StoresNamesWithoutDriveOrFoldersAndReplacesTheSameName)
{
    struct Case
    {
        const char* name;
        const char* stored;
    };
    // Backslash and slash folders, a drive letter with no separator, and a plain name.
    const Case cases[] = {{"C:\\Data\\JMHZ.xml", "JMHZ.xml"},
                          {"/tmp/a/b.xml", "b.xml"},
                          {"D:c.xml", "c.xml"},
                          {"plain.xml", "plain.xml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZipWriter writer;
        writer.AddEntry(c.name, "1");
        const auto entries = ReadZipBytes(writer.Finish());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Name, c.stored);
    }
    TZipWriter writer;
    writer.AddEntry("JMHZ.xml", "first");
    writer.AddEntry("other.txt", "o");
    // The same stored name again: its content replaces the first entry's, and the entry keeps its
    // place ahead of other.txt.
    writer.AddEntry("C:\\x\\JMHZ.xml", "second");
    ASSERT_EQ(writer.Entries().size(), 2u);
    const auto entries = ReadZipBytes(writer.Finish());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "JMHZ.xml");
    EXPECT_EQ(entries[0].Bytes, "second");
    // A name ending in a folder separator leaves no file name, and it is refused with Exception.
    EXPECT_THROW(writer.AddEntry("folder/", "x"), Exception);
}

// Checked by its bytes alone: minizip's reader takes an end record at the archive's first byte for none.
TEST(ZipWriter, EmptyArchiveIsItsEndRecord)
{
    TZipWriter writer;
    // The 22-byte end record: the signature, then every count, size and offset zero.
    EXPECT_EQ(writer.Finish(), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

TEST(ZipWriter, SaveReplacesAnExistingArchiveRatherThanMergingIntoIt)
{
    TTempFolder folder;
    const std::string path = folder.File("JMHZ.zip");
    TZipWriter old;
    old.AddEntry("stary.txt", "old");
    old.AddEntry("JMHZ.xml", "old");
    // The first archive on disk holds two entries; the second save must leave only its own.
    old.SaveToFile(path);
    TZipWriter writer;
    writer.AddEntry("JMHZ.xml", "new");
    writer.SaveToFile(path);
    const auto entries = ReadZipFile(path);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "JMHZ.xml");
    EXPECT_EQ(entries[0].Bytes, "new");
}

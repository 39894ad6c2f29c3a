#include "platform/core/zip/TZipWriter.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <map>

namespace {

struct TReadEntry
{
    std::string Bytes;
    std::uint16_t Method = 0;
};

// Reads an archive back with libzip itself, so that the writer is not checked against its own reading.
std::map<std::string, TReadEntry> ReadArchive(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        ADD_FAILURE() << "libzip cannot open the archive: " << zip_error_strerror(&error);
        return {};
    }
    std::map<std::string, TReadEntry> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string data(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(file, data.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_fclose(file);
        entries[stat.name] = {data, stat.comp_method};
    }
    zip_close(archive);
    return entries;
}

} // namespace

TEST(ZipWriter, WritesDeflatedEntriesThatLibzipReadsBack)
{
    TZipWriter writer;
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>" + std::string(5000, 'x') + "</a>\n";
    writer.AddEntry("JMHZ.xml", xml);
    writer.AddEntry("prázdný.txt", "");
    const std::string bytes = writer.Finish();
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_LT(bytes.size(), xml.size()); // deflated
    const auto entries = ReadArchive(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("JMHZ.xml").Bytes, xml);
    EXPECT_EQ(entries.at("JMHZ.xml").Method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.at("prázdný.txt").Bytes, "");
    EXPECT_TRUE(writer.Entries().empty());
}

TEST(ZipWriter, StoresNamesWithoutDriveOrFoldersAndReplacesTheSameName)
{
    struct Case
    {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {{"C:\\Data\\JMHZ.xml", "JMHZ.xml"},
                          {"/tmp/a/b.xml", "b.xml"},
                          {"D:c.xml", "c.xml"},
                          {"plain.xml", "plain.xml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZipWriter writer;
        writer.AddEntry(c.name, "1");
        EXPECT_EQ(ReadArchive(writer.Finish()).begin()->first, c.stored);
    }
    TZipWriter writer;
    writer.AddEntry("JMHZ.xml", "first");
    writer.AddEntry("other.txt", "o");
    writer.AddEntry("C:\\x\\JMHZ.xml", "second");
    ASSERT_EQ(writer.Entries().size(), 2u);
    EXPECT_EQ(ReadArchive(writer.Finish()).at("JMHZ.xml").Bytes, "second");
    EXPECT_THROW(writer.AddEntry("folder/", "x"), Exception);
}

TEST(ZipWriter, EmptyArchiveIsItsEndRecord)
{
    TZipWriter writer;
    const std::string bytes = writer.Finish();
    EXPECT_EQ(bytes, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(ReadArchive(bytes).empty());
}

TEST(ZipWriter, SaveReplacesAnExistingArchiveRatherThanMergingIntoIt)
{
    TTempFolder folder;
    const std::string path = folder.File("JMHZ.zip");
    TZipWriter old;
    old.AddEntry("stary.txt", "old");
    old.AddEntry("JMHZ.xml", "old");
    old.SaveToFile(path);
    TZipWriter writer;
    writer.AddEntry("JMHZ.xml", "new");
    writer.SaveToFile(path);
    const auto entries = ReadArchive(ReadFile(path));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at("JMHZ.xml").Bytes, "new");
}

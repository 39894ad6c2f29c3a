/*
 * Walks every entry of an archive with minizip, reading each whole and reporting mismatches as
 * non-fatal test failures, so a test gets both the failures and the entries read before them;
 * ReadZipBytes goes through a temporary file because the reader takes a path.
 */
#include "support/ZipArchive.h"

#include "support/TestFiles.h"

#include <minizip/unzip.h>

#include <gtest/gtest.h>

std::vector<TReadZipEntry> ReadZipFile(const std::string& path)
{
    unzFile archive = unzOpen64(path.c_str());
    if (!archive) {
        ADD_FAILURE() << "minizip cannot open the archive " << path;
        return {};
    }
    std::vector<TReadZipEntry> entries;
    int at = unzGoToFirstFile(archive);
    for (; at == UNZ_OK; at = unzGoToNextFile(archive)) {
        unz_file_info64 info;
        // The first call only learns the sizes; buffers of those sizes are made, and the second
        // call fills in the name.
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        TReadZipEntry entry{std::string(info.size_filename, '\0'),
                            std::string(static_cast<std::size_t>(info.uncompressed_size), '\0'),
                            info.compression_method, info.flag};
        unzGetCurrentFileInfo64(archive, &info, entry.Name.data(), entry.Name.size(), nullptr, 0, nullptr, 0);
        if (unzOpenCurrentFile(archive) != UNZ_OK) {
            ADD_FAILURE() << entry.Name << ": its local header does not match the central directory";
            break;
        }
        const int read =
            unzReadCurrentFile(archive, entry.Bytes.data(), static_cast<unsigned>(entry.Bytes.size()));
        // One byte more is asked for after the expected size: a nonzero result means the entry
        // holds more data than its directory record states.
        char beyond = 0;
        const int further = unzReadCurrentFile(archive, &beyond, 1);
        const int closed = unzCloseCurrentFile(archive);
        EXPECT_EQ(read, static_cast<int>(entry.Bytes.size())) << entry.Name;
        EXPECT_EQ(further, 0) << entry.Name << ": more data than the directory says";
        EXPECT_EQ(closed, UNZ_OK) << entry.Name << ": the CRC does not match the data";
        entries.push_back(std::move(entry));
    }
    // A break leaves at as UNZ_OK, so this check also fails after any early stop.
    EXPECT_EQ(at, UNZ_END_OF_LIST_OF_FILE) << path << ": the central directory breaks off";
    unzClose(archive);
    return entries;
}

std::vector<TReadZipEntry> ReadZipBytes(const std::string& bytes)
{
    TTempFolder folder;
    WriteFile(folder.File("archive.zip"), bytes);
    return ReadZipFile(folder.File("archive.zip"));
}

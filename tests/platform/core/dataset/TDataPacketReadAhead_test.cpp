/*
 * Checks DataPacketReadAhead against the bytes this process reads. Start reads the listed files
 * ahead, a data set opening one of them takes its packet over once instead of reading the file,
 * and Discard drops what was not taken. Each test writes two equal packet files and reads both
 * ahead. It then either counts the bytes a later open reads, or changes a file first and expects
 * the open to show the new content.
 */
#include "platform/core/dataset/TDataPacketReadAhead.h"

#include "platform/core/files/FileSystem.h"
#include "support/ExceptionMessage.h"
#include "support/TDataSetBuilder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Bytes this process has read from files so far: a packet taken over from the read-ahead is not read again.
long long BytesRead()
{
    // rchar in /proc/self/io counts the bytes passed through read calls, cached or not, so it
    // grows with every read of the file.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // -1 when no rchar line is found, which SetUp takes as a reason to skip.
    return -1;
}

// Enough rows that reading the file shows in the count; every text says which version of the file it is.
std::string Packet(const std::string& version)
{
    auto ds = VytvorDataSet({{"Cislo", TFieldType::ftInteger}, {"Text", TFieldType::ftString, 20}}, {});
    for (int i = 0; i < 2000; ++i)
        PridejRadek(*ds, {{"Cislo", i}, {"Text", version + "-" + std::to_string(100000 + i)}});
    return ds->SaveToBytes();
}

// The first text of the file as a data set opening it sees it.
std::string OpenedText(const std::string& path)
{
    TClientDataSet ds;
    ds.SetFileName(path);
    ds.Open();
    return ds.FieldByName("Text")->AsString();
}

class TDataPacketReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (BytesRead() < 0)
            GTEST_SKIP()
                << "the kernel gives no count of bytes read in /proc/self/io (no task I/O accounting)";
        WriteFile(a, Packet("v1"));
        WriteFile(b, Packet("v1"));
        // Both files hold the same packet, so this one size stands for the full cost of reading
        // either.
        size = static_cast<long long>(std::filesystem::file_size(a));
    }
    void TearDown() override { DataPacketReadAhead::Discard(); }

    // Reads both ahead and waits until they are read: b is read after a, and opening b waits for its read.
    void ReadBothAhead()
    {
        DataPacketReadAhead::Start({a, b});
        // Once b has opened, a, which is read before it, is ready too.
        ASSERT_EQ(OpenedText(b), "v1-100000");
    }

    TTempFolder folder;
    const std::string a = folder.File("a.cds");
    const std::string b = folder.File("b.cds");
    long long size = 0;
};

TEST_F(TDataPacketReadAheadTest, HandsAnUnchangedFileOverOnceWithoutReadingItAgain)
{
    ReadBothAhead();
    long long before = BytesRead();
    EXPECT_EQ(OpenedText(a), "v1-100000");
    // Less than half the file's size rules out a full read while leaving room for other small
    // reads.
    EXPECT_LT(BytesRead() - before, size / 2);

    // Taken once: the next data set reads the file.
    before = BytesRead();
    EXPECT_EQ(OpenedText(a), "v1-100000");
    // At least the whole size this time, since the read-ahead copy was handed over already.
    EXPECT_GE(BytesRead() - before, size);
}

TEST_F(TDataPacketReadAheadTest, ReadsTheFileAgainWhenItChangedSinceTheReadAhead)
{
    // Each case changes a after it was read ahead and names the first text the next open must
    // show.
    struct Case
    {
        const char* change;
        std::function<void(const std::string&)> apply;
        const char* text;
    };
    const Case cases[] = {
        {"replaced by a new file", [](const std::string& path) { WriteFileAtomically(path, Packet("v2")); },
         "v2-100000"},
        {"rewritten in place, its time set back",
         [](const std::string& path) {
             struct stat before
             {
             };
             ASSERT_EQ(::stat(path.c_str(), &before), 0);
             const std::string bytes = Packet("v2");
             const int fd = ::open(path.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
             // Putting back the access and modification times leaves a with the time it had when
             // read ahead, while its content is new.
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::futimens(fd, times), 0);
             ::close(fd);
         },
         "v2-100000"},
        {"rewritten in place to another length",
         [](const std::string& path) { WriteFile(path, Packet("v22")); }, "v22-100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Rewritten as v1 before each case, because the previous case left it changed.
        WriteFile(a, Packet("v1"));
        ReadBothAhead();
        c.apply(a);
        EXPECT_EQ(OpenedText(a), c.text);
        // Drops b's unused packet so the next case starts with nothing read ahead.
        DataPacketReadAhead::Discard();
    }
}

TEST_F(TDataPacketReadAheadTest, AFileRemovedOrBrokenIsReportedAsWithoutReadAhead)
{
    const std::string broken = folder.File("broken.cds");
    WriteFile(broken, "not a packet");
    TFileStamp stamp;
    // Read directly, the broken file gives the message a plain read reports; the read-ahead must
    // end in the same one.
    const std::string brokenMessage = ExceptionMessage([&] { ReadDataPacketFile(broken, stamp); });
    ASSERT_NE(brokenMessage, "(no exception)");

    DataPacketReadAhead::Start({broken, a, b});
    ASSERT_EQ(OpenedText(b), "v1-100000");
    // a is removed after its packet was read ahead; opening it must report the file missing, not
    // hand over the old packet.
    std::filesystem::remove(a);
    EXPECT_EQ(ExceptionMessage([&] { OpenedText(a); }), "Soubor " + a + " nelze otevřít");
    // The broken file, though it was in the read-ahead list, must raise the same message as a read
    // without read-ahead.
    EXPECT_EQ(ExceptionMessage([&] { ReadDataPacketFile(broken); }), brokenMessage);
}

TEST_F(TDataPacketReadAheadTest, DiscardDropsWhatWasNotTaken)
{
    ReadBothAhead();
    DataPacketReadAhead::Discard();
    const long long before = BytesRead();
    EXPECT_EQ(OpenedText(a), "v1-100000");
    EXPECT_GE(BytesRead() - before, size);
    // Take finds nothing for a once Discard has run, even though a was read ahead.
    EXPECT_FALSE(DataPacketReadAhead::Take(a));
}

} // namespace

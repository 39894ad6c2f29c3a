#include "platform/core/files/FileSystem.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

TEST(FileSystem, FindsFilesWhateverTheirLetterCase)
{
    TTempFolder dir;
    WriteFile(dir.File("PARAMWIN.000"), "x");
    EXPECT_EQ(FindFileIgnoringCase(dir.File("paramwin.000")), dir.File("PARAMWIN.000"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("PARAMWIN.000")), dir.File("PARAMWIN.000"));
    EXPECT_FALSE(FindFileIgnoringCase(dir.File("other.000")).has_value());
    WriteFile(dir.File("paramwin.000"), "y");
    EXPECT_EQ(FindFileIgnoringCase(dir.File("paramwin.000")), dir.File("paramwin.000"));
    EXPECT_EQ(FindAllCaseVariants(dir.File("ParamWin.000")).size(), 2u);
}

TEST(FileSystem, SplitsPathsWithEitherDelimiter)
{
    EXPECT_EQ(ExtractFilePath("/a/b/c.xml"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("C:\\data\\x.cds"), "C:\\data\\");
    EXPECT_EQ(ExtractFileName("C:\\data\\x.cds"), "x.cds");
    EXPECT_EQ(ExtractFilePath("x.cds"), "");
    EXPECT_EQ(ChangeFileExt("/a/b.dat", ".000"), "/a/b.000");
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".txt"), "/a.b/c.txt");
    EXPECT_TRUE(HasFolderPart("C:x.cds"));
    EXPECT_TRUE(HasFolderPart("a\\b"));
    EXPECT_FALSE(HasFolderPart("b.cds"));
}

TEST(FileSystem, ProgramFolderCanBeMovedForTests)
{
    const std::string real = ProgramFolder();
    EXPECT_EQ(real.back(), '/');
    SetProgramFolder("/tmp/x");
    EXPECT_EQ(ProgramFolder(), "/tmp/x/");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), real);
}

TEST(FileSystem, AtomicWriteReplacesOrLeavesTheOldFile)
{
    TTempFolder dir;
    const std::string path = dir.File("out.xml");
    WriteFile(path, "old");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    // A write that runs out of room fails and keeps the old file (a file-size limit stands in for a full
    // disk).
    struct rlimit old
    {
    };
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteFileAtomically(path, std::string(100, 'x')), Exception);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(FindAllCaseVariants(path).size(), 1u); // no temporary file left behind
    EXPECT_THROW(ReadFileBytes(dir.File("missing")), Exception);
}

TEST(ReadFileBytes, ReadsEveryByteWhateverTheSizeTheFileReports)
{
    TTempFolder dir;
    std::string big(3 * 65536 + 7, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    for (const std::string& bytes : {std::string(), std::string(1, '\0'), big}) {
        const std::string path = dir.File("f" + std::to_string(bytes.size()));
        WriteFile(path, bytes);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
    // A file whose size fstat does not know (0) is read to its end all the same.
    EXPECT_NE(ReadFileBytes("/proc/self/status").find("Pid:"), std::string::npos);
    EXPECT_THROW(ReadFileBytes(dir.Path()), Exception); // a folder opens but cannot be read
}

TEST(FileSystem, NamesTheReasonOfAFailedWriteInCzech)
{
    TTempFolder dir;
    WriteFile(dir.File("soubor"), "x");
    const std::string target = dir.File("soubor") + "/DPH.xml";
    try {
        WriteFileAtomically(target, "<a/>");
        FAIL() << "a file under a file was written";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Soubor " + target + " nelze zapsat: Složka v cestě neexistuje");
    }
}

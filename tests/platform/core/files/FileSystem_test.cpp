#include "platform/core/files/FileSystem.h"

#include "platform/core/types/Exception.h"
#include "support/THeldElsewhere.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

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

TEST(FileSystem, AWriteOverTheFileSizeLimitEndsInTheMessageNotInASignal)
{
    TTempFolder dir;
    const std::string path = dir.File("DPH.xml");
    WriteFile(path, "dřívější");
    int roura[2];
    ASSERT_EQ(::pipe(roura), 0);
    // A child as a fresh program has it: SIGXFSZ at its default, which ends the process, and a small limit.
    const pid_t dite = ::fork();
    ASSERT_GE(dite, 0);
    if (dite == 0) {
        ::close(roura[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string zprava = "no exception";
        try {
            WriteFileAtomically(path, std::string(100, 'x'));
        } catch (const Exception& e) {
            zprava = e.what();
        }
        [[maybe_unused]] const ssize_t n = ::write(roura[1], zprava.data(), zprava.size());
        ::_exit(0);
    }
    ::close(roura[1]);
    std::string zprava;
    char buffer[512];
    for (ssize_t n; (n = ::read(roura[0], buffer, sizeof buffer)) > 0;)
        zprava.append(buffer, static_cast<std::size_t>(n));
    ::close(roura[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(dite, &status, 0), dite);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(zprava.rfind("Soubor " + path + " nelze zapsat: ", 0), 0u) << zprava;
    EXPECT_EQ(ReadFile(path), "dřívější");
    EXPECT_EQ(FindAllCaseVariants(path).size(), 1u);
}

TEST(FileSystem, AtomicWriteLeavesAFileHeldElsewhereWhereItIs)
{
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock,
                            THeldElsewhere::TKind::ReadOnlyFlock}) {
        SCOPED_TRACE(KindName(kind));
        TTempFolder dir;
        const std::string path = dir.File("HlMzda.cds");
        WriteFile(path, "old");
        ::chmod(dir.Path().c_str(), 0755);
        ::chmod(path.c_str(), 0644);
        struct stat before
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        {
            THeldElsewhere other(path, kind);
            try {
                WriteFileAtomically(path, "new");
                ADD_FAILURE() << "a held file was replaced";
            } catch (const Exception& e) {
                EXPECT_EQ(std::string(e.what()), "Soubor " + path + " používá jiný program");
            }
            struct stat after
            {
            };
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(ReadFile(path), "old");
            EXPECT_TRUE(FindTemporariesOf(path).empty()) << "the temporary file is removed";
        }
        WriteFileAtomically(path, "new"); // let go: replaced as usual
        EXPECT_EQ(ReadFile(path), "new");
    }
}

TEST(FileSystem, AReplacedFileKeepsItsModeOnlyWhenItIsTheWritersOwnAndNoWiderThanANewOne)
{
    struct Case
    {
        const char* name;
        bool exists;
        bool foreign; // planted by another user (needs root to make)
        mode_t mode;
        mode_t umask;
        mode_t expected;
    };
    const Case cases[] = {
        {"new file", false, false, 0, 022, 0600},
        {"own 0644", true, false, 0644, 022, 0644},
        {"foreign 0666", true, true, 0666, 022, 0600},
        {"foreign 0600", true, true, 0600, 022, 0600},
        {"own 04755", true, false, 04755, 022, 0755},
        {"own 0666 under umask 022", true, false, 0666, 022, 0644},
        {"own 0640 under umask 077", true, false, 0640, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreign && ::geteuid() != 0) {
            std::cerr << "skipped \"" << c.name << "\": making another user's file needs root\n";
            continue;
        }
        TTempFolder dir;
        const std::string path = dir.File("JMHZ.xml");
        if (c.exists) {
            WriteFile(path, "x");
            ::chmod(path.c_str(), c.mode);
            if (c.foreign) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            }
        }
        const mode_t old = ::umask(c.umask);
        WriteFileAtomically(path, "<a/>");
        ::umask(old);
        struct stat st
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(ReadFile(path), "<a/>");
    }
}

TEST(FileSystem, AtomicWriteRemovesTemporariesThatAKilledWriteLeft)
{
    TTempFolder dir;
    const std::string path = dir.File("DPH.xml");
    WriteFile(dir.File(".DPH.xml.a1b2c3"), "left by a killed save");
    WriteFile(dir.File(".DPH.xml.d4e5f6"), "being written now");
    WriteFile(dir.File(".Jiny.xml.a1b2c3"), "another file's");
    THeldElsewhere writing(dir.File(".DPH.xml.d4e5f6"), THeldElsewhere::TKind::Flock);
    WriteFileAtomically(path, "<a/>");
    EXPECT_FALSE(FileExists(dir.File(".DPH.xml.a1b2c3")));
    EXPECT_TRUE(FileExists(dir.File(".DPH.xml.d4e5f6"))) << "a temporary file in use is left alone";
    EXPECT_TRUE(FileExists(dir.File(".Jiny.xml.a1b2c3")));
    EXPECT_EQ(ReadFile(path), "<a/>");
}

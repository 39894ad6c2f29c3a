/*
 * Tests the file helpers: case-insensitive lookup, splitting paths on either delimiter, moving the
 * program folder, reading every byte of a file, and the atomic write that replaces a file through
 * a temporary one. The hard cases are made real rather than mocked: a lowered RLIMIT_FSIZE acts as
 * a full disk, THeldElsewhere holds a lock, AsClerk writes as another user, and FIFOs, /dev/zero
 * and folders sit where data is expected. WithinFiveSeconds runs the actions that could hang or be
 * killed in a forked child under an alarm. It hands back their message through a pipe, so a hang
 * or a signal becomes a failed comparison. Expected messages are compared word for word with the
 * Czech text the exceptions carry.
 */
#include "platform/core/files/FileSystem.h"

#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/types/Exception.h"
#include "support/TClerkProcess.h"
#include "support/THeldElsewhere.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>

TEST(FileSystem, FindsFilesWhateverTheirLetterCase)
{
    TTempFolder dir;
    WriteFile(dir.File("PARAMWIN.000"), "x");
    // With only PARAMWIN.000 on disk, a lower-case query resolves to the spelling that actually
    // exists.
    EXPECT_EQ(FindFileIgnoringCase(dir.File("paramwin.000")), dir.File("PARAMWIN.000"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("PARAMWIN.000")), dir.File("PARAMWIN.000"));
    EXPECT_FALSE(FindFileIgnoringCase(dir.File("other.000")).has_value());
    // Once a second file differing only in case exists, the exact spelling wins, and a query in a
    // third spelling finds both files as variants.
    WriteFile(dir.File("paramwin.000"), "y");
    EXPECT_EQ(FindFileIgnoringCase(dir.File("paramwin.000")), dir.File("paramwin.000"));
    EXPECT_EQ(FindAllCaseVariants(dir.File("ParamWin.000")).size(), 2u);
}

TEST(FileSystem, SplitsPathsWithEitherDelimiter)
{
    EXPECT_EQ(ExtractFilePath("/a/b/c.xml"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("C:\\data\\x.cds"), "C:\\data\\");
    EXPECT_EQ(ExtractFileName("C:\\data\\x.cds"), "x.cds");
    // A bare name has no folder part, so the path part is empty rather than "./".
    EXPECT_EQ(ExtractFilePath("x.cds"), "");
    EXPECT_EQ(ChangeFileExt("/a/b.dat", ".000"), "/a/b.000");
    // The dot belongs to a folder name, not to the file, so the extension is appended instead of
    // replacing "b/c".
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".txt"), "/a.b/c.txt");
    // A drive letter followed by a colon counts as a folder part even though no delimiter follows
    // it.
    EXPECT_TRUE(HasFolderPart("C:x.cds"));
    EXPECT_TRUE(HasFolderPart("a\\b"));
    EXPECT_FALSE(HasFolderPart("b.cds"));
}

TEST(FileSystem, ProgramFolderCanBeMovedForTests)
{
    // The real folder always ends in '/'. SetProgramFolder adds the missing slash, and an empty
    // string restores the real folder.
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
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the test
    // process. The old handler is kept so it can be put back.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 4 bytes and the hard limit is kept, so setting the soft limit
    // back to its old value is allowed even without root.
    struct rlimit small = old;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // 100 bytes cannot fit under a 4-byte limit, so the write must throw. The limit and the
    // handler are restored before the checks that follow, which need to read and list files
    // normally.
    EXPECT_THROW(WriteFileAtomically(path, std::string(100, 'x')), Exception);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(path), "new");
    // Only the target itself remains under its name's case variants, so the failed write removed
    // its temporary.
    EXPECT_EQ(FindAllCaseVariants(path).size(), 1u); // no temporary file left behind
    EXPECT_THROW(ReadFileBytes(dir.File("missing")), Exception);
}

TEST(ReadFileBytes, ReadsEveryByteWhateverTheSizeTheFileReports)
{
    TTempFolder dir;
    // The content is 196615 bytes, more than three 64 KiB blocks plus a 7-byte tail. The i*31%251
    // pattern gives values 0 to 250, so zero bytes occur inside it and a reader stopping at a NUL
    // would be caught.
    std::string big(3 * 65536 + 7, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    // The empty file, a single NUL byte and the large content each get their own file, named by
    // size: f0, f1 and f196615.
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
    // The path runs through a regular file, so no temporary can be created there and the system
    // reports ENOTDIR. The message must name the full target and give the reason in Czech.
    const std::string target = dir.File("soubor") + "/DPH.xml";
    try {
        WriteFileAtomically(target, "<a/>");
        FAIL() << "a file under a file was written";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Soubor " + target + " nelze zapsat: Složka v cestě neexistuje");
    }
}

namespace {

// What the action says, asked in a child process that an alarm ends after five seconds: a reader that waits
// on a FIFO or reads /dev/zero without end fails the test instead of hanging it.
std::string WithinFiveSeconds(const std::function<std::string()>& action)
{
    // The child writes the action's result into roura[1] and the parent reads it from roura[0].
    int roura[2];
    if (::pipe(roura) != 0)
        return "(no pipe)";
    const pid_t dite = ::fork();
    if (dite < 0)
        return "(no child process)";
    // In the child the alarm's SIGALRM, at its default action, ends the process after five
    // seconds. _exit then leaves without running atexit handlers or the test framework's teardown
    // a second time.
    if (dite == 0) {
        ::close(roura[0]);
        ::alarm(5);
        const std::string zprava = action();
        [[maybe_unused]] const ssize_t n = ::write(roura[1], zprava.data(), zprava.size());
        ::_exit(0);
    }
    ::close(roura[1]);
    std::string zprava;
    char buffer[512];
    // Reads until end-of-file or an error, appending only the bytes each read returned.
    for (ssize_t n; (n = ::read(roura[0], buffer, sizeof buffer)) > 0;)
        zprava.append(buffer, static_cast<std::size_t>(n));
    ::close(roura[0]);
    int status = 0;
    ::waitpid(dite, &status, 0);
    // A child killed by the alarm or by SIGXFSZ yields a marker starting "(ended by signal" that
    // no expected message matches. A failed pipe or fork gives similar parenthesised markers.
    if (WIFSIGNALED(status))
        return "(ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    return zprava;
}

} // namespace

TEST(FileSystem, AWriteOverTheFileSizeLimitEndsInTheMessageNotInASignal)
{
    TTempFolder dir;
    const std::string path = dir.File("DPH.xml");
    WriteFile(path, "dřívější");
    // A child as a fresh program has it: SIGXFSZ at its default, which ends the process, and a small limit.
    const std::string zprava = WithinFiveSeconds([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is lowered, to 4 bytes, so the 100-byte write below must fail.
        small.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string vysledek = "no exception";
        try {
            WriteFileAtomically(path, std::string(100, 'x'));
        } catch (const Exception& e) {
            vysledek = e.what();
        }
        return vysledek;
    });
    // ASSERT stops here if the child died of SIGXFSZ, the default action that would end a real
    // program, so the message checks are not run on a marker.
    ASSERT_EQ(zprava.rfind("(ended by signal", 0), std::string::npos) << zprava;
    // rfind with position 0 returns 0 only when the message starts with the prefix. The reason
    // after the colon is left open.
    EXPECT_EQ(zprava.rfind("Soubor " + path + " nelze zapsat: ", 0), 0u) << zprava;
    // The child wrote into the same folder, so the parent sees the file unchanged, non-ASCII bytes
    // included.
    EXPECT_EQ(ReadFile(path), "dřívější");
    EXPECT_EQ(FindAllCaseVariants(path).size(), 1u);
}

TEST(FileSystem, AtomicWriteLeavesAFileHeldElsewhereWhereItIs)
{
    // Each kind of lock another holder may take must stop the replacement, including a flock taken
    // through a read-only descriptor.
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock,
                            THeldElsewhere::TKind::ReadOnlyFlock}) {
        SCOPED_TRACE(KindName(kind));
        TTempFolder dir;
        const std::string path = dir.File("HlMzda.cds");
        WriteFile(path, "old");
        ::chmod(dir.Path().c_str(), 0755);
        ::chmod(path.c_str(), 0644);
        // The inode is taken before the write, because a rename over the file would give the name
        // a new inode even if the content looked the same.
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
                EXPECT_EQ(std::string(e.what()), "Soubor " + path +
                                                     " používá jiný program. Zavřete program nebo okno, "
                                                     "které jej má otevřený (může jít i o jiného uživatele), "
                                                     "a zkuste to znovu.");
            }
            struct stat after
            {
            };
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            // The same inode shows the name was not renamed over, not merely that the content was
            // written back.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(ReadFile(path), "old");
            // The temporary is checked while the lock is still held, as well as after the write
            // fails.
            EXPECT_TRUE(FindTemporariesOf(path).empty()) << "the temporary file is removed";
        }
        // THeldElsewhere has gone out of scope and released its lock, so the same write now
        // succeeds.
        WriteFileAtomically(path, "new"); // let go: replaced as usual
        EXPECT_EQ(ReadFile(path), "new");
    }
}

TEST(FileSystem, AReplacedFileStaysReadableByWhoeverReadItAndIsTheGroupsToWriteInAFolderTheGroupShares)
{
    // Written by clerk B in a child process; as root the files of clerk A and the office's group are made
    // for real, else the rows that need other users are skipped and the office's group is the tester's own.
    const bool clerks = WhyNoClerks().empty();
    // Without clerks the writer and the office's group are the tester's own, so the rows that need
    // no other user still run.
    const uid_t writer = clerks ? ClerkB.Uid : ::geteuid();
    const gid_t writersGroup = clerks ? ClerkB.Gid : ::getegid();
    const gid_t office = clerks ? OfficeGroup : ::getegid();
    // The values index folderModes and groups below, so their order must match those arrays.
    enum TFolder
    {
        Own,          // 0700, the writer's
        Shared,       // 02770, the office's group
        SharedNoSgid, // 0770, the office's group, without setgid
        TmpLike,      // 01777, writable by all
        OwnStrangers, // 02770, the writer's, of a group the writer is not in
    };
    enum TOwner
    {
        Nobody, // no file yet
        Writer,
        OtherClerk,
    };
    struct Case
    {
        const char* name;
        TFolder folder;
        TOwner owner;
        mode_t mode;
        gid_t group; // 0: the owner's own group
        mode_t umask;
        mode_t expected;
        gid_t expectedGroup; // 0: the writer's own group
    };
    // The expected modes show the rules: a new file in a folder its group shares gets 0660 even
    // under umask 077, and 0600 elsewhere. A replaced file keeps its mode minus the set-id bits
    // and others' write, so 04755 becomes 0755 and 0666 becomes 0664. It also gains group write in
    // a folder the office's group shares, so 0600 becomes 0660 and 06777 becomes 0775. In such a
    // folder the group becomes the office's, even when the file was of a strangers' group.
    const Case cases[] = {
        {"new file in the writer's folder", Own, Nobody, 0, 0, 022, 0600, 0},
        {"new file in a folder writable by its group", Shared, Nobody, 0, 0, 022, 0660, office},
        {"new file in a group's folder without setgid", SharedNoSgid, Nobody, 0, 0, 022, 0660, office},
        {"new file in a group's folder under umask 077", Shared, Nobody, 0, 0, 077, 0660, office},
        {"new file in a /tmp-like folder writable by all", TmpLike, Nobody, 0, 0, 022, 0600, 0},
        {"new file in the writer's folder of a group the writer is not in", OwnStrangers, Nobody, 0, 0, 022,
         0600, StrangersGroup},
        {"own 0644", Own, Writer, 0644, 0, 022, 0644, 0},
        {"own 04755", Own, Writer, 04755, 0, 022, 0755, 0},
        {"own 0666 loses write for others", Own, Writer, 0666, 0, 022, 0664, 0},
        {"own 0640 under umask 077", Own, Writer, 0640, 0, 077, 0640, 0},
        {"own 0600 in a folder its group shares", Shared, Writer, 0600, OfficeGroup, 022, 0660, office},
        {"own 0640 in the writer's folder of a group the writer is not in", OwnStrangers, Writer, 0640, 0,
         022, 0640, 0},
        {"another clerk's 0660 file of the office's group", Shared, OtherClerk, 0660, OfficeGroup, 077, 0660,
         office},
        {"another clerk's 0640 file of the office's group", Shared, OtherClerk, 0640, OfficeGroup, 077, 0660,
         office},
        {"another clerk's 0644 file of the office's group", Shared, OtherClerk, 0644, OfficeGroup, 022, 0664,
         office},
        {"another clerk's 06777 file of the office's group", Shared, OtherClerk, 06777, OfficeGroup, 022,
         0775, office},
        {"another clerk's 0666 of a group the writer is not in", SharedNoSgid, OtherClerk, 0666, 0, 022, 0664,
         office},
        {"another clerk's 0640 of a strangers' group", Shared, OtherClerk, 0640, StrangersGroup, 022, 0660,
         office},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows that need another owner, an explicit group or the strangers' folder need real
        // clerks. They are reported on stderr with the reason and skipped.
        if (!clerks && (c.owner == OtherClerk || c.group != 0 || c.folder == OwnStrangers)) {
            std::cerr << "skipped \"" << c.name << "\": " << WhyNoClerks() << "\n";
            continue;
        }
        // The temporary root is opened to 0755 so clerk B can pass through it to the data folder.
        TTempFolder root;
        ::chmod(root.Path().c_str(), 0755);
        const std::string dir = root.File("data/");
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        const mode_t folderModes[] = {0700, 02770, 0770, 01777, 02770};
        if (clerks) {
            // Folders that belong to the writer are given to clerk B, and the rest to root (uid
            // 0). The group comes from the table in the same TFolder order.
            const bool writers = c.folder == Own || c.folder == OwnStrangers;
            const gid_t groups[] = {writersGroup, office, office, office, StrangersGroup};
            ASSERT_EQ(::chown(dir.c_str(), writers ? writer : 0, groups[c.folder]), 0);
        }
        // chmod follows chown so that a chown that can clear set-id bits cannot undo modes such as
        // 02770.
        ASSERT_EQ(::chmod(dir.c_str(), folderModes[c.folder]), 0);
        const std::string path = dir + "HlMzda.cds";
        if (c.owner != Nobody) {
            WriteFile(path, "x");
            if (clerks) {
                const TClerk& owner = c.owner == Writer ? ClerkB : ClerkA;
                ASSERT_EQ(::chown(path.c_str(), owner.Uid, c.group != 0 ? c.group : owner.Gid), 0);
            }
            // The mode is set after the chown for the same reason, so rows such as 04755 and 06777
            // start with their set-id bits.
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        }
        const auto write = [&] {
            try {
                WriteFileAtomically(path, "<a/>");
            } catch (const Exception& e) {
                return e.Message();
            }
            return std::string("written");
        };
        if (clerks) {
            // AsClerk runs the write as clerk B under the row's umask and returns the lambda's
            // string: "written" or the exception's message.
            ASSERT_EQ(AsClerk(ClerkB, write, c.umask), "written");
        } else {
            // The umask is set in this process and restored right after, so later rows start from
            // the tester's umask.
            const mode_t old = ::umask(c.umask);
            ASSERT_EQ(write(), "written");
            ::umask(old);
        }
        struct stat st
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // On failure the mode is printed in octal to match how the table states it.
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
        // An expectedGroup of 0 means the writer's own group, which is the tester's group when
        // there are no clerks.
        EXPECT_EQ(st.st_gid, c.expectedGroup != 0 ? c.expectedGroup : writersGroup);
        // The file always ends up owned by the writer, even when another clerk owned the file it
        // replaced.
        EXPECT_EQ(st.st_uid, writer);
        EXPECT_EQ(ReadFile(path), "<a/>");
    }
}

TEST(FileSystem, AtomicWriteRemovesTemporariesThatAKilledWriteLeft)
{
    TTempFolder dir;
    const std::string path = dir.File("DPH.xml");
    // Temporaries are named "." plus the target's name plus a six-character suffix. Both of these
    // belong to DPH.xml.
    WriteFile(dir.File(".DPH.xml.a1b2c3"), "left by a killed save");
    WriteFile(dir.File(".DPH.xml.d4e5f6"), "being written now");
    WriteFile(dir.File(".Jiny.xml.a1b2c3"), "another file's");
    // The flock marks the second temporary as in use, so the clean-up must tell it apart from the
    // abandoned one.
    THeldElsewhere writing(dir.File(".DPH.xml.d4e5f6"), THeldElsewhere::TKind::Flock);
    WriteFileAtomically(path, "<a/>");
    EXPECT_FALSE(FileExists(dir.File(".DPH.xml.a1b2c3")));
    EXPECT_TRUE(FileExists(dir.File(".DPH.xml.d4e5f6"))) << "a temporary file in use is left alone";
    // A temporary of a different target name is left alone even though its suffix is the same.
    EXPECT_TRUE(FileExists(dir.File(".Jiny.xml.a1b2c3")));
    EXPECT_EQ(ReadFile(path), "<a/>");
}

TEST(FileSystem, OnlyARegularFileIsReadAsDataAndAnythingElseIsNamedAtOnce)
{
    // Each read runs in a child under the five-second alarm and returns the exception's message,
    // or "(read)" when nothing was thrown.
    const auto message = [](const std::function<void()>& read) {
        return WithinFiveSeconds([&] {
            try {
                read();
            } catch (const Exception& e) {
                return e.Message();
            }
            return std::string("(read)");
        });
    };
    struct Reader
    {
        const char* name;
        std::function<void(const std::string&)> read;
    };
    const Reader readers[] = {
        {"whole file", [](const std::string& path) { ReadFileBytes(path); }},
        {"data packet", [](const std::string& path) { ReadDataPacketFile(path); }},
        {"parameter file", [](const std::string& path) { TMemIniFile ini(path); }},
    };
    TTempFolder dir;
    // Opening a FIFO for reading would wait for a writer, /dev/zero reached through a link never
    // ends, and a folder cannot be read as data. All three must be refused at once.
    const std::string fifo = dir.File("fifo.cds");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.File("zero.cds");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string folder = dir.File("folder.cds");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const Reader& r : readers) {
        for (const std::string& path : {fifo, zero, folder}) {
            SCOPED_TRACE(std::string(r.name) + " of " + path);
            // Every reader must give the same message, naming the path as given, even for the link
            // to /dev/zero.
            EXPECT_EQ(message([&] { r.read(path); }),
                      "Soubor " + path + " nelze přečíst: není to obyčejný soubor");
        }
    }
    // A missing parameter file still reads as empty; a missing data file is named.
    EXPECT_EQ(message([&] { TMemIniFile ini(dir.File("chybi.ini")); }), "(read)");
    // The message expects the system's "no such file or folder" reason for ENOENT, worded in
    // Czech.
    EXPECT_EQ(message([&] { ReadFileBytes(dir.File("chybi.cds")); }),
              "Soubor " + dir.File("chybi.cds") + " nelze otevřít: Soubor nebo složka neexistuje");
}

// The lock check on a file the program may only read, as a clerk without write access meets the legacy
// application's files: the write record lock cannot be taken there, so another holder must still be seen.
// Root opens any file for writing, so the check runs in a child process that has given root up.
#include "platform/core/files/FileLock.h"

#include "platform/core/types/Exception.h"
#include "support/THeldElsewhere.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace {

enum TNalez
{
    OtevrenProCteni = 10, // held for the replacement through a descriptor open for reading only
    DrzenJinde = 11,      // "Soubor ... používá jiný program. ..."
    Jinak = 12,
    NelzeOpustitRoot = 13,
    NelzeDosahnout = 14, // the file is out of the reach of the user the child became
};

// What HoldForReplacement finds, asked by a process that is not root ("nobody" when the test runs as root).
int NalezBezRoota(const std::string& path)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(NelzeOpustitRoot);
        if (::access(path.c_str(), R_OK) != 0)
            ::_exit(NelzeDosahnout);
        int nalez = Jinak;
        try {
            const int fd = HoldForReplacement(path);
            if (fd >= 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
                nalez = OtevrenProCteni;
        } catch (const Exception& e) {
            if (std::string(e.what()) == HeldElsewhereMessage(path))
                nalez = DrzenJinde;
        }
        ::_exit(nalez);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(FileLock, AFileThatCanOnlyBeReadStillSeesALockHeldElsewhere)
{
    TTempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0); // the child without root reaches the file
    const std::string path = dir.File("HlMzda.cds");
    WriteFile(path, "data");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const int prvni = NalezBezRoota(path);
    if (prvni == NelzeOpustitRoot)
        GTEST_SKIP() << "running as root, the check needs to become user 65534 (nobody), which this machine "
                        "refuses";
    if (prvni == NelzeDosahnout)
        GTEST_SKIP() << "user 65534 (nobody) cannot reach the temporary folder " << dir.Path();
    EXPECT_EQ(prvni, OtevrenProCteni);
    for (const auto kind : {THeldElsewhere::TKind::RecordLock, THeldElsewhere::TKind::Flock}) {
        SCOPED_TRACE(KindName(kind));
        THeldElsewhere other(path, kind);
        EXPECT_EQ(NalezBezRoota(path), DrzenJinde);
    }
    EXPECT_EQ(NalezBezRoota(path), OtevrenProCteni);
}

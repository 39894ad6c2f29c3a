/*
 * Holds a lock on a file from a forked child, so tests meet a lock owned by another process. The
 * child opens the file, tries a flock or a record lock without waiting, answers '1' or '0' over
 * one pipe and then blocks on a second pipe. The constructor throws on '0' or on no answer, and
 * Release closes the second pipe and reaps the child.
 */
#include "support/THeldElsewhere.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

THeldElsewhere::THeldElsewhere(const std::string& path, TKind kind)
{
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    FPid = ::fork();
    if (FPid < 0)
        throw std::runtime_error("fork");
    if (FPid == 0) {
        // Only system calls here: the parent may have threads.
        ::close(ready[0]);
        ::close(release[1]);
        // Exiting here writes no answer, so the parent's read gets end of file and the constructor
        // throws.
        if (kind == TKind::ReadOnlyFlock && ::geteuid() == 0 &&
            (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        // The reader kind opens read-only; the other two kinds open for writing, which a write
        // record lock needs.
        const int fd = ::open(path.c_str(), kind == TKind::ReadOnlyFlock ? O_RDONLY : O_RDWR);
        bool held = false;
        // Both flock kinds take an exclusive flock without waiting, and flock does not depend on
        // the open mode, so a read-only descriptor can hold it too.
        if (fd >= 0 && kind != TKind::RecordLock) {
            held = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        } else if (fd >= 0) {
            struct flock lock
            {
            };
            // The record lock covers only the first byte of the file, and F_SETLK fails at once
            // instead of waiting.
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0;
            lock.l_len = 1;
            held = ::fcntl(fd, F_SETLK, &lock) == 0;
        }
        const char answer = held ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        char ignored;
        (void)!::read(release[0], &ignored, 1); // returns when the parent closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    FReleasePipe = release[1];
    char answer = '0';
    const bool told = ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    // Release runs here because no destructor runs when the constructor throws; it reaps the child
    // before the exception leaves.
    if (!told || answer != '1') {
        Release();
        throw std::runtime_error("the other process could not lock " + path);
    }
}

void THeldElsewhere::Release()
{
    if (FReleasePipe >= 0)
        ::close(FReleasePipe);
    FReleasePipe = -1;
    if (FPid > 0)
        ::waitpid(FPid, nullptr, 0);
    FPid = -1;
}

const char* KindName(THeldElsewhere::TKind kind)
{
    switch (kind) {
    case THeldElsewhere::TKind::Flock:
        return "flock";
    case THeldElsewhere::TKind::RecordLock:
        return "record lock";
    case THeldElsewhere::TKind::ReadOnlyFlock:
        return "flock of a reader";
    }
    return "?";
}

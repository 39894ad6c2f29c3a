#include "platform/core/files/FileLock.h"

#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct flock WholeFile(short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// A descriptor open for reading only cannot take a write record lock; it can still see one held elsewhere.
bool RecordLockedElsewhere(int fd)
{
    struct flock lock = WholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace

bool LockWholeFile(int fd)
{
    struct flock lock = WholeFile(F_WRLCK);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return !RecordLockedElsewhere(fd);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

int HoldForReplacement(const std::string& path)
{
    // Non-blocking, so that a FIFO planted at the name cannot stall the write; only regular files are held,
    // and a link at the name is not followed: the replacement takes the link's place.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | flags);
    const bool readOnly = fd < 0 && (errno == EACCES || errno == EROFS);
    if (readOnly)
        fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    struct flock lock = WholeFile(F_WRLCK);
    const bool flocked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // A file system without record locks (errno other than EAGAIN/EACCES) has no holder to respect.
    const bool held =
        flocked || (readOnly ? RecordLockedElsewhere(fd)
                             : ::fcntl(fd, F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES));
    if (held) {
        ::close(fd);
        throw Exception(HeldElsewhereMessage(path));
    }
    return fd;
}

std::string HeldElsewhereMessage(const std::string& path)
{
    return "Soubor " + path +
           " používá jiný program. Zavřete program nebo okno, které jej má otevřený (může "
           "jít i o jiného uživatele), a zkuste to znovu.";
}

#include "legacydb/ExclusiveFile.h"

#include "platform/core/files/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A write lock on the whole file through the open file description: seen by programs that use POSIX
// record locks (a DOS emulator maps the guest's file sharing onto them), which never see a flock.
bool LockRecordsOfWholeFile(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

int OpenExclusive(const std::string& path, bool create)
{
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !LockExclusive(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool LockExclusive(int handle)
{
    return ::flock(handle, LOCK_EX | LOCK_NB) == 0 && LockRecordsOfWholeFile(handle);
}

void CloseExclusive(int handle)
{
    if (handle >= 0)
        ::close(handle);
}

bool DeleteExclusive(const std::string& path)
{
    bool ok = true;
    for (const std::string& variant : FindAllCaseVariants(path)) {
        const int fd = OpenExclusive(variant, false);
        if (fd < 0) {
            ok = false;
            continue;
        }
        if (::unlink(variant.c_str()) != 0)
            ok = false;
        ::close(fd);
    }
    return ok;
}

long long FileSizeOf(int handle)
{
    struct stat st
    {
    };
    if (::fstat(handle, &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

bool WriteAt(int handle, long long offset, const void* data, std::size_t count)
{
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t n = ::pwrite(handle, p, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        offset += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

long long ReadAt(int handle, long long offset, void* data, std::size_t count)
{
    if (offset < 0)
        return -1;
    char* p = static_cast<char*>(data);
    std::size_t total = 0;
    while (total < count) {
        const ssize_t n = ::pread(handle, p + total, count - total, static_cast<off_t>(offset) + total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(total);
}

/*
 * Opens and locks legacy data files and does offset reads, writes and deletes on them.
 * TryOpenExclusive opens without blocking and checks that the target is a regular file. Only a
 * file it created itself gets new-file rights. It then clears O_NONBLOCK and takes the locks. Its
 * error is 0 for a missing or held file and an errno for a failure that will not change by itself.
 * OpenExclusive throws on the latter. The read and write loops retry after EINTR and go on after
 * short transfers.
 */
#include "legacydb/ExclusiveFile.h"

#include "platform/core/files/FileLock.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int TryOpenExclusive(const std::string& path, bool create, int& error)
{
    error = 0;
    const int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = -1;
    bool made = false;
    do {
        // Made exclusively, so that only a file made here is given a new file's rights.
        fd = create ? ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600) : -1;
        made = fd >= 0;
        if (!create || (fd < 0 && errno == EEXIST))
            fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A missing file without create is an ordinary result (error stays 0); with create, ENOENT
        // means the folder itself is missing and is reported.
        if (errno != ENOENT || create)
            error = errno;
        return -1;
    }
    struct stat st
    {
    };
    // st is zeroed, so a failed fstat falls through to EINVAL; a FIFO or device also gives EINVAL,
    // a folder EISDIR.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    if (made)
        GiveNewFileRights(fd, path);
    // Reads and writes wait again; only the open had to be non-blocking, for a FIFO planted at the name.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A lock held elsewhere returns -1 with error still 0, so callers treat it as "held", not as a
    // failure to report.
    if (!LockExclusive(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int OpenExclusive(const std::string& path, bool create)
{
    int error = 0;
    const int fd = TryOpenExclusive(path, create, error);
    if (error != 0)
        throw Exception(DuvodNeotevreni(path, error));
    return fd;
}

std::string DuvodNeotevreni(const std::string& path, int error)
{
    if (error == EINVAL)
        return "Soubor " + path + " nelze otevřít: není to obyčejný soubor";
    return "Soubor " + path + " nelze otevřít: " + SystemErrorText(error);
}

std::string ZpravaDrzenJinde(const std::string& path)
{
    return HeldElsewhereMessage(path);
}

bool LockExclusive(int handle)
{
    return LockWholeFile(handle);
}

void CloseExclusive(int handle)
{
    if (handle >= 0)
        ::close(handle);
}

bool DeleteExclusive(const std::string& path)
{
    bool ok = true;
    // Each variant is opened without create and locked before unlinking, and the lock is released
    // on close after the unlink. A variant that cannot be opened makes the result false, but the
    // remaining variants are still tried.
    for (const std::string& variant : FindAllCaseVariants(path)) {
        int error = 0;
        const int fd = TryOpenExclusive(variant, false, error);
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
        // pwrite made no progress with bytes still left; errno is set so the caller still has a
        // reason to report.
        if (n == 0)
            errno = EIO; // no progress and no reason given: the caller still reports one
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
        // Short reads are continued until count is reached or end of file; asking for 100 bytes
        // with 60 left returns 60.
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

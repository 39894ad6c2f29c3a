#include "platform/core/files/FileSystem.h"

#include "platform/core/files/FileLock.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

std::mutex gFolderMutex;
std::string gFolderOverride;

std::size_t LastDelimiter(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

mode_t CurrentUmask()
{
    // Read from /proc rather than with umask(2), which would set it for every thread meanwhile.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 077;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return 077;
    buffer[n] = '\0';
    const char* line = std::strstr(buffer, "\nUmask:");
    if (!line)
        return 077;
    return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8) & 0777);
}

std::string ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(gFolderMutex);
        if (!gFolderOverride.empty())
            return gFolderOverride;
    }
    static const std::string folder = [] {
        char buffer[4096];
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0)
            return std::string("./");
        return ExtractFilePath(std::string(buffer, static_cast<std::size_t>(n)));
    }();
    return folder;
}

void SetProgramFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(gFolderMutex);
    gFolderOverride = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder);
}

bool HasFolderPart(const std::string& path)
{
    return path.find_first_of("/\\:") != std::string::npos;
}

std::string ExtractFilePath(const std::string& path)
{
    const std::size_t pos = LastDelimiter(path);
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& path)
{
    const std::size_t pos = LastDelimiter(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension)
{
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    const std::string folder = ExtractFilePath(path);
    return folder + (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder;
    return folder + "/";
}

bool FileExists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

TFileStamp StampOf(const struct stat& st)
{
    auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

} // namespace

std::optional<TFileStamp> FileStampOfDescriptor(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return StampOf(st);
}

namespace {

// The files of the path's folder whose bare names pass the test.
template <class Test> std::vector<std::string> FilesOfFolder(const std::string& path, Test test)
{
    std::vector<std::string> result;
    const std::string folder = ExtractFilePath(path);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return result;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (test(candidate) && FileExists(folder + candidate))
            result.push_back(folder + candidate);
    }
    ::closedir(dir);
    return result;
}

} // namespace

std::vector<std::string> FindAllCaseVariants(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    return FilesOfFolder(path,
                         [&name](const std::string& candidate) { return SameTextAscii(candidate, name); });
}

std::vector<std::string> FindTemporariesOf(const std::string& path)
{
    return FilesOfFolder(
        path, [&path](const std::string& candidate) { return IsTemporaryNameOf(candidate, path); });
}

std::optional<std::string> FindFileIgnoringCase(const std::string& path)
{
    if (FileExists(path))
        return path;
    const auto variants = FindAllCaseVariants(path);
    if (variants.empty())
        return std::nullopt;
    return variants.front();
}

int OpenRegularFileForReading(const std::string& path)
{
    // Without waiting: opening a FIFO for reading would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    // Checked on what was opened, not on the name, which may meanwhile name something else. A device such as
    // /dev/zero never ends; a FIFO or a socket may never speak.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Exception("Soubor " + path + " nelze přečíst: není to obyčejný soubor");
    }
    return fd;
}

std::string ReadOpenedFile(int fd, const std::string& path, std::size_t limit)
{
    // One buffer sized from the file and filled by read: the bytes are copied once, from the page cache.
    struct stat st
    {
    };
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok)
        bytes.resize(std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), limit));
    std::size_t filled = 0;
    char tail[4096];
    while (ok && filled <= limit) {
        // Past the size fstat gave, read into a small buffer: a file that grew meanwhile is read to its end
        // without moving what is already read more than once.
        const bool inBuffer = filled < bytes.size();
        const ssize_t n = inBuffer ? ::read(fd, bytes.data() + filled, bytes.size() - filled)
                                   : ::read(fd, tail, sizeof tail);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!inBuffer)
            bytes.append(tail, static_cast<std::size_t>(n));
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok)
        throw Exception("Soubor " + path + " nelze přečíst");
    bytes.resize(filled);
    return bytes;
}

std::string ReadFileBytes(const std::string& path)
{
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0)
        throw Exception("Soubor " + path + " nelze otevřít: " + SystemErrorText(errno));
    return ReadOpenedFile(fd, path);
}

std::optional<std::string> ReadFileBytesIfItOpens(const std::string& path)
{
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0)
        return std::nullopt;
    return ReadOpenedFile(fd, path);
}

namespace {

// The group of a folder that its group shares (writable by the group, not by everyone), or nothing.
std::optional<gid_t> SharedFolderGroup(const std::string& path)
{
    const std::string folder = ExtractFilePath(path);
    struct stat st
    {
    };
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    if ((st.st_mode & S_IWGRP) == 0 || (st.st_mode & S_IWOTH) != 0)
        return std::nullopt;
    return st.st_gid;
}

// Whether the writer belongs to the group (root gives any).
bool MayGiveGroup(gid_t group)
{
    if (::geteuid() == 0 || ::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int filled = ::getgroups(count, groups.data());
    return filled > 0 && std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// Gives the open file the group; false when the writer may not (not a member of it), even where the file
// already has it (made in a setgid folder of a group the writer is not in).
bool GiveGroup(int fd, gid_t group)
{
    struct stat st
    {
    };
    return MayGiveGroup(group) && ::fstat(fd, &st) == 0 &&
           (st.st_gid == group || ::fchown(fd, static_cast<uid_t>(-1), group) == 0);
}

} // namespace

void GiveNewFileRights(int fd, const std::string& path)
{
    const std::optional<gid_t> group = SharedFolderGroup(path);
    ::fchmod(fd, group && GiveGroup(fd, *group) ? 0660 : 0600);
}

void GiveRightsOfReplaced(int fd, const std::string& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        GiveNewFileRights(fd, path);
        return;
    }
    // Whoever could read the old file reads the new one. In a folder its group shares, the file is that
    // group's to read and write, so that the next clerk (the legacy application too) writes it in place;
    // elsewhere a group the writer cannot give takes the group's rights with it, so that no other group gains
    // them.
    mode_t mode = st.st_mode & 0777 & ~S_IWOTH;
    const std::optional<gid_t> shared = SharedFolderGroup(path);
    if (shared && GiveGroup(fd, *shared))
        mode |= S_IRGRP | S_IWGRP;
    else if (!GiveGroup(fd, st.st_gid))
        mode &= ~S_IRWXG;
    ::fchmod(fd, mode);
}

int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    const std::string folder = ExtractFilePath(path);
    std::string pattern =
        (folder.empty() ? std::string("./") : folder) + "." + ExtractFileName(path) + ".XXXXXX";
    // mkostemp makes the file readable by its owner only, until it is given the rights it is to have.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw Exception("Soubor " + path + " nelze zapsat: " + SystemErrorText(errno));
    GiveRightsOfReplaced(fd, path);
    temporaryPath = pattern;
    return fd;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& path)
{
    const std::string prefix = "." + ExtractFileName(path) + ".";
    return name.size() == prefix.size() + 6 && SameTextAscii(name.substr(0, prefix.size()), prefix);
}

bool SyncFolderOf(const std::string& path)
{
    const std::string folder = ExtractFilePath(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

// Temporary files that a killed write left beside the path; one still locked belongs to a write in progress.
void RemoveStaleTemporaries(const std::string& path)
{
    for (const std::string& stale : FindTemporariesOf(path)) {
        const int fd = ::open(stale.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (LockWholeFile(fd))
            ::unlink(stale.c_str());
        ::close(fd);
    }
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    WriteFileAtomicallyThrough(path, [&bytes](int fd) { return WriteAll(fd, bytes); });
}

void WriteFileAtomicallyThrough(const std::string& path, const std::function<bool(int fd)>& write)
{
    // Past a file-size limit the kernel would kill the program with SIGXFSZ before the write could fail;
    // ignored, the write fails with EFBIG and the old file is kept with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old file stays locked until the new one has taken its name: a program holding it (the legacy
    // application, another window) keeps it, and no one else replaces it in between.
    const int held = HoldForReplacement(path);
    std::string temp;
    int fd = -1;
    try {
        RemoveStaleTemporaries(path);
        fd = CreateTemporaryBeside(path, temp);
    } catch (...) {
        if (held >= 0)
            ::close(held);
        throw;
    }
    // Locked until it has taken the name, so that another writer does not take it for a stale one.
    LockWholeFile(fd);
    bool ok = false;
    try {
        ok = write(fd);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        if (held >= 0)
            ::close(held);
        throw;
    }
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    ::close(fd);
    if (!ok)
        ::unlink(temp.c_str());
    else
        SyncFolderOf(path);
    if (held >= 0)
        ::close(held);
    if (!ok)
        throw Exception("Soubor " + path + " nelze zapsat: " + SystemErrorText(err));
}

#include "platform/core/files/Permissions.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

std::string OwnerName(uid_t uid)
{
    if (const passwd* user = ::getpwuid(uid); user && user->pw_name)
        return std::string(user->pw_name) + " (uid " + std::to_string(uid) + ")";
    return "uid " + std::to_string(uid);
}

std::string ModeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

namespace {

bool TrustedOwner(uid_t uid)
{
    return uid == 0 || uid == ::geteuid();
}

// The reason a file's own status gives; empty when it may be trusted.
std::string ReasonOf(const struct stat& st, bool link)
{
    if (!TrustedOwner(st.st_uid))
        return std::string(link ? "odkaz na jeho místě" : "soubor") + " patří jinému uživateli, " +
               OwnerName(st.st_uid);
    if (link)
        return {};
    if (!S_ISREG(st.st_mode))
        return "není to obyčejný soubor";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "mohou jej měnit i jiní uživatelé (práva " + ModeText(st.st_mode) + ")";
    return {};
}

// The reason of the name itself: a link there is judged by its owner, since whoever owns it chose its target.
std::string LinkReason(const std::string& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    return ReasonOf(st, true);
}

} // namespace

std::string UntrustedFileMessage(const std::string& path, const std::string& reason)
{
    return "Soubor " + path + " nelze použít: " + reason +
           ". Soubor, který určuje spouštěný program, i program sám musí patřit správci (root) nebo Vám "
           "a nikdo jiný je nesmí měnit.";
}

std::string UntrustedReason(const std::string& path)
{
    if (std::string reason = LinkReason(path); !reason.empty())
        return reason;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return ReasonOf(st, false);
}

std::optional<std::string> ReadTrustedFile(const std::string& path)
{
    if (const std::string reason = LinkReason(path); !reason.empty())
        throw Exception(UntrustedFileMessage(path, reason));
    // Not blocking on a FIFO: what is opened is judged before a byte of it is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw Exception("Soubor " + path + " nelze otevřít: " + SystemErrorText(errno));
    }
    struct stat st
    {
    };
    const std::string reason = ::fstat(fd, &st) == 0 ? ReasonOf(st, false) : SystemErrorText(errno);
    if (!reason.empty()) {
        ::close(fd);
        throw Exception(UntrustedFileMessage(path, reason));
    }
    return ReadOpenedFile(fd, path);
}

bool CanWriteFolder(const std::string& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool CanReplaceFile(const std::string& path)
{
    std::string folder = ExtractFilePath(path);
    if (folder.empty())
        folder = "./";
    if (!CanWriteFolder(folder))
        return false;
    struct stat dir
    {
    }, file{};
    if (::stat(folder.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0 ||
        ::lstat(path.c_str(), &file) != 0)
        return true;
    // In a folder such as /tmp only the owner of a file, or of the folder, may rename over it.
    const uid_t user = ::geteuid();
    return user == 0 || file.st_uid == user || dir.st_uid == user;
}

namespace {

// As the kernel allows (SYMLOOP_MAX on Linux): a longer chain is taken for a loop.
constexpr int MaxLinks = 40;

struct TResolved
{
    std::string Path;
    bool TooManyLinks = false;
};

// The text of the link the descriptor (O_PATH | O_NOFOLLOW) stands on: read from the very link judged, which
// nobody can change in place, only replace.
std::optional<std::string> LinkText(int fd)
{
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= text.size())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// Follows the links at the name from current, each judged by its own owner; path is the name the clerk gave.
TResolved Resolve(const std::string& path, std::string current)
{
    for (int hop = 0; hop < MaxLinks; ++hop) {
        const int fd = ::open(current.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // Nothing there, or no way to it: the caller's own open says why.
        if (fd < 0)
            return {current};
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0 || !S_ISLNK(st.st_mode)) {
            ::close(fd);
            return {current};
        }
        if (!TrustedOwner(st.st_uid)) {
            ::close(fd);
            throw Exception(DataLinkRefusal(path, current, st.st_uid));
        }
        const std::optional<std::string> text = LinkText(fd);
        ::close(fd);
        if (!text)
            return {current};
        const std::size_t slash = current.rfind('/');
        current =
            text->front() == '/' || slash == std::string::npos ? *text : current.substr(0, slash + 1) + *text;
    }
    return {current, true};
}

} // namespace

std::string DataLinkRefusal(const std::string& path, const std::string& link, uid_t owner)
{
    return "Soubor " + path + " nelze použít: " +
           (link == path ? std::string("na jeho místě je odkaz") : "vede přes odkaz " + link) +
           ", který patří jinému uživateli, " + OwnerName(owner) +
           ". Odkaz jiného uživatele program nenásleduje, aby data nečetl odjinud ani je nezapsal jinam. "
           "Odkaz odstraňte (nebo o to požádejte jeho vlastníka či správce), dejte na jeho místo soubor sám "
           "nebo odkaz svůj a pak to zkuste znovu.";
}

std::string ResolveDataPath(const std::string& path)
{
    return Resolve(path, path).Path;
}

int OpenDataFile(const std::string& path, int flags, std::string* resolved)
{
    std::string current = path;
    for (int attempt = 0; attempt < MaxLinks; ++attempt) {
        const TResolved target = Resolve(path, current);
        if (target.TooManyLinks) {
            errno = ELOOP;
            return -1;
        }
        current = target.Path;
        struct stat st
        {
        };
        // Neither a FIFO (its open may wait) nor a device is opened at all; what is opened is checked below.
        if (::lstat(current.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return -1;
        }
        // Without waiting, should a FIFO take the name meanwhile; the caller's own flags are restored below.
        const int fd = ::open(current.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            // A link put at the resolved name since it was judged: judged in its turn.
            if (errno == ELOOP && ::lstat(current.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
                continue;
            return -1;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            ::close(fd);
            errno = error;
            return -1;
        }
        if ((flags & O_NONBLOCK) == 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (resolved)
            *resolved = current;
        return fd;
    }
    errno = ELOOP;
    return -1;
}

// Programs to run ------------------------------------------------------------------------------------------

namespace {

// The folders an absolute path goes through from "/" down, each with the entry in it that the path goes on
// to (the last one is the file itself); "." is left out and ".." kept, for the system to resolve.
std::vector<std::pair<std::string, std::string>> FoldersOnPath(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> steps;
    std::string folder = "/";
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        std::string entry = (folder == "/" ? folder : folder + "/") + part;
        steps.emplace_back(folder, entry);
        folder = std::move(entry);
    }
    return steps;
}

// Why the folder (a link followed) may not be trusted with the entry in it; empty when it may.
std::string FolderReason(const std::string& folder, const std::string& entry)
{
    struct stat st
    {
    };
    if (::stat(folder.c_str(), &st) != 0)
        return "složku " + folder + " nelze prověřit: " + SystemErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return folder + " není složka";
    if (!TrustedOwner(st.st_uid))
        return "složka " + folder + " patří jinému uživateli, " + OwnerName(st.st_uid);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return {};
    const std::string others =
        "do složky " + folder + " mohou zapisovat i jiní uživatelé (práva " + ModeText(st.st_mode) + ")";
    if ((st.st_mode & S_ISVTX) == 0)
        return others;
    // Sticky: the others may add names, but only the entry's owner (or the folder's) may rename or remove it.
    struct stat in
    {
    };
    if (::lstat(entry.c_str(), &in) != 0)
        return "soubor " + entry + " nelze prověřit: " + SystemErrorText(errno);
    if (!TrustedOwner(in.st_uid))
        return others + " a " + entry + " v ní patří jinému uživateli, " + OwnerName(in.st_uid);
    return {};
}

std::string FoldersReason(const std::string& path)
{
    for (const auto& [folder, entry] : FoldersOnPath(path))
        if (std::string reason = FolderReason(folder, entry); !reason.empty())
            return reason;
    return {};
}

} // namespace

std::string UntrustedOpenedFileReason(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return SystemErrorText(errno);
    return ReasonOf(st, false);
}

std::string UntrustedFolderReason(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return "cesta " + path + " nezačíná kořenovou složkou";
    // As written, every link on the way lies in a folder judged; then the folders the links led to.
    if (std::string reason = FoldersReason(path); !reason.empty())
        return reason;
    char real[PATH_MAX];
    if (!::realpath(path.c_str(), real))
        return "soubor " + path + " nelze prověřit: " + SystemErrorText(errno);
    return FoldersReason(real);
}

std::string UntrustedFolderMessage(const std::string& program, const std::string& reason)
{
    return "Program " + program + " nelze spustit: " + reason +
           ". Program smí ležet jen ve složkách, které patří správci (root) nebo Vám a do kterých nikdo jiný "
           "nesmí zapisovat; přesuňte jej do takové složky, nebo o to požádejte správce.";
}

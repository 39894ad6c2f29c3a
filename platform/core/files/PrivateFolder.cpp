#include "platform/core/files/PrivateFolder.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

std::string CacheHome()
{
    // The XDG base directory rule: a relative $XDG_CACHE_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return IncludeTrailingPathDelimiter(xdg);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return IncludeTrailingPathDelimiter(home) + ".cache/";
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return IncludeTrailingPathDelimiter(user->pw_dir) + ".cache/";
    throw Exception(
        "Nelze určit složku uživatele pro soubory předávané jiným programům (HOME není nastaveno)");
}

[[noreturn]] void CannotMake(const std::string& folder, const std::string& reason)
{
    throw Exception("Složku " + folder + " pro soubory předávané jiným programům nelze použít: " + reason);
}

// A folder of the user's own, made 0700 when missing; the last component is never followed as a link.
void MakeOwnFolder(const std::string& folder)
{
    // Without its trailing "/": a link named with one is followed, O_NOFOLLOW or not.
    const std::string name = folder.substr(0, folder.find_last_not_of('/') + 1);
    if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST)
        CannotMake(folder, SystemErrorText(errno));
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        CannotMake(folder, errno == ELOOP || errno == ENOTDIR ? "není to složka, ale odkaz nebo soubor"
                                                              : SystemErrorText(errno));
    struct stat st
    {
    };
    const bool stated = ::fstat(fd, &st) == 0;
    const int error = errno;
    if (stated && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0700);
    ::close(fd);
    if (!stated)
        CannotMake(folder, SystemErrorText(error));
    if (st.st_uid != ::geteuid())
        CannotMake(folder, "patří jinému uživateli");
}

} // namespace

std::string PrivateCacheFolder()
{
    const std::string cache = CacheHome();
    // The cache area itself is the user's to place (it may well be a link to another disk); it is made
    // readable by its owner only when it does not exist yet, as the XDG rules ask.
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
        CannotMake(cache, SystemErrorText(errno));
    const std::string folder = cache + "kalvex26/";
    MakeOwnFolder(folder);
    return folder;
}

bool IsPrivateFolderName(std::string_view name)
{
    // mkdtemp fills its six places with ASCII letters and digits.
    constexpr std::size_t random = 6;
    for (const std::string_view purpose : PrivateFolderPurposes) {
        if (name.size() != purpose.size() + 1 + random || name.substr(0, purpose.size()) != purpose ||
            name[purpose.size()] != '-')
            continue;
        return std::all_of(name.end() - random, name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
    }
    return false;
}

int RemoveOldPrivateFolders(std::chrono::seconds age)
{
    const std::string folder = PrivateCacheFolder();
    const auto limit = std::filesystem::file_time_type::clock::now() - age;
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only what NewPrivateFolder made: the folder is the clerk's, who may keep other things there.
        if (!IsPrivateFolderName(entry.path().filename().string()))
            continue;
        // A link is no folder of ours to empty, whatever it points to.
        struct stat st
        {
        };
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        std::error_code timeError;
        const auto changed = std::filesystem::last_write_time(entry.path(), timeError);
        if (timeError || changed >= limit)
            continue;
        std::error_code removeError;
        // remove_all takes links inside the folder away without following them.
        if (std::filesystem::remove_all(entry.path(), removeError) != static_cast<std::uintmax_t>(-1) &&
            !removeError)
            ++removed;
    }
    return removed;
}

std::string NewPrivateFolder(const std::string& purpose)
{
    if (std::find(PrivateFolderPurposes.begin(), PrivateFolderPurposes.end(), purpose) ==
        PrivateFolderPurposes.end())
        throw Exception("Složka pro soubory předávané jiným programům nemá známý účel: " + purpose);
    static std::once_flag cleaned;
    std::call_once(cleaned, [] { RemoveOldPrivateFolders(PrivateFolderLifetime); });
    std::string pattern = PrivateCacheFolder() + purpose + "-XXXXXX";
    // mkdtemp makes the folder 0700 under a name no one else can have taken.
    if (!::mkdtemp(pattern.data()))
        CannotMake(pattern, SystemErrorText(errno));
    return pattern + "/";
}

TPrivateFolder::~TPrivateFolder()
{
    // rmdir takes only an empty folder: one holding its file fails here, as meant.
    ::rmdir(FPath.c_str());
}

#include "platform/core/process/TTrustedProgram.h"

#include "platform/core/files/Permissions.h"
#include "platform/core/files/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

bool InGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    const int got = groups.empty() ? 0 : ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

// As the system decides it from the mode bits: root runs a file any execute bit is set on.
bool ExecutableByUser(const struct stat& st)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    if (st.st_uid == user)
        return (st.st_mode & S_IXUSR) != 0;
    if (InGroup(st.st_gid))
        return (st.st_mode & S_IXGRP) != 0;
    return (st.st_mode & S_IXOTH) != 0;
}

std::string Absolute(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? std::string(folder) + "/" + path : path;
}

} // namespace

TTrustedProgram::TTrustedProgram(const std::string& path) : FPath(path)
{
    const auto cannotStart = [this](const std::string& why) {
        FError = "Program " + FPath + " nelze spustit: " + why;
    };
    if (path.empty()) {
        cannotStart("není zadán");
        return;
    }
    // The name first: a link in its place is judged by its owner, who chose where it leads.
    if (const std::string reason = UntrustedReason(path); !reason.empty()) {
        FRefusal = UntrustedFileMessage(path, reason);
        return;
    }
    char real[PATH_MAX];
    if (!::realpath(path.c_str(), real)) {
        cannotStart(SystemErrorText(errno));
        return;
    }
    FRealPath = real;
    // Not following a link put there since, and not waiting on a FIFO: what opens is judged before it runs.
    FDescriptor = ::open(real, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (FDescriptor < 0 && errno == EACCES)
        FDescriptor = ::open(real, O_PATH | O_NOFOLLOW | O_CLOEXEC); // execute-only: run, never read
    if (FDescriptor < 0) {
        cannotStart(SystemErrorText(errno));
        return;
    }
    if (const std::string reason = UntrustedOpenedFileReason(FDescriptor); !reason.empty()) {
        FRefusal = UntrustedFileMessage(path, reason);
        return;
    }
    if (const std::string reason = UntrustedFolderReason(Absolute(path)); !reason.empty()) {
        FRefusal = UntrustedFolderMessage(path, reason);
        return;
    }
    struct stat st
    {
    };
    if (::fstat(FDescriptor, &st) != 0 || !ExecutableByUser(st)) {
        cannotStart("soubor není spustitelný (práva " + ModeText(st.st_mode) + ")");
        return;
    }
    char start[2] = {};
    FScript = ::pread(FDescriptor, start, sizeof start, 0) == 2 && start[0] == '#' && start[1] == '!';
}

TTrustedProgram::~TTrustedProgram()
{
    if (FDescriptor >= 0)
        ::close(FDescriptor);
}

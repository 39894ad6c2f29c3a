#include "legacydb/TFileReleaseWatch.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/AsciiText.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

TFileReleaseWatch::TFileReleaseWatch(const std::string& path) : FName(ExtractFileName(path))
{
    FHandle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FHandle < 0)
        return;
    // The folder is watched, not the file: the file may not exist yet or be replaced by a rename.
    const std::string folder = ExtractFilePath(path);
    const uint32_t mask = IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_ATTRIB | IN_CREATE | IN_MOVED_TO;
    if (::inotify_add_watch(FHandle, folder.empty() ? "." : folder.c_str(), mask) < 0) {
        ::close(FHandle);
        FHandle = -1;
    }
}

TFileReleaseWatch::~TFileReleaseWatch()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TFileReleaseWatch::Drain()
{
    if (FHandle < 0)
        return false;
    bool concerned = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(FHandle, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return concerned;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // An overflowed queue may have lost the event that mattered.
            if ((event->mask & IN_Q_OVERFLOW) || (event->len > 0 && SameTextAscii(event->name, FName)))
                concerned = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

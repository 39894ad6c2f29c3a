#pragma once
// TFakeMailClient: a stand-in "xdg-email" put first on PATH for the life of the object; it records the
// arguments of each call exactly as received, so tests see what the mail client would get. The user's cache
// area, where the attachments are written, is a temporary one for as long (Cache()).
#include "support/TPrivateCache.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TFakeMailClient
{
public:
    TFakeMailClient()
    {
        const char* path = std::getenv("PATH");
        FOldPath = path ? path : "";
        // Each argument ends with a NUL byte, so any text, quotes and newlines included, comes back intact.
        WriteFile(FFolder.File("xdg-email"), "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + Record() +
                                                 ".part'\nmv '" + Record() + ".part' '" + Record() + "'\n");
        ::chmod(FFolder.File("xdg-email").c_str(), 0755);
        ::setenv("PATH", (FFolder.Path() + ":" + FOldPath).c_str(), 1);
    }
    ~TFakeMailClient() { ::setenv("PATH", FOldPath.c_str(), 1); }
    TFakeMailClient(const TFakeMailClient&) = delete;
    TFakeMailClient& operator=(const TFakeMailClient&) = delete;

    /// The arguments of the last call, waiting up to the time given for it to arrive; nothing if none came.
    std::optional<std::vector<std::string>>
    WaitForCall(std::chrono::milliseconds wait = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!std::filesystem::exists(Record())) {
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::string bytes = ReadFile(Record());
        std::filesystem::remove(Record());
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            args.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    /// Lets the made-up clerks of a test (other users, in child processes) call the stand-in too.
    void OpenToClerks() const { ::chmod(FFolder.Path().c_str(), 0777); }

    /// The cache area the attachments go to while the client stands in.
    const TPrivateCache& Cache() const { return FCache; }
    /// Whether the path is an attachment of that name in a mail folder of its own.
    bool IsAttachment(const std::string& path, const std::string& name) const
    {
        return FCache.IsHandOver(path, "posta", name);
    }

private:
    std::string Record() const { return FFolder.File("calls"); }

    TPrivateCache FCache;
    TTempFolder FFolder;
    std::string FOldPath;
};

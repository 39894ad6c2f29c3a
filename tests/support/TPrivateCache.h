#pragma once
// TPrivateCache: the user's cache area ($XDG_CACHE_HOME) in a temporary folder for the life of the object, so
// that the hand-over folders a test makes (mail attachments, the form filler's files) are its own and go with
// it; programs the test starts inherit it.
#include "support/TScopedEnv.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class TPrivateCache
{
public:
    TPrivateCache() = default;
    TPrivateCache(const TPrivateCache&) = delete;
    TPrivateCache& operator=(const TPrivateCache&) = delete;

    /// The programs' own folder in it ("<cache>/kalvex26/").
    std::string Programs() const { return FFolder.File("kalvex26/"); }

    /// Whether the path is the file name in a hand-over folder of its own for that purpose: directly in
    /// Programs(), named "<purpose>-XXXXXX", a real folder of this user that no one else may enter.
    bool IsHandOver(const std::string& path, const std::string& purpose, const std::string& name) const
    {
        const std::string prefix = Programs() + purpose + "-";
        const std::string suffix = "/" + name;
        if (path.size() != prefix.size() + 6 + suffix.size() || path.rfind(prefix, 0) != 0 ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
        struct stat st
        {
        };
        const std::string folder = path.substr(0, path.size() - suffix.size());
        return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
               (st.st_mode & 0777) == 0700;
    }

    /// Every file in the hand-over folders of that purpose.
    std::vector<std::string> Files(const std::string& purpose) const
    {
        std::vector<std::string> files;
        if (!std::filesystem::exists(Programs()))
            return files;
        for (const auto& folder : std::filesystem::directory_iterator(Programs()))
            if (folder.path().filename().string().rfind(purpose + "-", 0) == 0)
                for (const auto& file : std::filesystem::directory_iterator(folder.path()))
                    files.push_back(file.path().string());
        return files;
    }

private:
    TTempFolder FFolder;
    TScopedEnv FEnv{"XDG_CACHE_HOME", FFolder.Path()};
};

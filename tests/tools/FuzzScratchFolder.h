#pragma once
// A scratch folder for fuzz targets that need real files: in /dev/shm where it can be written (no disk
// traffic at thousands of runs a second), else in /tmp; made once per process and removed when the process
// ends normally (one process per job with -fork).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

/// The folder with a trailing '/'; prefix starts its name.
inline const std::string& FuzzScratchFolder(const char* prefix)
{
    // Never destroyed, so that the exit handler can still read it.
    static const std::string* const folder = [prefix] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + std::string(prefix) + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return new std::string(pattern + "/");
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
                   std::error_code error;
                   std::filesystem::remove_all(*folder, error);
               }) == 0;
    }();
    (void)removedAtExit;
    return *folder;
}

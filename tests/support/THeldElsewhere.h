#pragma once
// Another process holding a file locked, as the legacy application under its emulator does: by flock or
// by a POSIX record lock over part of the file, or by a flock of another user who may only read the file
// (run as root, the process becomes "nobody" before it opens the file). The lock goes with Release or the
// object.
#include <string>

class THeldElsewhere
{
public:
    enum class TKind
    {
        Flock,
        RecordLock,
        ReadOnlyFlock,
    };

    /// Returns once the other process holds the lock; throws when it could not take it.
    THeldElsewhere(const std::string& path, TKind kind);
    ~THeldElsewhere() { Release(); }
    THeldElsewhere(const THeldElsewhere&) = delete;
    THeldElsewhere& operator=(const THeldElsewhere&) = delete;

    /// Ends the other process and waits for it.
    void Release();

private:
    int FPid = -1;
    int FReleasePipe = -1;
};

const char* KindName(THeldElsewhere::TKind kind);

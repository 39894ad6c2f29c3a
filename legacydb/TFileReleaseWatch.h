#pragma once
// TFileReleaseWatch: tells when a file may have become free for the hand-off: it was closed by a program
// (which drops its locks, also when the program ends), made, renamed into place or had its permissions
// changed. Events of other files of the folder are ignored; the name is matched without regard to ASCII
// case. Built on inotify; where it cannot be had, Handle() is -1 and callers fall back to re-checking.
#include <string>

class TFileReleaseWatch
{
public:
    explicit TFileReleaseWatch(const std::string& path);
    ~TFileReleaseWatch();
    TFileReleaseWatch(const TFileReleaseWatch&) = delete;
    TFileReleaseWatch& operator=(const TFileReleaseWatch&) = delete;

    /// A descriptor that becomes readable on an event (for an event loop's notifier); -1 without a watch.
    int Handle() const { return FHandle; }
    /// Takes the events that have come; true when one concerned the file. Never blocks.
    bool Drain();

private:
    std::string FName;
    int FHandle = -1;
};

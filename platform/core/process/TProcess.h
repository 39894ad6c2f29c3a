#pragma once
// Starting outside programs with an argument vector (never through a shell) and waiting for them.
#include <chrono>
#include <string>
#include <vector>

class TTrustedProgram;

struct TProcessResult
{
    bool Started = false;  // false: the program could not be started (Error says why)
    bool TimedOut = false; // the wait ran out; the program was killed
    bool Signaled = false; // ended by a signal (a crash, or the kill after a time-out)
    int ExitCode = -1;     // the exit status when it ended normally
    int Signal = 0;
    std::string Error;

    bool Succeeded() const { return Started && !TimedOut && !Signaled && ExitCode == 0; }
};

struct TProcessOptions
{
    /// Look a bare program name up in PATH's absolute entries (for desktop tools such as xdg-email);
    /// otherwise the path is used as given.
    bool SearchPath = false;
    /// Longest wait; zero waits without limit.
    std::chrono::milliseconds Timeout{0};
    /// Standard output and error go to /dev/null, as a hidden window would lose them.
    bool DiscardOutput = true;
    /// Starts the program as the leader of a process group of its own and kills the whole group when the
    /// wait ends (time-out, crash or a normal end): nothing the program started can outlive it and write
    /// into files that the caller has moved on from.
    bool OwnProcessGroup = false;
    /// When set, standard error goes to this file (made anew) instead, for the caller to report.
    std::string ErrorOutputFile;
};

/// Starts program with args (args[0] is not the program: it is added) and waits for its end.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options = {});
/// The executable file that a bare program name names in PATH's absolute entries, or "" when none has it.
/// Empty and relative entries are skipped: they would let the working folder supply the program.
std::string FindProgramOnPath(const std::string& name);
/// Starts program with args and does not wait (the child is reaped in the background); searchPath as
/// TProcessOptions::SearchPath.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, bool searchPath = true);

/// As above for a program judged once: an executable runs from the very file that was judged (its
/// descriptor), a script by its real path, whose folders were judged with it. A program that may not run is
/// not started (Error gives its refusal or why it cannot start).
TProcessResult RunProcess(const TTrustedProgram& program, const std::vector<std::string>& args,
                          const TProcessOptions& options = {});
bool StartDetached(const TTrustedProgram& program, const std::vector<std::string>& args);

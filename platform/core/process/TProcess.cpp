/*
 * Starts outside programs in one of two ways: by path with posix_spawn, optionally after a PATH
 * search, or from a TTrustedProgram by fork and exec of the descriptor or real path already
 * judged. RunProcess hands the new pid to Wait, which polls waitid with WNOWAIT so that a program
 * in its own process group can have the whole group killed before its pid is reaped, and kills it
 * when the timeout passes. StartDetached discards the output and leaves the reaping to a detached
 * thread. Standard input is always /dev/null, and failures come back as text in
 * TProcessResult.Error rather than as exceptions.
 */
#include "platform/core/process/TProcess.h"

#include "platform/core/files/SystemError.h"
#include "platform/core/process/TTrustedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

// Children get the caller's environment unchanged.
extern char** environ;

namespace {

// Destroys the file actions on every return path of Spawn, including the early error return.
struct TSpawnActions
{
    posix_spawn_file_actions_t Actions;
    TSpawnActions() { posix_spawn_file_actions_init(&Actions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&Actions); }
};

struct TSpawnAttributes
{
    posix_spawnattr_t Attributes;
    TSpawnAttributes() { posix_spawnattr_init(&Attributes); }
    ~TSpawnAttributes() { posix_spawnattr_destroy(&Attributes); }
};

// The argument vector: the program's name, the arguments, a null; it points into strings.
std::vector<char*> ArgumentVector(std::vector<std::string>& strings)
{
    // The pointers are valid only while strings lives unchanged, so callers keep argvStrings until
    // after the spawn or exec; program "lp" with args {"-d", "x"} gives {"lp", "-d", "x",
    // nullptr}.
    std::vector<char*> argv;
    for (auto& a : strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Returns the child's pid, or -1 with error set; nothing is waited for here.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath,
            bool discardOutput, bool ownProcessGroup, std::string& error,
            const std::string& errorOutputFile = {})
{
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = ArgumentVector(argvStrings);

    TSpawnActions actions;
    // The child never reads the caller's terminal or input.
    posix_spawn_file_actions_addopen(&actions.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (discardOutput) {
        posix_spawn_file_actions_addopen(&actions.Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions.Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    TSpawnAttributes attributes;
    if (ownProcessGroup) {
        // Group 0: the child's own pid, set before it runs a single instruction of the program.
        posix_spawnattr_setflags(&attributes.Attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes.Attributes, 0);
    }
    // File actions run in the order added, so this open replaces standard error even when
    // discardOutput has already pointed it at /dev/null.
    if (!errorOutputFile.empty())
        posix_spawn_file_actions_addopen(&actions.Actions, STDERR_FILENO, errorOutputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A name holding a slash is run as given even when searchPath is set; posix_spawn itself never
    // searches PATH.
    const bool bare = program.find('/') == std::string::npos;
    const std::string path = searchPath && bare ? FindProgramOnPath(program) : program;
    pid_t pid = 0;
    // A program not found on PATH is reported as ENOENT through the same message, e.g. "Program x
    // nelze spustit: Soubor nebo složka neexistuje".
    const int rc = path.empty() ? ENOENT
                                : posix_spawn(&pid, path.c_str(), &actions.Actions, &attributes.Attributes,
                                              argv.data(), environ);
    if (rc != 0) {
        error = "Program " + program + " nelze spustit: " + SystemErrorText(rc);
        return -1;
    }
    return pid;
}

void CloseIfOpen(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// posix_spawn takes a path only: a program judged once is started by fork and run from the descriptor judged
// (a script by its real path, see TTrustedProgram::Script). Between fork and exec the child calls only
// async-signal-safe functions; everything it needs is made before.
pid_t SpawnTrusted(const TTrustedProgram& program, const std::vector<std::string>& args, bool discardOutput,
                   bool ownProcessGroup, std::string& error, const std::string& errorOutputFile = {})
{
    // A program refused when it was judged reports the refusal; otherwise its error is the reason.
    if (!program.Runnable()) {
        error = !program.Refusal().empty() ? program.Refusal() : program.Error();
        return -1;
    }
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program.Path());
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = ArgumentVector(argvStrings);
    // O_CLOEXEC keeps these descriptors out of the executed program, while the copies that dup2
    // makes on 0 to 2 do not carry the flag and so survive the exec.
    const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int errorOutput = errorOutputFile.empty() ? -1
                                                    : ::open(errorOutputFile.c_str(),
                                                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The child writes why its exec failed here; a successful exec closes the pipe with nothing written.
    int report[2] = {-1, -1};
    if (nullDevice < 0 || (!errorOutputFile.empty() && errorOutput < 0) || ::pipe2(report, O_CLOEXEC) != 0) {
        error = "Program " + program.Path() + " nelze spustit: " + SystemErrorText(errno);
        CloseIfOpen(nullDevice);
        CloseIfOpen(errorOutput);
        return -1;
    }
    // Everything the child reads is taken before fork; the pointer stays valid because program
    // outlives this call.
    const char* realPath = program.RealPath().c_str();
    const int descriptor = program.Descriptor();
    const bool script = program.Script();
    const pid_t pid = ::fork();
    // Only the child runs this block.
    if (pid == 0) {
        if (ownProcessGroup)
            ::setpgid(0, 0);
        ::dup2(nullDevice, STDIN_FILENO);
        if (discardOutput) {
            ::dup2(nullDevice, STDOUT_FILENO);
            ::dup2(nullDevice, STDERR_FILENO);
        }
        if (errorOutput >= 0)
            ::dup2(errorOutput, STDERR_FILENO);
        if (script)
            ::execve(realPath, argv.data(), environ);
        else
            ::fexecve(descriptor, argv.data(), environ);
        // Reached only when the exec failed; the parent's read below gets this errno, and 127 is
        // the exit status shells use for a command that could not be run.
        const int failure = errno;
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    // Saved first, since the close calls below may change errno.
    const int forkError = errno;
    ::close(report[1]);
    // The child holds its own copies, so the parent's are no longer needed.
    CloseIfOpen(nullDevice);
    CloseIfOpen(errorOutput);
    if (pid < 0) {
        ::close(report[0]);
        error = "Program " + program.Path() + " nelze spustit: " + SystemErrorText(forkError);
        return -1;
    }
    // The read returns 0 (end of file) when the exec succeeded and closed the write end, or a
    // whole int holding the child's errno when it failed.
    int failure = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // The failed child has already exited with 127; reaping it keeps no zombie behind.
    if (got == static_cast<ssize_t>(sizeof failure)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        error = "Program " + program.Path() + " nelze spustit: " + SystemErrorText(failure);
        return -1;
    }
    return pid;
}

// Kills the program, or its whole process group; the program itself is not reaped yet, so its pid (the
// group's id) cannot have been given to another process.
void Kill(pid_t pid, bool group)
{
    ::kill(group ? -pid : pid, SIGKILL);
}

// Retries when a signal interrupts the wait, so the pid is always reaped on return.
void Reap(pid_t pid, int& status)
{
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

// Searches PATH like a shell, but only absolute entries count: an empty or relative entry, which a
// shell would take as the current folder, is skipped. With PATH "/usr/bin::bin", only /usr/bin/lp
// is tried for "lp". Returns an empty string when nothing fits.
std::string FindProgramOnPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const char* variable = std::getenv("PATH");
    const std::string entries = variable ? variable : "";
    std::size_t start = 0;
    // The comparison is <= so the entry after the last colon is visited too: find gives npos
    // there, which min turns into the end of the text.
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const std::string folder = entries.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        struct stat st
        {
        };
        // stat follows links, so a link to an executable regular file counts; access checks
        // execution with the real user id.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

namespace {

// Waits for the started program as the options say.
TProcessResult Wait(pid_t pid, const std::string& program, const TProcessOptions& options)
{
    TProcessResult result;
    result.Started = true;
    const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
    int status = 0;
    for (;;) {
        // WNOWAIT leaves the ended program unreaped until its group has been killed.
        siginfo_t info{};
        // A timeout of zero or less makes waitid block until the program ends; otherwise WNOHANG
        // polls every 10 ms until the deadline.
        const int flags = WEXITED | WNOWAIT | (options.Timeout.count() > 0 ? WNOHANG : 0);
        const int rc = ::waitid(P_PID, static_cast<id_t>(pid), &info, flags);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0) {
            result.Error = std::string("Čekání na program selhalo: ") + SystemErrorText(errno);
            Kill(pid, options.OwnProcessGroup);
            Reap(pid, status);
            return result;
        }
        // Under WNOHANG with nothing ended, waitid returns 0 and si_pid keeps the 0 that info was
        // initialised with.
        if (info.si_pid == pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill(pid, options.OwnProcessGroup);
            Reap(pid, status);
            result.TimedOut = true;
            result.Signaled = true;
            result.Signal = SIGKILL;
            result.Error = "Program " + program + " neskončil včas";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Killing the group after its leader has ended takes away whatever the program left running,
    // while the unreaped pid keeps the group id from being reused.
    if (options.OwnProcessGroup)
        Kill(pid, true);
    Reap(pid, status);
    // A program that exits normally leaves Error empty; only a signal sets it here.
    if (WIFEXITED(status)) {
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Signaled = true;
        result.Signal = WTERMSIG(status);
        result.Error = "Program " + program + " skončil signálem " + std::to_string(result.Signal);
    }
    return result;
}

// The thread is never joined; it lives until the program ends and then reaps it, so no zombie
// stays.
void ReapInTheBackground(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

// A failed spawn gives a result with Started still false and only Error set.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options)
{
    std::string error;
    const pid_t pid = Spawn(program, args, options.SearchPath, options.DiscardOutput, options.OwnProcessGroup,
                            error, options.ErrorOutputFile);
    if (pid < 0)
        return TProcessResult{.Error = error};
    return Wait(pid, program, options);
}

TProcessResult RunProcess(const TTrustedProgram& program, const std::vector<std::string>& args,
                          const TProcessOptions& options)
{
    std::string error;
    const pid_t pid = SpawnTrusted(program, args, options.DiscardOutput, options.OwnProcessGroup, error,
                                   options.ErrorOutputFile);
    if (pid < 0)
        return TProcessResult{.Error = error};
    return Wait(pid, program.Path(), options);
}

// Runs with output discarded, in the caller's process group and without waiting; true once the
// program has been started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, bool searchPath)
{
    std::string error;
    const pid_t pid = Spawn(program, args, searchPath, true, false, error);
    if (pid < 0)
        return false;
    ReapInTheBackground(pid);
    return true;
}

// The same for a judged program: false when it was refused or could not be executed.
bool StartDetached(const TTrustedProgram& program, const std::vector<std::string>& args)
{
    std::string error;
    const pid_t pid = SpawnTrusted(program, args, true, false, error);
    if (pid < 0)
        return false;
    ReapInTheBackground(pid);
    return true;
}

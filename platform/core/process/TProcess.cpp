#include "platform/core/process/TProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

struct TSpawnActions
{
    posix_spawn_file_actions_t Actions;
    TSpawnActions() { posix_spawn_file_actions_init(&Actions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&Actions); }
};

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath,
            bool discardOutput, std::string& error, const std::string& errorOutputFile = {})
{
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    TSpawnActions actions;
    posix_spawn_file_actions_addopen(&actions.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (discardOutput) {
        posix_spawn_file_actions_addopen(&actions.Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions.Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!errorOutputFile.empty())
        posix_spawn_file_actions_addopen(&actions.Actions, STDERR_FILENO, errorOutputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = searchPath
                       ? posix_spawnp(&pid, program.c_str(), &actions.Actions, nullptr, argv.data(), environ)
                       : posix_spawn(&pid, program.c_str(), &actions.Actions, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "Program " + program + " nelze spustit: " + std::strerror(rc);
        return -1;
    }
    return pid;
}

} // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options)
{
    TProcessResult result;
    const pid_t pid = Spawn(program, args, options.SearchPath, options.DiscardOutput, result.Error,
                            options.ErrorOutputFile);
    if (pid < 0)
        return result;
    result.Started = true;
    const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, options.Timeout.count() > 0 ? WNOHANG : 0);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            result.Error = std::string("Čekání na program selhalo: ") + std::strerror(errno);
            return result;
        }
        if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.TimedOut = true;
            result.Signaled = true;
            result.Signal = SIGKILL;
            result.Error = "Program " + program + " neskončil včas";
            return result;
        }
        if (done == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) {
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Signaled = true;
        result.Signal = WTERMSIG(status);
        result.Error = "Program " + program + " skončil signálem " + std::to_string(result.Signal);
    }
    return result;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args, bool searchPath)
{
    std::string error;
    const pid_t pid = Spawn(program, args, searchPath, true, error);
    if (pid < 0)
        return false;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

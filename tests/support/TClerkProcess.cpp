/*
 * Runs an action as another user in a forked child and can keep that child alive afterwards. The
 * child sends the action's text over one pipe and then blocks reading a second pipe. The parent
 * reads the first pipe to its end, and Release closes the second so the child can exit, then reaps
 * it. AsClerk does both in a row.
 */
#include "support/TClerkProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>

std::string WhyNoClerks()
{
    return ::geteuid() == 0
               ? std::string()
               : std::string("two clerks of one group are made-up users: only root can become them");
}

TClerkProcess::TClerkProcess(const TClerk& clerk, const std::function<std::string()>& action, mode_t umask)
{
    int result[2];
    int release[2];
    // Close-on-exec keeps the pipe ends out of programs the action starts; such a program would
    // otherwise hold the result pipe open and delay the end of the parent's reading.
    if (::pipe2(result, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    FPid = ::fork();
    if (FPid < 0)
        throw std::runtime_error("fork");
    if (FPid == 0) {
        ::close(result[0]);
        ::close(release[1]);
        std::string answer;
        // The supplementary groups and the group are set first, because once setuid leaves root
        // the other two calls would be refused.
        if (::setgroups(clerk.Groups.size(), clerk.Groups.data()) != 0 || ::setgid(clerk.Gid) != 0 ||
            ::setuid(clerk.Uid) != 0) {
            answer = "(child ended: cannot become the clerk)";
        } else {
            ::umask(umask);
            try {
                answer = action();
            } catch (const std::exception& e) {
                answer = std::string("(child ended: ") + e.what() + ")";
            }
        }
        // A partial write is resumed from where it stopped; a failed write leaves the text cut off
        // at that point.
        for (std::size_t written = 0; written < answer.size();) {
            const ssize_t n = ::write(result[1], answer.data() + written, answer.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::close(result[1]);
        char ignored;
        (void)!::read(release[0], &ignored, 1); // returns when the parent closes its end
        ::_exit(0);
    }
    ::close(result[1]);
    ::close(release[0]);
    FReleasePipe = release[1];
    char buffer[512];
    // End of file comes when the child closes its end after writing, not when it exits, so the
    // child can go on holding what the action opened.
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;)
        FResult.append(buffer, static_cast<std::size_t>(n));
    ::close(result[0]);
}

void TClerkProcess::Release()
{
    if (FReleasePipe >= 0)
        ::close(FReleasePipe);
    FReleasePipe = -1;
    int status = 0;
    // A normal exit adds nothing; only a child killed by a signal gets a note appended to the
    // result.
    if (FPid > 0 && ::waitpid(FPid, &status, 0) == FPid && WIFSIGNALED(status))
        FResult += "(child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    FPid = -1;
}

std::string AsClerk(const TClerk& clerk, const std::function<std::string()>& action, mode_t umask)
{
    TClerkProcess process(clerk, action, umask);
    process.Release();
    return process.Result();
}

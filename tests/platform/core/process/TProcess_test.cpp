/*
 * Tests that RunProcess starts a program directly with an argument vector. TProcessResult must
 * report the exit code, a signal, a timeout or a failure to start, and with its own group the
 * process's children are killed as well. Small scripts written into a TTempFolder serve as the
 * programs. Runs and EndsSoon read /proc to tell whether a child left behind is still alive. The
 * last test checks that the PATH search used by FindProgramOnPath and SearchPath skips empty, "."
 * and relative entries.
 */
#include "platform/core/process/TProcess.h"

#include "platform/core/process/TTrustedProgram.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A small shell script as a stand-in program; the script itself is the program run, not a shell line.
std::string Script(const TTempFolder& dir, const std::string& name, const std::string& body)
{
    // The file is made executable because it is run by its own path through its #! line.
    const std::string path = dir.File(name);
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// Whether the process runs: a killed process that no one has reaped yet stays as a zombie ("Z").
bool Runs(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    // The state letter comes two characters after the last ')'. rfind is used because the command
    // name in parentheses may itself contain ')'. An unreadable file counts as not running.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos ||
        line.rfind(')') + 2 >= line.size())
        return false;
    const char state = line[line.rfind(')') + 2];
    // 'X' (dead) is also taken as ended.
    return state != 'Z' && state != 'X';
}

// SIGKILL takes effect once the process is scheduled: allow it a while to go.
bool EndsSoon(const std::string& pid)
{
    // Polls at most 1000 times at 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && Runs(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !Runs(pid);
}

} // namespace

TEST(TProcess, PassesEveryArgumentUnchanged)
{
    TTempFolder dir;
    const std::string log = dir.File("args.log");
    const std::string prog =
        Script(dir, "echoargs", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + log + "\"");
    // Spaces, quotes, a $(...) substitution, a leading ';' or '-' and non-ASCII text must all
    // arrive byte for byte. No "pwned" file may appear, which shows no shell read the arguments.
    const std::vector<std::string> args = {"a b", "it's \"q\"", "$(touch " + dir.File("pwned") + ")",
                                           ";ls", "-x",         "Žluťoučký"};
    const auto result = RunProcess(prog, args);
    ASSERT_TRUE(result.Succeeded()) << result.Error;
    std::string expected;
    for (const auto& a : args)
        expected += a + "\n";
    EXPECT_EQ(ReadFile(log), expected);
    EXPECT_FALSE(::access(dir.File("pwned").c_str(), F_OK) == 0);
}

TEST(TProcess, ReportsHowTheProgramEnded)
{
    TTempFolder dir;
    EXPECT_EQ(RunProcess(Script(dir, "exit3", "exit 3"), {}).ExitCode, 3);
    // The script sends SIGSEGV to its own shell, so the result is Signaled rather than an exit
    // code.
    const auto crashed = RunProcess(Script(dir, "crash", "kill -SEGV $$"), {});
    EXPECT_TRUE(crashed.Signaled);
    EXPECT_FALSE(crashed.Succeeded());
    TProcessOptions quick;
    quick.Timeout = std::chrono::milliseconds(200);
    // exec replaces the shell with sleep, so the timeout ends the sleeping process itself.
    const auto hung = RunProcess(Script(dir, "hang", "exec sleep 30"), {}, quick);
    EXPECT_TRUE(hung.TimedOut);
    EXPECT_FALSE(hung.Succeeded());
    // A path that does not exist gives Started false and a non-empty Error.
    const auto missing = RunProcess(dir.File("no-such-program"), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.Error.empty());
}

// Started by its path or judged first (TTrustedProgram), alike.
TEST(TProcess, KillsWhatTheProgramStartedWhenItsGroupIsItsOwn)
{
    TTempFolder dir;
    struct Case
    {
        const char* name;
        const char* end;
    };
    // The program leaves a child behind, then hangs, crashes or ends normally.
    const Case cases[] = {{"hang", "exec sleep 30"}, {"crash", "kill -SEGV $$"}, {"exit", "exit 0"}};
    // Every ending is tried twice, once by plain path and once through TTrustedProgram.
    for (const bool judged : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (judged ? ", judged" : ", by path"));
            const std::string name = std::string(c.name) + (judged ? "-judged" : "");
            const std::string pidFile = dir.File(name + ".pid");
            // The script writes a line to standard error, starts a background sleep and records
            // its pid, then ends as the case says.
            const std::string prog = Script(dir, name,
                                            "echo 'on standard error' >&2\nsleep 30 &\necho $! > \"" +
                                                pidFile + "\"\n" + std::string(c.end));
            TProcessOptions options;
            options.Timeout = std::chrono::seconds(2);
            // With its own process group, the background sleep must be gone in every case, even
            // after a normal exit. The 2 s timeout ends the hanging case.
            options.OwnProcessGroup = true;
            options.ErrorOutputFile = dir.File(name + ".err");
            const auto result =
                judged ? RunProcess(TTrustedProgram(prog), {}, options) : RunProcess(prog, {}, options);
            EXPECT_TRUE(result.Started) << result.Error;
            std::string pid = ReadFile(pidFile);
            // Strips the newline that echo wrote after the pid.
            pid.erase(pid.find_last_not_of("\n") + 1);
            ASSERT_FALSE(pid.empty());
            EXPECT_TRUE(EndsSoon(pid)) << "the child " << pid << " outlived the program";
            // Standard error must have been redirected into ErrorOutputFile.
            EXPECT_EQ(ReadFile(options.ErrorOutputFile), "on standard error\n");
        }
}

TEST(TProcess, FindsProgramsThroughAbsolutePathEntriesOnly)
{
    TTempFolder working;
    TTempFolder installed;
    // Both folders hold an xdg-email script. Only the one in the absolute folder writes "real", so
    // running the working folder's copy would show as "decoy".
    const std::string decoy = Script(working, "xdg-email", "echo decoy > '" + working.File("ran") + "'");
    const std::string real = Script(installed, "xdg-email", "echo real > '" + working.File("ran") + "'");
    const std::string oldCwd = std::filesystem::current_path();
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // With the working folder current, the empty, "." and "tools" entries all point into it.
    std::filesystem::current_path(working.Path());
    struct Case
    {
        std::string path;
        std::string found;
    };
    // When only relative entries remain, FindProgramOnPath returns "" and RunProcess does not
    // start anything.
    const Case cases[] = {
        {":" + installed.Path(), real},  // an empty entry means the working folder
        {".:" + installed.Path(), real}, // and so does "."
        {"tools:/nonexistent:" + installed.Path(), real},
        {":.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(FindProgramOnPath("xdg-email"), c.found);
        // The marker is removed before each run so that a stale file cannot pass the check.
        std::filesystem::remove(working.File("ran"));
        TProcessOptions options;
        options.SearchPath = true;
        const TProcessResult result = RunProcess("xdg-email", {}, options);
        EXPECT_EQ(result.Started, !c.found.empty()) << result.Error;
        if (result.Started) {
            EXPECT_EQ(ReadFile(working.File("ran")), "real\n");
        } else {
            EXPECT_FALSE(std::filesystem::exists(working.File("ran")));
        }
    }
    ::setenv("PATH", savedPath.c_str(), 1);
    // PATH and the current folder are process-wide, so both are put back for later tests.
    std::filesystem::current_path(oldCwd);
    // Confirms that the decoy stayed in the working folder throughout.
    EXPECT_EQ(decoy, working.File("xdg-email"));
}

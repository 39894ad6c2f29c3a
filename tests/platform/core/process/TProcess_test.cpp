#include "platform/core/process/TProcess.h"

#include "support/TestFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// A small shell script as a stand-in program; the script itself is the program run, not a shell line.
std::string Script(const TTempFolder& dir, const std::string& name, const std::string& body)
{
    const std::string path = dir.File(name);
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

} // namespace

TEST(TProcess, PassesEveryArgumentUnchanged)
{
    TTempFolder dir;
    const std::string log = dir.File("args.log");
    const std::string prog =
        Script(dir, "echoargs", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + log + "\"");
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
    const auto crashed = RunProcess(Script(dir, "crash", "kill -SEGV $$"), {});
    EXPECT_TRUE(crashed.Signaled);
    EXPECT_FALSE(crashed.Succeeded());
    TProcessOptions quick;
    quick.Timeout = std::chrono::milliseconds(200);
    const auto hung = RunProcess(Script(dir, "hang", "exec sleep 30"), {}, quick);
    EXPECT_TRUE(hung.TimedOut);
    EXPECT_FALSE(hung.Succeeded());
    const auto missing = RunProcess(dir.File("no-such-program"), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.Error.empty());
}

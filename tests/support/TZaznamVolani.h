#pragma once
// TZaznamVolani: where stand-in programs record their calls, one line each, for a test to read as they come:
// a FIFO the test holds open, so a stand-in's line arrives whole (a short write to a pipe is atomic) and the
// test waits for it by the descriptor, not by sleeping and looking.
//
//   TZaznamVolani zaznam;
//   WriteFile(filler, "#!/bin/sh\n" + zaznam.Zapis("filler") + "\n");  // records "filler\t<arg1>\t<arg2>"
//   ... the program starts the filler ...
//   EXPECT_EQ(zaznam.Dalsi(), "filler\t/a\t/b");
#include "support/TestFiles.h"

#include <chrono>
#include <optional>
#include <string>

class TZaznamVolani
{
public:
    TZaznamVolani();
    ~TZaznamVolani();
    TZaznamVolani(const TZaznamVolani&) = delete;
    TZaznamVolani& operator=(const TZaznamVolani&) = delete;

    /// A shell command that records one call: the name, then each argument of the script ("$@"), separated
    /// by tabs. The FIFO's path stands in single quotes.
    std::string Zapis(const std::string& Kdo) const;
    /// The next recorded line without its line end, as soon as it has come; nothing when none came in time.
    std::optional<std::string> Dalsi(std::chrono::milliseconds Limit = std::chrono::seconds(20));

private:
    TTempFolder FSlozka;
    std::string FFifo;
    int FFd = -1;
    std::string FPrijato; // bytes read past the last line handed out
};

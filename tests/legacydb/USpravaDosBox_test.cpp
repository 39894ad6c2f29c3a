/*
 * Checks the hand-off manager that CreateSpravaDosBox returns, and THandOffCloseGuard, against a
 * hand-off file made by TParamWinStandIn. THandOff builds the importer window, routes the options'
 * error, attempt and question callbacks into vectors and counters, and then creates the manager
 * for that window. Each test starts the hand-off with Execute or by closing the window. It lets Qt
 * events run through PumpEvents or WaitUntil, then checks GetHotovo, the window's visibility, the
 * recorded callbacks and the file's bytes. The file is locked or made unopenable to drive the
 * waiting, asking and error paths.
 */
#include "legacydb/USpravaDosBox.h"

#include "legacydb/THandOffCloseGuard.h"
#include "support/THeldElsewhere.h"
#include "support/TParamWinStandIn.h"
#include "support/TestFiles.h"
#include "support/qt/WaitForEvents.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// An importer's main window reduced to its close handler.
class TImporterWindow : public QWidget
{
public:
    THandOffCloseGuard* Guard = nullptr;

protected:
    // A close is accepted when there is no guard or the guard allows it; otherwise ignore() keeps
    // the window open, which the guard tests read through isVisible.
    void closeEvent(QCloseEvent* event) override
    {
        if (!Guard || Guard->CanClose())
            event->accept();
        else
            event->ignore();
    }
};

struct THandOff
{
    // Members are initialised in declaration order before this body runs, so folder exists before
    // legacy takes a path in it, and window is built before show().
    explicit THandOff(bool isDosBox, const std::function<void(TDosBoxOptions&)>& adjust = {})
    {
        window.show();
        TDosBoxOptions options;
        options.IsDosBox = isDosBox;
        // The callbacks capture this, so they write into the fixture's own vectors and counters.
        options.ShowError = [this](const std::exception& e) { errors.push_back(e.what()); };
        // Records the latest attempt number, then calls beforeAttempt if a test set one.
        options.BeforeAttempt = [this](int attempt) {
            attempts = attempt;
            if (beforeAttempt)
                beforeAttempt(attempt);
        };
        options.Ask = [this](const std::string& question) {
            questions.push_back(question);
            // The question's ordinal, counting from 1, chooses the answer; the default answer is
            // true for every question.
            return answer(static_cast<int>(questions.size()));
        };
        // adjust runs last, so a test can override any option set above.
        if (adjust)
            adjust(options);
        dosBox = CreateSpravaDosBox(&window, options);
    }

    TTempFolder folder;
    TParamWinStandIn legacy{folder.File("paramwin.000")};
    TImporterWindow window;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::function<bool(int)> answer = [](int) { return true; };
    int attempts = 0;
    std::function<void(int)> beforeAttempt;
    // Declared last, so it is destroyed first, before the window and the vectors its callbacks
    // refer to.
    std::shared_ptr<ISpravaDosBox> dosBox;
};

// No re-check by the clock within a test's time: only a sign from the file system wakes the hand-off.
void OnlyEventsWake(TDosBoxOptions& options)
{
    // 600000 ms is ten minutes.
    options.IntervalMs = 600000;
}

} // namespace

TEST(TSpravaDosBox, WithoutCommandLineArgumentClosesAtOnceAndLeavesTheFile)
{
    THandOff handOff(false);
    handOff.legacy.Create(1);
    EXPECT_FALSE(handOff.dosBox->IsSpusteno());
    // With IsDosBox false the hand-off ends inside Execute: it is marked started and done, and the
    // window is hidden without any attempt on the file.
    handOff.dosBox->Execute(handOff.legacy.Path(), true);
    EXPECT_TRUE(handOff.dosBox->IsSpusteno());
    EXPECT_TRUE(handOff.dosBox->GetHotovo());
    EXPECT_FALSE(handOff.window.isVisible());
    // Events are pumped to show that no attempt is scheduled later.
    PumpEvents(250);
    EXPECT_EQ(handOff.attempts, 0);
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
}

TEST(TSpravaDosBox, WakesWhenTheOtherProgramLetsGoOfTheFileWhateverItsLock)
{
    // Runs once per lock kind; SCOPED_TRACE names the kind in any failure.
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock}) {
        SCOPED_TRACE(KindName(kind));
        THandOff handOff(true, OnlyEventsWake);
        handOff.legacy.Create(3);
        // Another holder locks the file before Execute, so the first attempt cannot open it.
        THeldElsewhere other(handOff.legacy.Path(), kind);
        handOff.dosBox->Execute(handOff.legacy.Path(), false);
        EXPECT_FALSE(handOff.dosBox->GetHotovo());
        // The first attempt is the one made at Execute time; with the ten-minute interval, no
        // clock-driven retry can follow.
        ASSERT_TRUE(WaitUntil([&] { return handOff.attempts == 1; }));
        PumpEvents(100);
        EXPECT_EQ(handOff.attempts, 1) << "the attempt's own closing of the file woke it again";
        EXPECT_TRUE(handOff.window.isVisible());
        other.Release(); // the other program ends
        // The release is a file-system event, and it wakes the second attempt, which succeeds.
        ASSERT_TRUE(WaitUntil([&] { return handOff.dosBox->GetHotovo(); }));
        EXPECT_EQ(handOff.attempts, 2);
        EXPECT_TRUE(handOff.errors.empty()) << "a held file is retried silently";
        EXPECT_FALSE(handOff.window.isVisible());
        // Only the last record's two bytes change.
        EXPECT_EQ(handOff.legacy.Bytes(),
                  std::string("\x03\x00\x00\x00\x02\x00\x00\x00\x00\x00\x01\x00", 12));
    }
}

TEST(TSpravaDosBox, WaitUntilDoneReturnsWhenTheHandOffIsWrittenOrTheTimeHasPassed)
{
    THandOff handOff(true, OnlyEventsWake);
    handOff.legacy.Create(1);
    handOff.legacy.Hold();
    handOff.dosBox->Execute(handOff.legacy.Path(), true);
    // The file is still held, so the short wait times out and returns false.
    EXPECT_FALSE(handOff.dosBox->WaitUntilDone(std::chrono::milliseconds(50)));
    // The release is queued on the event loop, so the long wait can only return true if it runs
    // events while waiting.
    QTimer::singleShot(20, [&] { handOff.legacy.Release(); });
    EXPECT_TRUE(handOff.dosBox->WaitUntilDone(std::chrono::minutes(1)));
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
}

TEST(TSpravaDosBox, FileThatCannotBeOpenedAsksAfterTheLimitAndNoEndsWithoutTheWrite)
{
    // Attempts every 10 ms and asks once 100 ms of waiting has passed.
    THandOff handOff(true, [](TDosBoxOptions& options) {
        options.IntervalMs = 10;
        options.WaitLimit = std::chrono::milliseconds(100);
    });
    handOff.legacy.Create(1);
    handOff.legacy.Hold();
    handOff.answer = [](int question) { return question < 2; }; // wait on once, then give up
    handOff.dosBox->Execute(handOff.legacy.Path(), true);
    ASSERT_TRUE(WaitUntil([&] { return handOff.dosBox->GetHotovo(); }));
    // The first answer keeps waiting, so the question comes again after the next limit; the second
    // answer ends the hand-off.
    EXPECT_EQ(handOff.questions, (std::vector<std::string>{OtazkaCekatDal, OtazkaCekatDal}));
    EXPECT_GT(handOff.attempts, 2) << "it kept trying while the user waited";
    EXPECT_FALSE(handOff.window.isVisible());
    EXPECT_TRUE(handOff.errors.empty());
    const int attempts = handOff.attempts;
    // Released after giving up, to show that nothing watches the file any more.
    handOff.legacy.Release();
    PumpEvents(100);
    EXPECT_EQ(handOff.attempts, attempts) << "no attempt after giving up";
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
}

TEST(TSpravaDosBox, PermanentFailureIsReportedOnceAndEndsTheHandOff)
{
    // Each malformed file is paired with the message its attempt raises.
    const std::pair<std::string, const char*> cases[] = {
        {std::string("\x00\x00\x00\x00\x02\x00", 6), "Parametricky soubor je prazdny"},
        {std::string("\xFE\xFF\xFF\xFF\x02\x00\x00\x00\x00\x00", 10), "Soubor je ulozen jako indexovany"},
        {std::string("\x01\x00", 2), "Chyba pri cteni delky vety"},
        {std::string("\x01\x00\x00\x00\x04\x00\x00\x00\x00\x00", 10), "delka vety nesouhlasi"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        THandOff handOff(true);
        handOff.legacy.CreateBytes(bytes);
        handOff.dosBox->Execute(handOff.legacy.Path(), true);
        ASSERT_TRUE(WaitUntil([&] { return handOff.dosBox->GetHotovo(); }));
        // Extra pumping after done catches a late retry or a second report.
        PumpEvents(300);
        EXPECT_EQ(handOff.errors, std::vector<std::string>{message});
        EXPECT_EQ(handOff.attempts, 1);
        EXPECT_FALSE(handOff.window.isVisible());
        // The file is left exactly as it was.
        EXPECT_EQ(handOff.legacy.Bytes(), bytes);
    }
}

TEST(TSpravaDosBox, FileThatCanNeverBeOpenedIsOneErrorWithTheFileAndTheReason)
{
    struct Case
    {
        const char* fault;
        std::function<std::string(const TTempFolder&)> make; // the hand-off path it leaves
        const char* reason;
    };
    // Each case leaves a path that can never be opened; reason is the text expected after the
    // common prefix, or nullptr where only the prefix is checked.
    const Case cases[] = {
        {"a folder in place of the file",
         [](const TTempFolder& f) {
             std::filesystem::create_directory(f.File("paramwin.000"));
             return f.File("paramwin.000");
         },
         "Na místě souboru je složka"},
        {"a path through a file",
         [](const TTempFolder& f) {
             WriteFile(f.File("data"), "x");
             // The path runs through the regular file data, so one of its folders is not a folder.
             return f.File("data/paramwin.000");
         },
         "Složka v cestě neexistuje"},
        {"a link that leads to itself",
         [](const TTempFolder& f) {
             // A link pointing at itself, so opening it fails with too many levels of links.
             std::filesystem::create_symlink(f.File("paramwin.000"), f.File("paramwin.000"));
             return f.File("paramwin.000");
         },
         nullptr},
        {"no access (a file the program may not write)",
         [](const TTempFolder& f) {
             TParamWinStandIn(f.File("paramwin.000")).Create(1);
             // The owner may only read, so an open for writing is denied.
             std::filesystem::permissions(f.File("paramwin.000"), std::filesystem::perms::owner_read);
             return f.File("paramwin.000");
         },
         "Přístup odepřen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        THandOff handOff(true, [](TDosBoxOptions& options) {
            options.IntervalMs = 10;
            options.WaitLimit = std::chrono::milliseconds(100);
        });
        const std::string path = c.make(handOff.folder);
        // The superuser ignores permission bits, so the access case is skipped.
        if (std::string(c.fault).starts_with("no access") && ::geteuid() == 0)
            continue; // the superuser opens it all the same
        handOff.dosBox->Execute(path, true);
        ASSERT_TRUE(WaitUntil([&] { return handOff.dosBox->GetHotovo(); }));
        PumpEvents(300);
        ASSERT_EQ(handOff.errors.size(), 1u);
        // Every such error starts with the path and this fixed text.
        const std::string prefix = "Soubor " + path + " nelze otevřít: ";
        EXPECT_EQ(handOff.errors[0].substr(0, prefix.size()), prefix);
        if (c.reason) {
            EXPECT_EQ(handOff.errors[0], prefix + c.reason);
        }
        EXPECT_EQ(handOff.attempts, 1) << "no retry";
        EXPECT_TRUE(handOff.questions.empty()) << "no question about waiting";
        EXPECT_FALSE(handOff.window.isVisible());
    }
}

TEST(THandOffCloseGuard, CloseWithoutImportStartsTheHandOffAndWaitsForIt)
{
    THandOff handOff(true);
    handOff.legacy.Create(1);
    handOff.legacy.Hold();
    int questions = 0;
    // Answering false means keep waiting.
    THandOffCloseGuard guard(handOff.dosBox, handOff.legacy.Path(), [&](const std::string& question) {
        EXPECT_EQ(question, "Ukončit bez předání řízení?");
        ++questions;
        return false;
    });
    handOff.window.Guard = &guard;

    // The first close, without an import, starts the hand-off and is refused without a question.
    handOff.window.close();
    EXPECT_TRUE(handOff.window.isVisible()) << "refused while the hand-off waits";
    EXPECT_TRUE(handOff.dosBox->IsSpusteno());
    EXPECT_EQ(questions, 0);

    // The second close asks, and answering false keeps the window.
    handOff.window.close();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(handOff.window.isVisible()) << "the user chose to wait";

    handOff.legacy.Release();
    // Once the held file is freed, the hand-off finishes and the window closes by itself.
    ASSERT_TRUE(WaitUntil([&] { return !handOff.window.isVisible(); }));
    EXPECT_TRUE(handOff.dosBox->GetHotovo());
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x01\x00", 8));
}

TEST(THandOffCloseGuard, UserCanLeaveWithoutTheHandOff)
{
    THandOff handOff(true);
    handOff.legacy.Create(1);
    handOff.legacy.Hold();
    // Answering true lets the user leave without the hand-off.
    THandOffCloseGuard guard(handOff.dosBox, handOff.legacy.Path(), [](const std::string&) { return true; });
    handOff.window.Guard = &guard;
    handOff.window.close();
    ASSERT_TRUE(handOff.window.isVisible());
    // The second close, after the question, closes the window and marks the hand-off done.
    handOff.window.close();
    EXPECT_FALSE(handOff.window.isVisible());
    EXPECT_TRUE(handOff.dosBox->GetHotovo());
    const int attempts = handOff.attempts;
    handOff.legacy.Release();
    PumpEvents(300);
    EXPECT_EQ(handOff.attempts, attempts) << "no attempt after leaving";
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
}

TEST(THandOffCloseGuard, AfterAnImportTheCloseWaitsForTheRunningHandOff)
{
    THandOff handOff(true);
    handOff.legacy.Create(2);
    handOff.legacy.Hold();
    int questions = 0;
    THandOffCloseGuard guard(handOff.dosBox, handOff.legacy.Path(), [&](const std::string&) {
        ++questions;
        return false;
    });
    handOff.window.Guard = &guard;
    // An import has already started the hand-off, so the first close asks at once.
    handOff.dosBox->Execute(handOff.legacy.Path(), true);
    handOff.window.close();
    EXPECT_TRUE(handOff.window.isVisible());
    EXPECT_EQ(questions, 1);
    handOff.legacy.Release();
    ASSERT_TRUE(WaitUntil([&] { return !handOff.window.isVisible(); }));
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x02\x00\x00\x00\x02\x00\x00\x00\x01\x01", 10));
}

TEST(THandOffCloseGuard, StartedByHandTheWindowClosesAtOnce)
{
    THandOff handOff(false);
    handOff.legacy.Create(1);
    // This answer would refuse, but with IsDosBox false the close is never asked about.
    THandOffCloseGuard guard(handOff.dosBox, handOff.legacy.Path(), [](const std::string&) { return false; });
    handOff.window.Guard = &guard;
    handOff.window.close();
    EXPECT_FALSE(handOff.window.isVisible());
    EXPECT_TRUE(handOff.dosBox->GetHotovo());
    EXPECT_EQ(handOff.legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
}

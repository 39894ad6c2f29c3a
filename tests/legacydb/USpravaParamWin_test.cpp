/*
 * Checks TSpravaParamWin, a single attempt to write the final record of the hand-off file, and its
 * static pre-check OverZapis. Execute takes the file exclusively, checks the header against the
 * records, writes the two bytes of the last record and reports success through Hotovo. A missing
 * or held file leaves Hotovo false without an error, so a caller can try again. A malformed file
 * raises an exception with the handle closed, and a link is followed only when its owner is
 * allowed. OverZapis refuses only what can never become writable.
 */
#include "legacydb/USpravaParamWin.h"

#include "legacydb/ExclusiveFile.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/THeldElsewhere.h"
#include "support/TParamWinStandIn.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

TEST(TSpravaParamWin, WritesOnlyTheTwoBytesOfTheLastRecord)
{
    struct Case
    {
        bool importovano;
        const char* last;
    };
    // One case per flag value; the trace prints it on failure.
    for (const Case c : {Case{false, "\x01\x00"}, Case{true, "\x01\x01"}}) {
        SCOPED_TRACE(c.importovano);
        TTempFolder folder;
        TParamWinStandIn legacy(folder.File("paramwin.000"));
        // Every byte of the three records is 7, so any change outside the last record would show.
        legacy.Create(3, '\x07');
        TSpravaParamWin attempt(legacy.Path());
        attempt.Execute(c.importovano);
        EXPECT_TRUE(attempt.Hotovo());
        // Only the last two bytes differ from the created content.
        EXPECT_EQ(legacy.Bytes(),
                  std::string("\x03\x00\x00\x00\x02\x00\x07\x07\x07\x07", 10) + std::string(c.last, 2));
    }
}

TEST(TSpravaParamWin, FindsTheFileWhateverItsLetterCase)
{
    TTempFolder folder;
    // The file is made with an upper-case name and looked for with a lower-case one.
    TParamWinStandIn legacy(folder.File("PARAMWIN.000"));
    legacy.Create(1);
    TSpravaParamWin attempt(folder.File("paramwin.000"));
    attempt.Execute(true);
    EXPECT_TRUE(attempt.Hotovo());
    EXPECT_EQ(legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
    // The write goes to the existing file, and no lower-case file is created.
    EXPECT_FALSE(std::filesystem::exists(folder.File("paramwin.000")));
}

TEST(TSpravaParamWin, FileNotReadyIsNoErrorAndIsLeftAlone)
{
    TTempFolder folder;
    TSpravaParamWin missing(folder.File("paramwin.000"));
    missing.Execute(true);
    EXPECT_FALSE(missing.Hotovo());
    EXPECT_FALSE(std::filesystem::exists(folder.File("paramwin.000")));

    TParamWinStandIn legacy(folder.File("paramwin.000"));
    legacy.Create(2);
    // Held, so the attempt cannot take the file.
    legacy.Hold();
    TSpravaParamWin held(legacy.Path());
    held.Execute(true);
    EXPECT_FALSE(held.Hotovo());
    legacy.Release();
    // After release, the file still has its created bytes.
    EXPECT_EQ(legacy.Bytes(), std::string("\x02\x00\x00\x00\x02\x00\x00\x00\x00\x00", 10));
}

TEST(TSpravaParamWin, FileLockedByAnotherProcessInEitherWayIsRetried)
{
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock}) {
        SCOPED_TRACE(KindName(kind));
        TTempFolder folder;
        TParamWinStandIn legacy(folder.File("paramwin.000"));
        legacy.Create(1);
        // Each kind of lock taken by another process keeps the attempt from writing.
        THeldElsewhere other(legacy.Path(), kind);
        TSpravaParamWin held(legacy.Path());
        held.Execute(true);
        EXPECT_FALSE(held.Hotovo());
        EXPECT_EQ(legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
        other.Release();
        // A fresh attempt after the release succeeds.
        TSpravaParamWin freed(legacy.Path());
        freed.Execute(true);
        EXPECT_TRUE(freed.Hotovo());
        EXPECT_EQ(legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
    }
}

TEST(TSpravaParamWin, FileThatCannotTakeTheRecordRaisesAndIsReleased)
{
    struct Case
    {
        std::string bytes;
        const char* message;
    };
    // Cases run from an empty file through short reads and a wrong record length to a header whose
    // record count disagrees with the file's size.
    const Case cases[] = {
        {"", "Parametricky soubor je prazdny"},
        {std::string("\x00\x00\x00\x00\x02\x00", 6), "Parametricky soubor je prazdny"},
        {std::string("\xFF\xFF\xFF\xFF\x02\x00\x00\x00", 8), "Soubor je ulozen jako indexovany"},
        {std::string("\x01\x00\x00", 3), "Chyba pri cteni delky vety"},
        {std::string("\x01\x00\x00\x00\x03\x00\x00\x00\x00", 9), "delka vety nesouhlasi"},
        {std::string("\xFF\xFF\xFF\x7F\x02\x00\x00\x00", 8),
         "Soubor pro předání řízení PATH je poškozený: hlavička uvádí 2147483647 vět, soubor jich obsahuje "
         "1"},
        {std::string("\x03\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00", 11),
         "Soubor pro předání řízení PATH je poškozený: hlavička uvádí 3 vět, soubor jich obsahuje 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TTempFolder folder;
        TParamWinStandIn legacy(folder.File("paramwin.000"));
        legacy.CreateBytes(c.bytes);
        TSpravaParamWin attempt(legacy.Path());
        std::string message = c.message;
        // PATH in the expected text is replaced with the file's real path.
        if (const auto at = message.find("PATH"); at != std::string::npos)
            message.replace(at, 4, legacy.Path());
        EXPECT_EQ(ExceptionMessage([&] { attempt.Execute(true); }), message);
        EXPECT_FALSE(attempt.Hotovo());
        // A failed attempt writes nothing.
        EXPECT_EQ(legacy.Bytes(), c.bytes);
        // A new exclusive open succeeds only if the failed attempt has let go of its handle.
        const int again = OpenExclusive(legacy.Path(), false);
        EXPECT_GE(again, 0) << "the attempt's handle is closed on every path";
        CloseExclusive(again);
    }
}

TEST(TSpravaParamWin, FollowsALinkOfTheUsersOwnAndNeverOneOfAnotherUser)
{
    // The hand-off file of another firm, at the end of a link at this firm's hand-off name: written through
    // only when the link is the clerk's own (or root's), and the link stays a link.
    for (const bool cizi : {false, true}) {
        SCOPED_TRACE(cizi ? "another user's link" : "the user's own link");
        // Giving a link to another user needs root, so that case runs only as root.
        if (cizi && ::geteuid() != 0)
            continue; // giving a link to another user needs root
        TTempFolder folder;
        std::filesystem::create_directory(folder.File("jina"));
        // The target is a hand-off file in another folder.
        TParamWinStandIn cil(folder.File("jina/paramwin.000"));
        cil.Create(1);
        const std::string odkaz = folder.File("paramwin.000");
        std::filesystem::create_symlink(cil.Path(), odkaz);
        if (cizi) {
            // lchown changes the owner of the link itself, not of the file it points to.
            ASSERT_EQ(::lchown(odkaz.c_str(), 54321, 54321), 0);
        }
        // ExceptionMessage gives "(no exception)" when nothing is thrown; for the other user's
        // link, the expected refusal is built by DataLinkRefusal from the link path and its owner.
        const std::string odmitnuti = cizi ? DataLinkRefusal(odkaz, odkaz, 54321) : "(no exception)";
        EXPECT_EQ(ExceptionMessage([&] { TSpravaParamWin::OverZapis(odkaz); }), odmitnuti);
        TSpravaParamWin attempt(odkaz);
        // Execute refuses in the same way as OverZapis.
        EXPECT_EQ(ExceptionMessage([&] { attempt.Execute(true); }), odmitnuti);
        EXPECT_EQ(attempt.Hotovo(), !cizi);
        // The target changes only through the user's own link.
        EXPECT_EQ(cil.Bytes(),
                  std::string("\x01\x00\x00\x00\x02\x00", 6) + (cizi ? std::string(2, '\0') : "\x01\x01"));
        // Writing through the link does not replace it with a regular file.
        EXPECT_TRUE(std::filesystem::is_symlink(odkaz));
    }
}

TEST(TSpravaParamWin, TheCheckBeforeAnythingIsSavedRefusesOnlyAFileThatCanNeverBeWritten)
{
    struct Case
    {
        const char* nazev;
        const char* soubor; // what is at the name: "file", "held", "none", "folder", "fifo"
        const char* duvod;  // nullptr: no refusal
    };
    // Names that can still be written later pass the check; only a folder or a FIFO is refused.
    const Case cases[] = {
        {"a file to write", "file", nullptr},
        {"held by the legacy application", "held", nullptr},
        {"not made yet (the legacy application makes it)", "none", nullptr},
        {"a folder in its place", "folder", "Na místě souboru je složka"},
        {"a FIFO in its place", "fifo", "není to obyčejný soubor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TTempFolder folder;
        TParamWinStandIn legacy(folder.File("paramwin.000"));
        const std::string soubor = c.soubor;
        if (soubor == "file" || soubor == "held")
            legacy.Create(1);
        if (soubor == "held")
            legacy.Hold();
        if (soubor == "folder")
            std::filesystem::create_directory(legacy.Path());
        if (soubor == "fifo") {
            // mkfifo puts a named pipe at the file's name.
            ASSERT_EQ(::mkfifo(legacy.Path().c_str(), 0600), 0);
        }
        const std::string zprava = ExceptionMessage([&] { TSpravaParamWin::OverZapis(legacy.Path()); });
        if (!c.duvod) {
            EXPECT_EQ(zprava, "(no exception)");
            // A missing file has no bytes to check.
            if (soubor != "none") {
                // The bytes can be read once the hold is released; the check opened the file
                // without changing it.
                legacy.Release();
                EXPECT_EQ(legacy.Bytes(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8))
                    << "only opened, nothing written";
            }
            continue;
        }
        // The refusal starts with the path and the reason, then goes on with further text.
        const std::string zacatek =
            "Soubor pro předání řízení " + legacy.Path() + " nelze otevřít pro zápis: " + c.duvod + ". ";
        EXPECT_EQ(zprava.substr(0, zacatek.size()), zacatek) << zprava;
        // The message also names the accountants' group, which must be able to write.
        EXPECT_NE(zprava.find("musí moci zapisovat skupina účetních"), std::string::npos) << zprava;
    }
}

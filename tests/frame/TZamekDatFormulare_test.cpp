// The window's lock on its data: taken in the real folder of every data file, however the files are named,
// refused when another window holds any of them, whichever clerk opened it, and a lock file that cannot be
// used is named, never passed over.
#include "frame/TZamekDatFormulare.h"

#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TClerkProcess.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

} // namespace

TEST(TZamekDatFormulare, ASecondWindowOnAnyOfTheSameDataIsRefusedHoweverTheFilesAreNamed)
{
    TTempFolder koren;
    const std::string data = koren.File("data/");
    const std::string predani = koren.File("predani/");
    fs::create_directories(data);
    fs::create_directories(predani);
    WriteFile(data + "mzdy.cds", "m");
    fs::create_directory_symlink(data, koren.File("odkaz"));
    fs::create_symlink(data + "mzdy.cds", koren.File("mzdy-odkaz.cds"));
    const std::vector<std::string> prvni{data + "mzdy.cds", predani + "paramwin.000"};
    struct Case
    {
        const char* name;
        std::vector<std::string> soubory;
        bool odmitnuto;
    };
    const Case cases[] = {
        {"the same files", prvni, true},
        {"through a link to the folder", {koren.File("odkaz/mzdy.cds")}, true},
        {"through a link at the file's name", {koren.File("mzdy-odkaz.cds")}, true},
        {"with ./ and ..", {koren.File("predani/../data/./deti.cds")}, true},
        {"only the hand-off file", {koren.File("jina/mzdy.cds"), predani + "paramwin.000"}, true},
        {"other data", {koren.File("jina/mzdy.cds")}, false},
    };
    fs::create_directories(koren.File("jina"));
    const TZamekDatFormulare okno(prvni, "JMHZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare druhe(c.soubory, "JMHZ"); }),
                  c.odmitnuto ? TZamekDatFormulare::ZpravaObsazeno : "(no exception)");
        // Another form on the same data has a lock of its own.
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare jiny(c.soubory, "DPH"); }), "(no exception)");
    }
    // Each real folder once, in one order whatever the order of the files.
    const std::string skutecnaData = fs::canonical(data).string() + "/";
    const std::string skutecnePredani = fs::canonical(predani).string() + "/";
    EXPECT_EQ(TZamekDatFormulare::SlozkyDat({predani + "x", koren.File("odkaz/mzdy.cds"), data + "y"}),
              (std::vector<std::string>{skutecnaData, skutecnePredani}));
}

TEST(TZamekDatFormulare, FreesEveryFolderWhenItEndsOrIsRefusedPartWay)
{
    TTempFolder a, b;
    {
        const TZamekDatFormulare druhaSlozka({b.File("x.cds")}, "DPH");
        // a/ is taken first (a fixed order), then b/ is refused: a/ must be let go again.
        EXPECT_EQ(ExceptionMessage([&] {
                      TZamekDatFormulare okno({b.File("x.cds"), a.File("x.cds")}, "DPH");
                  }),
                  TZamekDatFormulare::ZpravaObsazeno);
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare okno({a.File("x.cds")}, "DPH"); }),
                  "(no exception)");
    }
    EXPECT_EQ(ExceptionMessage([&] {
                  TZamekDatFormulare okno({a.File("x.cds"), b.File("x.cds")}, "DPH");
              }),
              "(no exception)");
}

TEST(TZamekDatFormulare, ALockFileThatCannotBeUsedIsNamedNeverPassedOver)
{
    struct Case
    {
        const char* name;
        const char* duvod;
    };
    const Case cases[] = {
        {"link", "je to odkaz"},
        {"fifo", "není to obyčejný soubor"},
        {"folder", "není to obyčejný soubor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder data;
        TTempFolder jinde;
        const std::string zamek = data.File(TZamekDatFormulare::NazevZamku("HlasDPP"));
        const std::string name = c.name;
        if (name == "link") {
            WriteFile(jinde.File("cil"), "target");
            fs::create_symlink(jinde.File("cil"), zamek);
        } else if (name == "fifo") {
            ASSERT_EQ(::mkfifo(zamek.c_str(), 0600), 0);
        } else {
            fs::create_directory(zamek);
        }
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare okno({data.File("HlasDPP.cds")}, "HlasDPP"); }),
                  "Zámek dat formuláře " + zamek + " nelze použít: " + c.duvod + ". " +
                      TZamekDatFormulare::RadaNelzePouzit);
        if (name == "link") {
            EXPECT_EQ(ReadFile(jinde.File("cil")), "target");
        }
    }
}

namespace {

// A data folder the office's clerks share: in a folder every clerk reaches, writable by the office's group.
std::string OfficeFolder(const TTempFolder& root, mode_t mode)
{
    ::chmod(root.Path().c_str(), 0755);
    const std::string office = root.File("kancelar/");
    fs::create_directory(office);
    ::chown(office.c_str(), 0, OfficeGroup);
    ::chmod(office.c_str(), mode);
    return office;
}

// The message of clerk's window on the folder's HlasDPP, opened and closed again.
std::string WindowOf(const TClerk& clerk, const std::string& office)
{
    return AsClerk(clerk, [&] {
        return ExceptionMessage([&] { TZamekDatFormulare okno({office + "HlasDPP.cds"}, "HlasDPP"); });
    });
}

} // namespace

TEST(TZamekDatFormulare, ClerksOfOneGroupTakeEachOthersFreeLockFilesButNotAHeldLock)
{
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    struct Case
    {
        const char* name;
        mode_t folderMode;
        const char* before; // what clerk A left: "nothing", "closed", "open" (a window still open)
        bool refused;
    };
    const Case cases[] = {
        {"first window in the folder", 02770, "nothing", false},
        {"A's window closed", 02770, "closed", false},
        {"A's window closed, folder without setgid", 0770, "closed", false},
        {"A's window still open", 02770, "open", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder root;
        const std::string office = OfficeFolder(root, c.folderMode);
        const std::string zamek = office + TZamekDatFormulare::NazevZamku("HlasDPP");
        const std::string before = c.before;
        if (before == "closed") {
            ASSERT_EQ(WindowOf(ClerkA, office), "(no exception)");
        }
        std::unique_ptr<TZamekDatFormulare> okno;
        TClerkProcess windowOfA(ClerkA, [&] {
            if (before != "open")
                return std::string("(no window)");
            return ExceptionMessage([&] {
                okno = std::make_unique<TZamekDatFormulare>(std::vector{office + "HlasDPP.cds"}, "HlasDPP");
            });
        });
        ASSERT_EQ(windowOfA.Result(), before == "open" ? "(no exception)" : "(no window)");
        EXPECT_EQ(WindowOf(ClerkB, office),
                  c.refused ? TZamekDatFormulare::ZpravaObsazeno : "(no exception)");
        windowOfA.Release();
        // Whoever made it, the lock file is readable by every clerk who reads the folder, in the office's
        // group, and holds nothing.
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(zamek.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, before == "nothing" ? ClerkB.Uid : ClerkA.Uid);
        EXPECT_EQ(st.st_mode & 07777, 0644u) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_gid, OfficeGroup);
        EXPECT_EQ(st.st_size, 0);
        // Once A's window is gone, B's window opens.
        EXPECT_EQ(WindowOf(ClerkB, office), "(no exception)");
    }
}

TEST(TZamekDatFormulare, AnEarlierLockFileOnlyItsMakerCouldReadIsNamedUntilTheMakerOpensTheFormAgain)
{
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    TTempFolder root;
    const std::string office = OfficeFolder(root, 02770);
    const std::string zamek = office + TZamekDatFormulare::NazevZamku("HlasDPP");
    WriteFile(zamek, "");
    ASSERT_EQ(::chown(zamek.c_str(), ClerkA.Uid, ClerkA.Gid), 0);
    ASSERT_EQ(::chmod(zamek.c_str(), 0600), 0);
    EXPECT_EQ(WindowOf(ClerkB, office), "Zámek dat formuláře " + zamek + " nelze použít: Přístup odepřen. " +
                                            TZamekDatFormulare::RadaNelzePouzit);
    EXPECT_EQ(WindowOf(ClerkA, office), "(no exception)");
    EXPECT_EQ(WindowOf(ClerkB, office), "(no exception)");
}

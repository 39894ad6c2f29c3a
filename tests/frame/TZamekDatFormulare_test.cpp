// The window's lock on its data: taken in the real folder of every data file, however the files are named,
// refused when another window holds any of them, whichever clerk opened it; a lock file made for all clerks
// whatever the umask, and anything else at its name (a link, a further name of a data file, a file with data)
// named, never passed over and never changed.
#include "frame/TZamekDatFormulare.h"

#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TClerkProcess.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

namespace {

// How a file stood: what of it a window must not change.
struct TStav
{
    mode_t Mode;
    uid_t Uid;
    gid_t Gid;
    nlink_t Links;
    off_t Size;
    bool operator==(const TStav&) const = default;
};

TStav StavOf(const std::string& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return {st.st_mode, st.st_uid, st.st_gid, st.st_nlink, st.st_size};
}

std::ostream& operator<<(std::ostream& out, const TStav& s)
{
    return out << std::oct << s.Mode << std::dec << " " << s.Uid << ":" << s.Gid << " links " << s.Links
               << " size " << s.Size;
}

std::string NeniZamek(const std::string& zamek, const std::string& duvod)
{
    return "Zámek dat formuláře " + zamek + " nelze použít: " + duvod + ". " +
           TZamekDatFormulare::RadaNeniZamek;
}

} // namespace

TEST(TZamekDatFormulare, AnythingButAnEmptyFileWithOneNameAtTheLocksNameIsNamedAndLeftAsItIs)
{
    struct Case
    {
        const char* name;
        const char* duvod;
    };
    const Case cases[] = {
        {"link", "není to soubor zámku, ale odkaz"},
        {"fifo", "není to soubor zámku ani obyčejný soubor"},
        {"folder", "není to soubor zámku, ale složka"},
        {"hard link", "není to soubor zámku, ale další název jiného souboru (pevný odkaz)"},
        {"file with data", "není to soubor zámku, protože obsahuje data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder data;
        const std::string zamek = data.File(TZamekDatFormulare::NazevZamku("HlasDPP"));
        // The data file of the clerk's own, 0600: a further name of it at the lock's name must not make it
        // readable by all.
        const std::string mzdy = data.File("HlMzda.cds");
        WriteFile(mzdy, "mzdy");
        ASSERT_EQ(::chmod(mzdy.c_str(), 0600), 0);
        const std::string name = c.name;
        if (name == "link") {
            fs::create_symlink(mzdy, zamek);
        } else if (name == "fifo") {
            ASSERT_EQ(::mkfifo(zamek.c_str(), 0600), 0);
        } else if (name == "folder") {
            fs::create_directory(zamek);
        } else if (name == "hard link") {
            ASSERT_EQ(::link(mzdy.c_str(), zamek.c_str()), 0);
        } else {
            WriteFile(zamek, "poznámky");
            ASSERT_EQ(::chmod(zamek.c_str(), 0600), 0);
        }
        const TStav predZamek = StavOf(zamek);
        const TStav predMzdy = StavOf(mzdy);
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare okno({mzdy}, "HlasDPP"); }),
                  NeniZamek(zamek, c.duvod));
        EXPECT_EQ(StavOf(zamek), predZamek);
        EXPECT_EQ(StavOf(mzdy), predMzdy);
        EXPECT_EQ(ReadFile(mzdy), "mzdy");
        if (name == "file with data") {
            EXPECT_EQ(ReadFile(zamek), "poznámky");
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

TEST(TZamekDatFormulare, ClerksOfOneGroupShareLockFilesWhateverTheUmaskAndNothingElseAtItsNameIsTouched)
{
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    // What clerk A left in the folder before clerk B opens the form on B's data file.
    enum TPred
    {
        Nothing,
        WindowClosed,
        WindowOpen,
        HardLinkToData, // a further name of B's data file at the lock's name
        LinkToData,
        FileWithData,
    };
    struct Case
    {
        const char* name;
        mode_t folderMode;
        TPred pred;
        mode_t umaskA;
        std::string
            zprava; // B's window: "(no exception)", ZpravaObsazeno or the reason the lock file is named
    };
    const std::string volne = "(no exception)";
    const Case cases[] = {
        {"first window in the folder", 02770, Nothing, 022, volne},
        {"A's window closed", 02770, WindowClosed, 022, volne},
        {"A's window closed, A's umask 077", 02770, WindowClosed, 077, volne},
        {"A's window closed, A's umask 077, folder without setgid", 0770, WindowClosed, 077, volne},
        {"A's window still open, A's umask 077", 02770, WindowOpen, 077, TZamekDatFormulare::ZpravaObsazeno},
        {"A's hard link to B's data file", 02770, HardLinkToData, 022,
         "není to soubor zámku, ale další název jiného souboru (pevný odkaz)"},
        {"A's link to B's data file", 02770, LinkToData, 022, "není to soubor zámku, ale odkaz"},
        {"A's file with data", 02770, FileWithData, 022, "není to soubor zámku, protože obsahuje data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder root;
        const std::string office = OfficeFolder(root, c.folderMode);
        const std::string zamek = office + TZamekDatFormulare::NazevZamku("HlasDPP");
        const std::string mzdy = office + "HlasDPP.cds";
        WriteFile(mzdy, "mzdy");
        ASSERT_EQ(::chown(mzdy.c_str(), ClerkB.Uid, OfficeGroup), 0);
        ASSERT_EQ(::chmod(mzdy.c_str(), 0660), 0);
        std::unique_ptr<TZamekDatFormulare> okno;
        TClerkProcess clerkA(
            ClerkA,
            [&]() -> std::string {
                switch (c.pred) {
                case Nothing:
                    return "(nothing)";
                case WindowClosed:
                    return ExceptionMessage([&] { TZamekDatFormulare zavrene({mzdy}, "HlasDPP"); });
                case WindowOpen:
                    return ExceptionMessage(
                        [&] { okno = std::make_unique<TZamekDatFormulare>(std::vector{mzdy}, "HlasDPP"); });
                case HardLinkToData:
                    return ::link(mzdy.c_str(), zamek.c_str()) == 0 ? "(linked)" : std::strerror(errno);
                case LinkToData:
                    return ::symlink(mzdy.c_str(), zamek.c_str()) == 0 ? "(linked)" : std::strerror(errno);
                case FileWithData:
                    WriteFile(zamek, "A's notes");
                    return "(written)";
                }
                return "(unknown case)";
            },
            c.umaskA);
        ASSERT_EQ(clerkA.Result().rfind('(', 0), 0u) << clerkA.Result();
        const bool zamekPouzitelny = c.zprava == volne || c.zprava == TZamekDatFormulare::ZpravaObsazeno;
        const TStav predZamek = StavOf(zamek);
        const TStav predMzdy = StavOf(mzdy);
        EXPECT_EQ(WindowOf(ClerkB, office), zamekPouzitelny ? c.zprava : NeniZamek(zamek, c.zprava));
        clerkA.Release();
        EXPECT_EQ(StavOf(mzdy), predMzdy) << "B's data file is as it was";
        EXPECT_EQ(ReadFile(mzdy), "mzdy");
        if (!zamekPouzitelny) {
            EXPECT_EQ(StavOf(zamek), predZamek) << "what A left at the lock's name is as it was";
            continue;
        }
        // Whoever made it, and whatever the umask, the lock file is readable by every clerk who enters the
        // folder, in the office's group, and holds nothing.
        const TStav stav = StavOf(zamek);
        EXPECT_EQ(stav.Mode & 07777, 0644u) << stav;
        EXPECT_EQ(stav.Uid, c.pred == Nothing ? ClerkB.Uid : ClerkA.Uid);
        EXPECT_EQ(stav.Gid, OfficeGroup);
        EXPECT_EQ(stav.Links, 1u);
        EXPECT_EQ(stav.Size, 0);
        // Once A's window is gone, B's window opens, and A's again after B's.
        EXPECT_EQ(WindowOf(ClerkB, office), volne);
        EXPECT_EQ(WindowOf(ClerkA, office), volne);
    }
}

TEST(TZamekDatFormulare, AnEarlierLockFileOnlyItsMakerCouldReadStaysAsItIsAndIsNamedUntilItIsRemoved)
{
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    TTempFolder root;
    const std::string office = OfficeFolder(root, 02770);
    const std::string zamek = office + TZamekDatFormulare::NazevZamku("HlasDPP");
    WriteFile(zamek, "");
    ASSERT_EQ(::chown(zamek.c_str(), ClerkA.Uid, ClerkA.Gid), 0);
    ASSERT_EQ(::chmod(zamek.c_str(), 0600), 0);
    const std::string odepreno = "Zámek dat formuláře " + zamek + " nelze použít: Přístup odepřen. " +
                                 TZamekDatFormulare::RadaNelzePouzit;
    EXPECT_EQ(WindowOf(ClerkB, office), odepreno);
    // Its maker still locks it, and leaves it as it is: only a lock file a window makes is given its mode.
    EXPECT_EQ(WindowOf(ClerkA, office), "(no exception)");
    EXPECT_EQ(StavOf(zamek).Mode & 07777, 0600u);
    EXPECT_EQ(WindowOf(ClerkB, office), odepreno);
    // Removed as the message says (any clerk of the group may), the next window makes one for all.
    EXPECT_EQ(AsClerk(ClerkB, [&] { return std::to_string(::unlink(zamek.c_str())); }), "0");
    EXPECT_EQ(WindowOf(ClerkB, office), "(no exception)");
    EXPECT_EQ(StavOf(zamek).Mode & 07777, 0644u);
    EXPECT_EQ(WindowOf(ClerkA, office), "(no exception)");
}

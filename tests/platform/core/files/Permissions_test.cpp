// What the running user may trust and write: a file that names a program to run is read only when root or the
// user owns it (and any link in its place) and nobody else may write it; a FIFO is refused without waiting;
// folders the user may not write, or a sticky folder's file of another, are told apart from those it may; a
// data file's links are followed only where root or the user made them, and what is opened is what was
// judged.
#include "platform/core/files/Permissions.h"

#include "support/ExceptionMessage.h"
#include "support/TOtherUser.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// This advice ends every refusal from ReadTrustedFile, after the path and the reason.
const std::string Rada =
    ". Soubor, který určuje spouštěný program, i program sám musí patřit správci (root) nebo Vám a "
    "nikdo jiný je nesmí měnit.";

} // namespace

TEST(Permissions, ReadsOnlySettingsThatNoOneButRootOrTheUserCouldHaveWritten)
{
    TTempFolder slozka;
    const std::string soubor = slozka.File("cssz.ini");
    struct Case
    {
        const char* nazev;
        bool jenProRoot; // giving a file to another user needs root
        std::function<void()> priprav;
        const char* duvod; // "" when the file is read
    };
    // Writes the same settings content every time and sets the mode under test.
    const auto zapis = [&](mode_t mod) {
        WriteFile(soubor, "[FormFiller]\nCesta=filler\n");
        ASSERT_EQ(::chmod(soubor.c_str(), mod), 0);
    };
    // lchown changes the owner of a link itself, not of the file it points to. This is how the row
    // "another user's link to the user's own file" is made.
    const auto jinemu = [&](const std::string& cesta) {
        ASSERT_EQ(::lchown(cesta.c_str(), TOtherUser::Uid, TOtherUser::Gid), 0);
    };
    const Case cases[] = {
        {"the user's own, 0644", false, [&] { zapis(0644); }, ""},
        {"the user's own, 0600", false, [&] { zapis(0600); }, ""},
        {"writable by the group", false, [&] { zapis(0664); },
         "mohou jej měnit i jiní uživatelé (práva 0664)"},
        {"writable by others", false, [&] { zapis(0602); }, "mohou jej měnit i jiní uživatelé (práva 0602)"},
        {"another user's", true,
         [&] {
             zapis(0644);
             jinemu(soubor);
         },
         "soubor patří jinému uživateli, uid 54321"},
        {"the user's own link to the user's own file", false,
         [&] {
             zapis(0644);
             fs::rename(soubor, slozka.File("skutecny.ini"));
             fs::create_symlink(slozka.File("skutecny.ini"), soubor);
         },
         ""},
        {"another user's link to the user's own file", true,
         [&] {
             zapis(0644);
             fs::rename(soubor, slozka.File("skutecny.ini"));
             fs::create_symlink(slozka.File("skutecny.ini"), soubor);
             jinemu(soubor);
         },
         "odkaz na jeho místě patří jinému uživateli, uid 54321"},
        {"a folder", false, [&] { fs::create_directory(soubor); }, "není to obyčejný soubor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Rows that give a file or link to another user need root and are skipped otherwise.
        if (c.jenProRoot && ::geteuid() != 0)
            continue;
        // remove_all is used because the folder row leaves a directory under the settings name.
        // skutecny.ini is left over by the link rows.
        fs::remove_all(soubor);
        fs::remove(slozka.File("skutecny.ini"));
        c.priprav();
        EXPECT_EQ(UntrustedReason(soubor), c.duvod);
        // An empty reason means the file is trusted and its content comes back unchanged.
        // Otherwise the message is path, reason, then Rada.
        if (std::string(c.duvod).empty()) {
            EXPECT_EQ(ReadTrustedFile(soubor), std::optional<std::string>("[FormFiller]\nCesta=filler\n"));
        } else {
            EXPECT_EQ(ExceptionMessage([&] { ReadTrustedFile(soubor); }),
                      "Soubor " + soubor + " nelze použít: " + c.duvod + Rada);
        }
    }
    fs::remove_all(soubor);
    // A missing file is not untrusted: it reads as no settings and gives an empty reason.
    EXPECT_EQ(ReadTrustedFile(soubor), std::nullopt) << "a missing file is no settings at all";
    EXPECT_EQ(UntrustedReason(soubor), "");
}

TEST(Permissions, AFifoInTheSettingsPlaceIsRefusedAtOnce)
{
    TTempFolder slozka;
    const std::string fifo = slozka.File("cssz.ini");
    // A FIFO opened for reading without O_NONBLOCK would wait for a writer, so the one-second
    // bound below shows the refusal came without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto zacatek = std::chrono::steady_clock::now();
    EXPECT_EQ(ExceptionMessage([&] { ReadTrustedFile(fifo); }),
              "Soubor " + fifo + " nelze použít: není to obyčejný soubor" + Rada);
    EXPECT_LT(std::chrono::steady_clock::now() - zacatek, std::chrono::seconds(1));
}

TEST(Permissions, TellsAFolderTheUserMayNotWriteFromOneItMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to look at the folders as another user";
    TTempFolder koren;
    // The root folder is opened to 0755 so another user can reach the test folders.
    ASSERT_EQ(::chmod(koren.Path().c_str(), 0755), 0);
    struct Case
    {
        const char* slozka;
        mode_t mod;
        bool zapis;        // CanWriteFolder
        bool nahraditCizi; // CanReplaceFile of a file of root's in it
        bool nahraditNovy; // CanReplaceFile of a name not taken yet
    };
    // A sticky folder lets anyone create a new name, but root's existing file in it may be renamed
    // over only by its owner. So replacing root's file is refused while a new name is allowed.
    const Case cases[] = {
        {"program", 0755, false, false, false},
        {"sdilena", 0777, true, true, true},
        {"lepkava", 01777, true, false, true}, // as /tmp: only a file's owner renames over it
    };
    for (const Case& c : cases) {
        fs::create_directory(koren.File(c.slozka));
        ASSERT_EQ(::chmod(koren.File(c.slozka).c_str(), c.mod), 0);
        // The test runs as root, so each cizi.fr3 belongs to root.
        WriteFile(koren.File(c.slozka) + "/cizi.fr3", "<a/>");
    }
    const TOtherUser jiny;
    // The checks that follow need the other user in force, so the test stops if it is not active.
    ASSERT_TRUE(jiny.Active());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slozka);
        const std::string slozka = koren.File(c.slozka) + "/";
        EXPECT_EQ(CanWriteFolder(slozka), c.zapis);
        EXPECT_EQ(CanReplaceFile(slozka + "cizi.fr3"), c.nahraditCizi);
        EXPECT_EQ(CanReplaceFile(slozka + "novy.fr3"), c.nahraditNovy);
    }
}

TEST(Permissions, FollowsADataFilesLinksOnlyWhereRootOrTheUserMadeThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    TTempFolder slozka;
    const std::string jmeno = slozka.File("HlMzda.cds");
    const std::string cil = slozka.File("archiv/HlMzda.cds");
    const auto jinemu = [](const std::string& cesta) {
        ASSERT_EQ(::lchown(cesta.c_str(), TOtherUser::Uid, TOtherUser::Gid), 0);
    };
    struct Case
    {
        const char* nazev;
        std::function<void()> priprav;
        std::string vede;  // where the name leads; "" when refused
        std::string odkaz; // the link the refusal names
    };
    // A relative link is resolved against the link's own folder. A chain of the user's links leads
    // to its last target, and a link to a file not made yet still leads to its path. Any link of
    // another user is refused, even one leading nowhere, and the refusal names the link that
    // belongs to the other user, not the name first given.
    const Case cases[] = {
        {"a file, no link", [&] { WriteFile(jmeno, "data"); }, jmeno, ""},
        {"the user's own link, relative, read from its own folder",
         [&] { fs::create_symlink("archiv/HlMzda.cds", jmeno); }, slozka.File("archiv/HlMzda.cds"), ""},
        {"the user's own links, one after another",
         [&] {
             fs::create_symlink(cil, slozka.File("mezi.cds"));
             fs::create_symlink(slozka.File("mezi.cds"), jmeno);
         },
         cil, ""},
        {"the user's own link to a file not made yet",
         [&] { fs::create_symlink(slozka.File("archiv/novy.cds"), jmeno); }, slozka.File("archiv/novy.cds"),
         ""},
        {"another user's link",
         [&] {
             fs::create_symlink(cil, jmeno);
             jinemu(jmeno);
         },
         "", jmeno},
        {"another user's link leading nowhere",
         [&] {
             fs::create_symlink(slozka.File("nikam"), jmeno);
             jinemu(jmeno);
         },
         "", jmeno},
        {"the user's own link to another user's link",
         [&] {
             fs::create_symlink(cil, slozka.File("mezi.cds"));
             jinemu(slozka.File("mezi.cds"));
             fs::create_symlink(slozka.File("mezi.cds"), jmeno);
         },
         "", slozka.File("mezi.cds")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Each row starts from the same state: only the archiv folder with its target file.
        fs::remove_all(slozka.File("archiv"));
        fs::remove(jmeno);
        fs::remove(slozka.File("mezi.cds"));
        fs::create_directory(slozka.File("archiv"));
        WriteFile(cil, "cil");
        c.priprav();
        if (!c.vede.empty()) {
            EXPECT_EQ(ResolveDataPath(jmeno), c.vede);
            continue;
        }
        // DataLinkRefusal builds the expected message from the name, the link refused and its
        // owner. Resolving and opening must give exactly that message.
        const std::string odmitnuti = DataLinkRefusal(jmeno, c.odkaz, TOtherUser::Uid);
        EXPECT_EQ(ExceptionMessage([&] { ResolveDataPath(jmeno); }), odmitnuti);
        EXPECT_EQ(ExceptionMessage([&] { OpenDataFile(jmeno, O_RDWR); }), odmitnuti);
        // A refused open must leave the target untouched.
        EXPECT_EQ(ReadFile(cil), "cil");
    }
    // The refusal names the name, the link and its owner, and what to do.
    EXPECT_EQ(
        DataLinkRefusal(jmeno, jmeno, TOtherUser::Uid),
        "Soubor " + jmeno +
            " nelze použít: na jeho místě je odkaz, který patří jinému uživateli, uid 54321. "
            "Odkaz jiného uživatele program nenásleduje, aby data nečetl odjinud ani je nezapsal jinam. "
            "Odkaz "
            "odstraňte (nebo o to požádejte jeho vlastníka či správce), dejte na jeho místo soubor sám nebo "
            "odkaz svůj a pak to zkuste znovu.");
    // When the refused link lies further along the chain, the message names it after the words
    // "vede přes odkaz". Only the start of that message is fixed here.
    EXPECT_EQ(DataLinkRefusal(jmeno, cil, TOtherUser::Uid)
                  .rfind("Soubor " + jmeno + " nelze použít: vede přes odkaz " + cil +
                             ", který patří jinému uživateli, uid 54321. ",
                         0),
              0u);
    // OwnerName writes the account name followed by the uid in parentheses.
    EXPECT_EQ(OwnerName(0), "root (uid 0)");
}

TEST(Permissions, OpensOnlyTheRegularFileTheDataFilesNameLeadsTo)
{
    TTempFolder slozka;
    WriteFile(slozka.File("cil.cds"), "cil");
    fs::create_symlink("cil.cds", slozka.File("odkaz.cds"));
    // A link pointing at itself must end in ELOOP instead of looping.
    fs::create_symlink(slozka.File("smycka"), slozka.File("smycka"));
    ASSERT_EQ(::mkfifo(slozka.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", slozka.File("odkaz-fifo"));
    fs::create_symlink("/dev/zero", slozka.File("nula"));
    fs::create_directory(slozka.File("slozka"));
    struct Case
    {
        const char* nazev;
        int chyba; // 0: opened
        std::string otevreny;
    };
    // A FIFO, a link to one, and /dev/zero are refused with EINVAL, a folder with EISDIR. Opened
    // files report the regular file reached, even through a relative link.
    const Case cases[] = {
        {"odkaz.cds", 0, slozka.File("cil.cds")},
        {"cil.cds", 0, slozka.File("cil.cds")},
        {"chybi.cds", ENOENT, ""},
        {"smycka", ELOOP, ""},
        {"fifo", EINVAL, ""},
        {"odkaz-fifo", EINVAL, ""},
        {"nula", EINVAL, ""},
        {"slozka", EISDIR, ""},
    };
    const auto zacatek = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        std::string otevreny;
        // errno is cleared so that a stale value cannot pass as this open's error.
        errno = 0;
        const int fd = OpenDataFile(slozka.File(c.nazev), O_RDWR, &otevreny);
        const int chyba = errno;
        // Success is compared as 0, so one field covers both outcomes.
        EXPECT_EQ(fd >= 0 ? 0 : chyba, c.chyba);
        if (fd < 0)
            continue;
        EXPECT_EQ(otevreny, c.otevreny);
        // The caller's flags as asked: reads and writes wait, as on any file.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & (O_NONBLOCK | O_ACCMODE), O_RDWR);
        char bajty[3];
        // Both openable rows lead to cil.cds, whose three bytes are "cil".
        EXPECT_EQ(::read(fd, bajty, 3), 3);
        ::close(fd);
    }
    // The whole loop must finish within a second, so no FIFO open waited for a writer.
    EXPECT_LT(std::chrono::steady_clock::now() - zacatek, std::chrono::seconds(1)) << "no FIFO waited on";
}

// The user's own folders for files handed to outside programs: where the cache area is, a fresh folder per
// hand-over that no one else may enter, what others planted refused, and old folders removed without
// following links.
#include "platform/core/files/PrivateFolder.h"

#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TPrivateCache.h"
#include "support/TScopedEnv.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// lstat reports a link's own mode, not its target's. A missing path gives 0, so expecting 0700
// also proves the folder exists.
mode_t Mode(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(PrivateFolder, LiesInTheCacheAreaTheXdgRulesNameAndOnlyItsOwnerMayEnterIt)
{
    TTempFolder home;
    TTempFolder xdg;
    struct Case
    {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_CACHE_HOME is used. A relative or empty value falls back to
    // $HOME/.cache, just as an unset one does.
    const Case cases[] = {
        {"XDG_CACHE_HOME", xdg.Path(), xdg.File("kalvex26/")},
        {"relative XDG_CACHE_HOME, ignored", std::string("relative/cache"), home.File(".cache/kalvex26/")},
        {"empty XDG_CACHE_HOME, ignored", std::string(), home.File(".cache/kalvex26/")},
        {"no XDG_CACHE_HOME", std::nullopt, home.File(".cache/kalvex26/")},
    };
    const TScopedEnv homeEnv("HOME", home.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // .cache is removed before each row so the row makes it anew, which lets the final check
        // see the mode it was created with.
        fs::remove_all(home.File(".cache"));
        const TScopedEnv xdgEnv("XDG_CACHE_HOME", c.xdg);
        EXPECT_EQ(PrivateCacheFolder(), c.expected);
        EXPECT_EQ(Mode(c.expected), 0700u);
    }
    // A cache area made now is the owner's alone.
    EXPECT_EQ(Mode(home.File(".cache")), 0700u);
}

TEST(PrivateFolder, EachHandOverGetsAFreshFolderOfItsOwn)
{
    const TPrivateCache cache;
    // As an older or careless tool may have left it.
    fs::create_directory(cache.Programs());
    ::chmod(cache.Programs().c_str(), 0755);
    std::set<std::string> folders;
    // Three calls must give three distinct folders, each empty, 0700, and named with the purpose
    // followed by a dash.
    for (int i = 0; i < 3; ++i) {
        const std::string folder = NewPrivateFolder("posta");
        ASSERT_EQ(folder.rfind(cache.Programs() + "posta-", 0), 0u) << folder;
        EXPECT_EQ(folder.back(), '/');
        EXPECT_EQ(Mode(folder), 0700u) << folder;
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_TRUE(cache.IsHandOver(folder + "DPH.xml", "posta", "DPH.xml"));
        folders.insert(folder);
    }
    EXPECT_EQ(folders.size(), 3u);
    EXPECT_EQ(Mode(cache.Programs()), 0700u) << "a wider folder of the user's own is narrowed";
}

TEST(PrivateFolder, RefusesAProgramsFolderThatIsALinkOrAnotherUsers)
{
    const TPrivateCache cache;
    // The trailing slash is cut so the link takes the programs folder's own name.
    const std::string programs = cache.Programs().substr(0, cache.Programs().size() - 1);
    TTempFolder elsewhere;
    fs::create_symlink(elsewhere.Path(), programs);
    EXPECT_EQ(
        ExceptionMessage([] { NewPrivateFolder("posta"); }),
        "Složku " + cache.Programs() +
            " pro soubory předávané jiným programům nelze použít: není to složka, ale odkaz nebo soubor");
    EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "nothing is made where the link points";
    fs::remove(programs);

    if (::geteuid() != 0)
        GTEST_SKIP() << "the other user's folder is not checked: making one needs root";
    fs::create_directory(programs);
    // A failed chown means user 65534 does not exist here, so the rest is skipped.
    if (::chown(programs.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "the other user's folder is not checked: this machine has no user 65534 (nobody)";
    EXPECT_EQ(ExceptionMessage([] { NewPrivateFolder("posta"); }),
              "Složku " + cache.Programs() +
                  " pro soubory předávané jiným programům nelze použít: patří jinému uživateli");
    // Nothing may be made inside another user's folder either.
    EXPECT_TRUE(fs::is_empty(programs));
}

TEST(PrivateFolder, OldHandOverFoldersGoAndLinksAreNotFollowed)
{
    const TPrivateCache cache;
    const std::string old = NewPrivateFolder("posta");
    const std::string fresh = NewPrivateFolder("reldp");
    WriteFile(old + "JMHZ.xml", "sent long ago");
    WriteFile(fresh + "reldp.xml", "being read");
    TTempFolder outside;
    WriteFile(outside.File("keep.txt"), "not ours");
    // One link sits inside the old folder and one sits in the programs folder under a name shaped
    // like a hand-over folder. Neither may lead the clean-up outside.
    fs::create_symlink(outside.Path(), old + "link");
    fs::create_symlink(outside.Path(), cache.Programs() + "posta-linked");
    const auto longAgo = fs::file_time_type::clock::now() - PrivateFolderLifetime - std::chrono::hours(1);
    // Only the old folder and the outside folder are dated past the lifetime by an hour. The
    // linked name therefore looks old only if its target were followed.
    for (const std::string& path : {old, outside.Path()})
        fs::last_write_time(path, longAgo);

    // The count is 1: only the old folder goes, with its contents. The fresh folder is too new,
    // and the link is neither followed nor removed.
    EXPECT_EQ(RemoveOldPrivateFolders(PrivateFolderLifetime), 1);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(ReadFile(fresh + "reldp.xml"), "being read");
    EXPECT_EQ(ReadFile(outside.File("keep.txt")), "not ours");
    EXPECT_TRUE(fs::is_symlink(cache.Programs() + "posta-linked"));
}

TEST(PrivateFolder, AHandOverFolderLeftEmptyGoesWithItsScopeAndOneHoldingItsFileStays)
{
    const TPrivateCache cache;
    std::string prazdna, plna;
    {
        // A TPrivateFolder removes its folder when its scope ends only if the folder is still
        // empty.
        const TPrivateFolder nepouzita("posta");
        const TPrivateFolder pouzita("posta");
        prazdna = nepouzita.Path();
        plna = pouzita.Path();
        WriteFile(plna + "DPH.xml", "<a/>");
        EXPECT_TRUE(fs::is_directory(prazdna));
    }
    EXPECT_FALSE(fs::exists(prazdna)) << "a save that failed leaves no folder behind";
    EXPECT_EQ(ReadFile(plna + "DPH.xml"), "<a/>");
}

TEST(PrivateFolder, TheCleanUpRemovesOnlyOldFoldersItMadeAndLeavesWhatElseTheClerkKeepsThere)
{
    const TPrivateCache cache;
    PrivateCacheFolder();
    struct Case
    {
        const char* name;
        bool removed;
    };
    // Only a known purpose, a dash and exactly six letters or digits, of either case, count as
    // folders the program made. Too short, too long, a dot, a capital in the purpose, or another
    // prefix are kept, even when old.
    const Case cases[] = {
        {"posta-a1B2c3", true},  {"reldp-ZZ9zz0", true},   {"archiv", false},        {"posta", false},
        {"posta-abc", false},    {"posta-abcdefg", false}, {"postaX-abcdef", false}, {"jiny-abcdef", false},
        {"posta-ab.def", false}, {"Posta-abcdef", false},
    };
    const auto longAgo = fs::file_time_type::clock::now() - PrivateFolderLifetime - std::chrono::hours(1);
    for (const Case& c : cases) {
        fs::create_directory(cache.Programs() + c.name);
        WriteFile(cache.Programs() + c.name + "/soubor.txt", "kept by the clerk");
        fs::last_write_time(cache.Programs() + c.name, longAgo);
    }
    // Both removed folders held a file, so age and name alone decide, not emptiness.
    EXPECT_EQ(RemoveOldPrivateFolders(PrivateFolderLifetime), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(cache.Programs() + c.name), !c.removed);
    }
    // The names the program gives pass its own test; a folder for an unknown purpose is not made.
    EXPECT_TRUE(IsPrivateFolderName(fs::path(NewPrivateFolder("posta")).parent_path().filename().string()));
    // "archiv" is not a known purpose, so no folder is made for it.
    EXPECT_EQ(ExceptionMessage([] { NewPrivateFolder("archiv"); }),
              "Složka pro soubory předávané jiným programům nemá známý účel: archiv");
}

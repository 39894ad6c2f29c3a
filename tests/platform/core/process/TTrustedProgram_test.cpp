// A program judged once and then run: trusted only when it and every folder on its way, as written and as it
// really lies, belong to root or the running user and nobody else may write them (a sticky folder takes a
// program of root's or the user's); what runs is the file that was judged, a script by its real path.
#include "platform/core/process/TTrustedProgram.h"

#include "platform/core/process/TProcess.h"
#include "support/TClerkProcess.h"
#include "support/TOtherUser.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string Rada =
    ". Program smí ležet jen ve složkách, které patří správci (root) nebo Vám a do kterých "
    "nikdo jiný nesmí zapisovat; přesuňte jej do takové složky, nebo o to požádejte správce.";

// A folder with the mode and owner given, holding the stand-in program "p" of the owner given, which ends
// well and leaves "ran" beside itself where it may.
void Slozka(const std::string& slozka, mode_t mod, uid_t vlastnik, uid_t vlastnikProgramu = 0)
{
    fs::create_directories(slozka);
    WriteFile(slozka + "/p", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\" 2>/dev/null\nexit 0\n");
    ASSERT_EQ(::chmod((slozka + "/p").c_str(), 0755), 0);
    ASSERT_EQ(::chown((slozka + "/p").c_str(), vlastnikProgramu, vlastnikProgramu), 0);
    ASSERT_EQ(::chown(slozka.c_str(), vlastnik, vlastnik), 0);
    ASSERT_EQ(::chmod(slozka.c_str(), mod), 0); // after chown, which drops the sticky and set-id bits
}

} // namespace

TEST(TTrustedProgram, RefusesAProgramInAFolderAnotherUserMayChangeAndNamesTheFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives folders to another user, which needs root";
    TTempFolder koren;
    ASSERT_EQ(::chmod(koren.Path().c_str(), 0755), 0);
    const std::string r = koren.Path();
    constexpr uid_t Jiny = TOtherUser::Uid;
    Slozka(r + "korenova", 0755, 0);
    Slozka(r + "sdilena", 0777, 0);
    Slozka(r + "skupinova", 0775, 0);
    Slozka(r + "cizi", 0755, Jiny);
    Slozka(r + "lepkava", 01777, 0);
    Slozka(r + "lepkava-ciziho", 01777, Jiny);
    Slozka(r + "lepkava-s-cizim", 01777, 0, Jiny);
    Slozka(r + "sdilena/vnitrni", 0755, 0);
    fs::create_directory_symlink(r + "sdilena", r + "odkaz-na-sdilenou");
    fs::create_symlink(r + "korenova/p", r + "sdilena/odkaz-na-program");
    fs::create_symlink(r + "sdilena/p", r + "korenova/odkaz-do-sdilene");
    struct Case
    {
        std::string program;
        std::string duvod; // "" when it runs
    };
    const Case cases[] = {
        {r + "korenova/p", ""},
        {r + "korenova/./p", ""},
        {r + "lepkava/p", ""}, // as /tmp: nobody else may rename or remove root's program
        {r + "sdilena/p", "do složky " + r + "sdilena mohou zapisovat i jiní uživatelé (práva 0777)"},
        {r + "skupinova/p", "do složky " + r + "skupinova mohou zapisovat i jiní uživatelé (práva 0775)"},
        {r + "cizi/p", "složka " + r + "cizi patří jinému uživateli, uid 54321"},
        {r + "lepkava-ciziho/p", "složka " + r + "lepkava-ciziho patří jinému uživateli, uid 54321"},
        // Root's own folder in one another user may rename.
        {r + "sdilena/vnitrni/p", "do složky " + r + "sdilena mohou zapisovat i jiní uživatelé (práva 0777)"},
        {r + "odkaz-na-sdilenou/p",
         "do složky " + r + "odkaz-na-sdilenou mohou zapisovat i jiní uživatelé (práva 0777)"},
        // A link another user could replace, though it leads to a trusted program.
        {r + "sdilena/odkaz-na-program",
         "do složky " + r + "sdilena mohou zapisovat i jiní uživatelé (práva 0777)"},
        // A trusted link to a program where another user could replace it.
        {r + "korenova/odkaz-do-sdilene",
         "do složky " + r + "sdilena mohou zapisovat i jiní uživatelé (práva 0777)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string ran = fs::path(fs::canonical(c.program)).parent_path().string() + "/ran";
        fs::remove(ran);
        const TTrustedProgram program(c.program);
        EXPECT_EQ(program.Error(), "");
        EXPECT_EQ(program.Refusal(),
                  c.duvod.empty() ? "" : "Program " + c.program + " nelze spustit: " + c.duvod + Rada);
        const TProcessResult result = RunProcess(program, {});
        EXPECT_EQ(result.Started, c.duvod.empty()) << result.Error;
        EXPECT_EQ(fs::exists(ran), c.duvod.empty());
        if (!c.duvod.empty()) {
            EXPECT_EQ(result.Error, program.Refusal());
        }
    }
    // The program itself is judged before its folders: another user's in a sticky folder is refused as a
    // file.
    const TTrustedProgram cizi(r + "lepkava-s-cizim/p");
    EXPECT_EQ(cizi.Refusal().rfind("Soubor " + r +
                                       "lepkava-s-cizim/p nelze použít: soubor patří jinému uživateli, "
                                       "uid 54321. ",
                                   0),
              0u)
        << cizi.Refusal();
    EXPECT_FALSE(RunProcess(cizi, {}).Started);
}

TEST(TTrustedProgram, AClerkRunsOnlyWhatNoOtherClerkCouldHavePutInPlace)
{
    if (const std::string why = WhyNoClerks(); !why.empty())
        GTEST_SKIP() << why;
    TTempFolder koren;
    ASSERT_EQ(::chmod(koren.Path().c_str(), 0755), 0);
    const std::string r = koren.Path();
    Slozka(r + "spravce", 0755, 0);                      // root's program in root's folder
    Slozka(r + "vlastni", 0755, ClerkA.Uid, ClerkA.Uid); // the clerk's own
    Slozka(r + "kolegyne", 0755, ClerkB.Uid);            // root's program in the other clerk's folder
    Slozka(r + "tmp", 01777, 0, ClerkA.Uid);             // a shared sticky folder, the clerk's program
    Slozka(r + "tmp-kolegyne", 01777, 0, ClerkB.Uid);    // the same with the other clerk's program
    Slozka(r + "kancelar", 0775, 0);                     // writable by the office's group
    ASSERT_EQ(::chown((r + "kancelar").c_str(), 0, OfficeGroup), 0);
    ASSERT_EQ(::chmod((r + "kancelar").c_str(), 0775), 0);
    struct Case
    {
        const char* slozka;
        std::string vysledek; // "ran", or the reason of the refusal
    };
    const Case cases[] = {
        {"spravce", "ran"},
        {"vlastni", "ran"},
        {"tmp", "ran"},
        {"kolegyne", "složka " + r + "kolegyne patří jinému uživateli, uid 61002"},
        {"tmp-kolegyne", "soubor patří jinému uživateli, uid 61002"},
        {"kancelar", "do složky " + r + "kancelar mohou zapisovat i jiní uživatelé (práva 0775)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slozka);
        const std::string program = r + c.slozka + "/p";
        const std::string vysledek = AsClerk(ClerkA, [&] {
            const TTrustedProgram judged(program);
            if (!judged.Refusal().empty())
                return judged.Refusal();
            const TProcessResult result = RunProcess(judged, {});
            return result.Succeeded() ? std::string("ran") : result.Error;
        });
        if (c.vysledek == "ran")
            EXPECT_EQ(vysledek, "ran");
        else
            EXPECT_NE(vysledek.find(": " + c.vysledek + ". "), std::string::npos) << vysledek;
    }
}

TEST(TTrustedProgram, RunsTheExecutableThatWasJudgedEvenWhenItsNameIsTakenSince)
{
    TTempFolder slozka;
    const std::string program = slozka.File("program");
    fs::copy_file("/bin/true", program);
    fs::copy_file("/bin/false", slozka.File("jiny"));
    const TTrustedProgram judged(program);
    ASSERT_TRUE(judged.Runnable()) << judged.Refusal() << judged.Error();
    EXPECT_FALSE(judged.Script());
    // Whoever may write the folder (here its owner) puts another program under the name after the check.
    fs::rename(slozka.File("jiny"), program);
    EXPECT_EQ(RunProcess(program, {}).ExitCode, 1) << "the name now gives the other program";
    const TProcessResult result = RunProcess(judged, {});
    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 0) << "the judged program ran";
}

TEST(TTrustedProgram, RunsAScriptByItsRealPathWithEveryArgumentUnchanged)
{
    TTempFolder slozka;
    fs::create_directory(slozka.File("bin"));
    const std::string skript = slozka.File("bin/skript.sh");
    // As the example's stand-in filler, the script finds its folder through $0.
    WriteFile(
        skript,
        "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
    ASSERT_EQ(::chmod(skript.c_str(), 0755), 0);
    fs::create_symlink(skript, slozka.File("odkaz"));
    const TTrustedProgram judged(slozka.File("odkaz"));
    ASSERT_TRUE(judged.Runnable()) << judged.Refusal() << judged.Error();
    EXPECT_TRUE(judged.Script());
    EXPECT_EQ(judged.RealPath(), fs::canonical(skript).string());
    const std::vector<std::string> args = {"a b", "it's \"q\"", "$(touch " + slozka.File("pwned") + ")",
                                           ";ls", ""};
    const TProcessResult result = RunProcess(judged, args);
    ASSERT_TRUE(result.Succeeded()) << result.Error;
    std::string expected = judged.RealPath() + "\n";
    for (const auto& a : args)
        expected += a + "\n";
    EXPECT_EQ(ReadFile(slozka.File("bin/args")), expected);
    EXPECT_FALSE(fs::exists(slozka.File("pwned")));
}

TEST(TTrustedProgram, SaysWhyAProgramCannotStart)
{
    TTempFolder slozka;
    WriteFile(slozka.File("data"), "#!/bin/sh\n");
    ASSERT_EQ(::chmod(slozka.File("data").c_str(), 0644), 0);
    struct Case
    {
        std::string program;
        std::string chyba;
    };
    const Case cases[] = {
        {slozka.File("chybi"),
         "Program " + slozka.File("chybi") + " nelze spustit: Soubor nebo složka neexistuje"},
        {slozka.File("data"),
         "Program " + slozka.File("data") + " nelze spustit: soubor není spustitelný (práva 0644)"},
        {"", "Program  nelze spustit: není zadán"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const TTrustedProgram judged(c.program);
        EXPECT_EQ(judged.Refusal(), "");
        EXPECT_EQ(judged.Error(), c.chyba);
        EXPECT_FALSE(judged.Runnable());
        const TProcessResult result = RunProcess(judged, {});
        EXPECT_FALSE(result.Started);
        EXPECT_EQ(result.Error, c.chyba);
    }
}

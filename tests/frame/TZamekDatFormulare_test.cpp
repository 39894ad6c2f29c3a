// The window's lock on its data: taken in the real folder of every data file, however the files are named,
// refused when another window holds any of them, and a lock file that cannot be used is named, never passed
// over.
#include "frame/TZamekDatFormulare.h"

#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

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
        {"another user's", "patří jinému uživateli"},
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
        } else if (name == "folder") {
            fs::create_directory(zamek);
        } else {
            if (::geteuid() != 0) {
                std::cerr << "skipped another user's lock file: making one needs root\n";
                continue;
            }
            WriteFile(zamek, "");
            ASSERT_EQ(::chown(zamek.c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare okno({data.File("HlasDPP.cds")}, "HlasDPP"); }),
                  "Zámek dat formuláře " + zamek + " nelze použít: " + c.duvod);
        if (name == "link") {
            EXPECT_EQ(ReadFile(jinde.File("cil")), "target");
        }
    }
}

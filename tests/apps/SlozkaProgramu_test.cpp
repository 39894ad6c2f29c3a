// Toraveln and Quenrith started by a clerk from a program folder the clerk may not write (a system-wide
// install): the import writes there, so each says so at start, with what to do, and offers nothing to choose
// or run; nothing is written. Tests run as root, who may write anywhere: the programs run as a made-up user.
#include "ProgramRun.h"
#include "importers/identifiers/frmProgram.h"
#include "importers/questionnaire/frmProgram.h"
#include "support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ImportersInAProgramFolderTheClerkCannotWrite, SayItAtStartAndOfferNothingToRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs the programs as a made-up user, which needs root";
    struct Case
    {
        const char* program;
        const char* pole; // typed in before the click ("" for none)
        const char* tlacitko;
    };
    const Case cases[] = {
        {"Toraveln", "edSouborCSV", "btnStart"},
        {"Quenrith", "", "btnZpracujDotazniky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // As `sudo cmake --install` leaves it: the program folder is root's, readable by all.
        TTempFolder program;
        ASSERT_EQ(::chmod(program.Path().c_str(), 0755), 0);
        fs::copy_file(KALVEX_BINARY_DIR "/apps/" + std::string(c.program), program.File(c.program));
        const std::string zprava = std::string(c.program) == "Toraveln"
                                       ? TformProgram::ZpravaSlozkaBezZapisu(program.Path())
                                       : TformImportDotaznikPDF::ZpravaSlozkaBezZapisu(program.Path());
        // The clerk's own folder: home, where the program is started, the CSV and the employee list.
        TTempFolder urednik;
        ASSERT_EQ(::chmod(urednik.Path().c_str(), 0777), 0);
        fs::copy_file(KALVEX_SOURCE_DIR "/examples/Toraveln/identifikatory.csv", urednik.File("id.csv"));
        fs::copy_file(KALVEX_SOURCE_DIR "/examples/Quenrith/SeznZam.000", urednik.File("SeznZam.000"));
        for (const char* soubor : {"id.csv", "SeznZam.000"})
            ::chmod(urednik.File(soubor).c_str(), 0666);
        std::map<QString, QString> prostredi = {
            {"KALVEX26_SCREENSHOT", QString::fromStdString(urednik.File("okno.png"))},
            {"KALVEX26_CLICK", c.tlacitko},
            {"HOME", QString::fromStdString(urednik.Path())},
            {"XDG_CACHE_HOME", ""}};
        if (*c.pole)
            prostredi["KALVEX26_TEXT"] =
                QString::fromStdString(std::string(c.pole) + "=" + urednik.File("id.csv"));
        const std::set<std::string> pred = {program.File(c.program)};
        const TRun run = RunProgram("setpriv",
                                    {"--reuid=54321", "--regid=54321", "--clear-groups", "--",
                                     QString::fromStdString(program.File(c.program))},
                                    "offscreen", prostredi, urednik.Path());
        ASSERT_TRUE(run.Finished);
        // The message is told (to an unattended run's record too), so the run does not end as a success.
        EXPECT_NE(run.ExitCode, 0) << run.StdErr;
        EXPECT_NE(run.StdErr.find(zprava), std::string::npos) << run.StdErr;
        EXPECT_NE(zprava.find("Do složky programu " + program.Path() + " nemůžete zapisovat"),
                  std::string::npos)
            << zprava;
        // The clerk cannot install: the message sends them to the administrator, not to a build folder.
        EXPECT_NE(zprava.find("Požádejte správce počítače o instalaci programů pro Vašeho uživatele"),
                  std::string::npos)
            << zprava;
        EXPECT_EQ(zprava.find("cmake"), std::string::npos) << zprava;
        EXPECT_NE(run.StdErr.find("not offered for this form; not pressed"), std::string::npos) << run.StdErr;
        std::set<std::string> po;
        for (const auto& f : fs::directory_iterator(program.Path()))
            po.insert(f.path().string());
        EXPECT_EQ(po, pred) << "something was written into the program folder";
    }
}

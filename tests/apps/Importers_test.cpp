// Toraveln and Quenrith run unattended as their example scripts run them: they always end, and report on
// standard error what they met.
#include "ProgramRun.h"
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"

#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Runs the built importers Toraveln and Quenrith offscreen, as their example scripts do, through
// RunProgram, and checks the exit code, standard error and the files each run leaves. The
// environment names a screenshot file, a text for the field edSouborCSV and the button to click. A
// screenshot named with a "-dialog1" suffix shows that a message box came up. Each Toraveln test
// runs a copy of the binary in a temporary folder, which is also the working folder.
const QString Toraveln = KALVEX_BINARY_DIR "/apps/Toraveln";
const QString Quenrith = KALVEX_BINARY_DIR "/apps/Quenrith";

} // namespace

TEST(Toraveln, TheUnattendedRunImportsTheExampleAndEnds)
{
    // The program writes "idcssz.000" into its own folder: a copy of it runs in a folder of its own.
    TTempFolder program;
    fs::copy_file(Toraveln.toStdString(), program.File("Toraveln"));
    const std::string csv = KALVEX_SOURCE_DIR "/examples/Toraveln/identifikatory.csv";
    const TRun run = RunProgram(QString::fromStdString(program.File("Toraveln")), {}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(program.File("okno.png"))},
                                 {"KALVEX26_TEXT", QString::fromStdString("edSouborCSV=" + csv)},
                                 {"KALVEX26_CLICK", "btnStart"}},
                                program.Path());
    // ASSERT rather than EXPECT: a run that did not finish has no exit code or output worth
    // checking.
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr;
    EXPECT_NE(run.StdErr.find("Import ID ČSSZ - HOTOVO"), std::string::npos) << run.StdErr;
    // A 6-byte head plus 165 bytes for each of the example's three identifiers gives 6 + 495 = 501
    // bytes.
    EXPECT_EQ(fs::file_size(program.File("idcssz.000")), 6u + 3u * 165u);
    // Only a message box produces the "-dialog1" screenshot, so its presence shows the result was
    // shown to the user.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(program.File("okno-dialog1.png")))) << "no message";
}

TEST(Toraveln, AnUnattendedRunOfAHeaderOnlyCsvFailsAndLeavesTheFile)
{
    TTempFolder program;
    fs::copy_file(Toraveln.toStdString(), program.File("Toraveln"));
    // One 165-byte record after a 6-byte head, 171 bytes in all; the byte-for-byte check at the
    // end catches any change the failed run makes.
    const std::string stary = std::string("\x01\x00\x00\x00\xA5\x00", 6) + std::string(165, 'S');
    WriteFile(program.File("idcssz.000"), stary);
    // A header line and no data row, so no identifier can be imported.
    WriteFile(program.File("hlavicka.csv"), "Rodné číslo;Příjmení;Jméno;VS;Do;Druh;Název;Malý;ID;OIČ\n");
    const TRun run =
        RunProgram(QString::fromStdString(program.File("Toraveln")), {}, "offscreen",
                   {{"KALVEX26_SCREENSHOT", QString::fromStdString(program.File("okno.png"))},
                    {"KALVEX26_TEXT", QString::fromStdString("edSouborCSV=" + program.File("hlavicka.csv"))},
                    {"KALVEX26_CLICK", "btnStart"}},
                   program.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_NE(run.ExitCode, 0) << run.StdErr;
    EXPECT_NE(run.StdErr.find("CSV neobsahuje žádný řádek s identifikátory; soubor idcssz.000 se nemění"),
              std::string::npos)
        << run.StdErr;
    EXPECT_EQ(ReadFile(program.File("idcssz.000")), stary);
}

TEST(Toraveln, AnImportPastTheFileSizeLimitSaysSoAndKeepsTheOldFile)
{
    TTempFolder program;
    fs::copy_file(Toraveln.toStdString(), program.File("Toraveln"));
    // The same 171-byte content as in the header-only test, under the 300-byte limit, so only the
    // new file's write can hit it.
    const std::string stary = std::string("\x01\x00\x00\x00\xA5\x00", 6) + std::string(165, 'S');
    WriteFile(program.File("idcssz.000"), stary);
    const std::string csv = KALVEX_SOURCE_DIR "/examples/Toraveln/identifikatory.csv";
    // The three identifiers of the example take 501 bytes; a limit of 300 stops the write half-way. The
    // program starts with SIGXFSZ at its default, as from a desktop.
    const TRun run = RunProgram(QString::fromStdString(program.File("Toraveln")), {}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(program.File("okno.png"))},
                                 {"KALVEX26_TEXT", QString::fromStdString("edSouborCSV=" + csv)},
                                 {"KALVEX26_CLICK", "btnStart"}},
                                program.Path(), [] {
                                    ::signal(SIGXFSZ, SIG_DFL);
                                    // The soft limit is read first so the hard limit stays as it
                                    // was when the new limits are set.
                                    struct rlimit limit
                                    {
                                    };
                                    ::getrlimit(RLIMIT_FSIZE, &limit);
                                    // 300 lies between the 171 bytes of the old file and the 501
                                    // bytes of the new one, so only writing the new content goes
                                    // past it.
                                    limit.rlim_cur = 300;
                                    ::setrlimit(RLIMIT_FSIZE, &limit);
                                });
    ASSERT_TRUE(run.Finished);
    EXPECT_NE(run.ExitCode, 0) << run.StdErr;
    // The message must name the full path of idcssz.000 along with the system's reason.
    EXPECT_NE(run.StdErr.find("chyba pri zapisu do souboru " + program.File("idcssz.000") +
                              ": Soubor by byl větší, než systém dovoluje"),
              std::string::npos)
        << run.StdErr;
    EXPECT_EQ(ReadFile(program.File("idcssz.000")), stary);
    // A failed write may leave neither the old content changed nor any temporary file beside
    // idcssz.000.
    EXPECT_TRUE(FindTemporariesOf(program.File("idcssz.000")).empty());
}

TEST(Quenrith, TheUnattendedRunEndsAfterAStartUpErrorAndFails)
{
    TTempFolder data;
    // SeznamZam points at chybi.cds, which is never created, so the start-up must fail on it.
    WriteFile(data.File("param.ini"), "[Start]\nSeznamZam=" + data.File("chybi.cds") + "\n");
    const TRun run =
        RunProgram(Quenrith, {QString::fromStdString(data.File("param.ini"))}, "offscreen",
                   {{"KALVEX26_SCREENSHOT", QString::fromStdString(data.File("okno.png"))}}, data.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_NE(run.ExitCode, 0) << run.StdErr;
    // Passing on this check alone shows the error names the missing file.
    EXPECT_NE(run.StdErr.find("chybi.cds"), std::string::npos) << run.StdErr;
}

TEST(Quenrith, StartedByHandWithoutItsListSaysWhereItLookedAndWhoNormallyStartsIt)
{
    TTempFolder data; // the folder it is started in, with no "SeznZam.000"
    const TRun run =
        RunProgram(Quenrith, {}, "offscreen",
                   {{"KALVEX26_SCREENSHOT", QString::fromStdString(data.File("okno.png"))}}, data.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_NE(run.ExitCode, 0) << run.StdErr;
    // Quenrith runs from the build folder, not a copy, so its program folder is
    // KALVEX_BINARY_DIR/apps/, while the list is looked for in the working folder given by
    // data.Path().
    for (const std::string& cast :
         {std::string("Soubor SeznZam.000 nelze otevřít"), std::string("obvykle spouští mzdová aplikace"),
          "seznam zaměstnanců SeznZam.000 z aktuální složky " + data.Path(),
          std::string("Brasenol.000 zapisuje do složky programu " KALVEX_BINARY_DIR "/apps/")})
        EXPECT_NE(run.StdErr.find(cast), std::string::npos) << cast << "\n" << run.StdErr;
}

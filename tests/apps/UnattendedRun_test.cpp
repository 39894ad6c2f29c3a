// Kalvex26 run without a person (the run script, the start-up benchmark): whatever went wrong on the way,
// an exception or a message box telling of a failure, ends the run with a non-zero exit status.
#include "ProgramRun.h"
#include "support/TFakeMailClient.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Kalvex26 in a program folder of its own with the schemas beside it, and one example's files in a data
// folder, where the program is started.
struct TProgramAndExample
{
    explicit TProgramAndExample(const std::string& example)
    {
        fs::copy_file(Program.toStdString(), Folder.File("Kalvex26"));
        CopySchemas(Folder.Path());
        for (const auto& soubor : fs::directory_iterator(KALVEX_SOURCE_DIR "/examples/" + example))
            fs::copy_file(soubor.path(), Data.File(soubor.path().filename().string()));
    }

    TRun Run(const std::string& ini, const QString& clicks, std::map<QString, QString> env = {}) const
    {
        env.emplace("KALVEX26_SCREENSHOT", QString::fromStdString(Data.File("okno.png")));
        if (!clicks.isEmpty())
            env.emplace("KALVEX26_CLICK", clicks);
        return RunProgram(QString::fromStdString(Folder.File("Kalvex26")),
                          {QString::fromStdString(Data.File(ini))}, "offscreen", env, Data.Path());
    }

    TTempFolder Folder;
    TTempFolder Data;
};

// A PATH whose xdg-email ends with the exit status, as xdg-utils' script does when no mail program is set up
// (3) or the mail program refused the mail (4).
QString PathWithMailExitingWith(const TTempFolder& bin, int status)
{
    WriteFile(bin.File("xdg-email"), "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    ::chmod(bin.File("xdg-email").c_str(), 0755);
    return QString::fromStdString(bin.Path()) + ":" + qEnvironmentVariable("PATH");
}

} // namespace

TEST(UnattendedRun, EndsNonZeroAfterAnyErrorShownAndZeroOtherwise)
{
    struct Case
    {
        const char* name;
        const char* example;
        const char* ini;
        const char* clicks;
        std::function<void(TProgramAndExample&)> breakIt; // nothing: the example as shipped
        std::function<std::map<QString, QString>(const TTempFolder&)> env;
        int exitCode;
        const char* shown; // on standard error; "" for nothing in particular
    };
    const auto noSchema = [](TProgramAndExample& p) { fs::remove(p.Folder.File("jmhzPodani.xsd")); };
    const auto noData = [](TProgramAndExample& p) { fs::remove(p.Data.File("TabDPH.cds")); };
    const auto noFiller = [](TProgramAndExample& p) {
        // The filler's settings beside the program name a filler that is not there.
        WriteFile(p.Folder.File("cssz.ini"), "[FormFiller]\nCesta=./chybi.sh\n[CSSZ]\nRELDP=RELDP.zfo\n");
        fs::copy_file(p.Data.File("RELDP.zfo"), p.Folder.File("RELDP.zfo"));
    };
    const auto mailExits = [](int status) {
        return [status](const TTempFolder& bin) {
            return std::map<QString, QString>{{"PATH", PathWithMailExitingWith(bin, status)}};
        };
    };
    const Case cases[] = {
        {"the VAT return printed", "DPH", "DPH.ini", "btnTisk", nullptr, nullptr, 0, "pressing"},
        {"the VAT return mailed", "DPH", "DPH.ini", "btnEMail", nullptr, nullptr, 0, ""},
        {"a print-only run of a form without a print", "KHlaseni", "KHlaseni.ini", "btnTisk", nullptr,
         nullptr, 0, "not offered"},
        {"a monthly report mailed without its schema", "JMHZ", "JMHZ-XML.ini", "btnEMail", noSchema, nullptr,
         4, "Schéma jmhzPodani.xsd v adresáři programu chybí; podání nelze ověřit"},
        {"no mail program set up", "DPH", "DPH.ini", "btnEMail", nullptr, mailExits(3), 4,
         "není nastaven žádný poštovní program"},
        {"the mail program refuses the mail", "DPH", "DPH.ini", "btnEMail", nullptr, mailExits(4), 4,
         "e-mail nepřevzal"},
        {"the pension sheet's form filler missing", "RELDP", "RELDP.ini", "btnTisk", noFiller, nullptr, 4,
         "chybi.sh"},
        {"a data file missing", "DPH", "DPH.ini", "btnTisk", noData, nullptr, 4, "TabDPH.cds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProgramAndExample p(c.example);
        if (c.breakIt)
            c.breakIt(p);
        TTempFolder bin;
        TFakeMailClient posta; // taken unless the case puts its own xdg-email first on PATH
        const TRun run = p.Run(c.ini, c.clicks, c.env ? c.env(bin) : std::map<QString, QString>{});
        ASSERT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, c.exitCode) << run.StdErr;
        EXPECT_NE(run.StdErr.find(c.shown), std::string::npos) << run.StdErr;
    }
}

// The start-up benchmark's seam: "ready" once the window is up and idle, then the window closes as a person
// would close it, and its hand-off (the monthly report's) completes undisturbed.
TEST(UnattendedRun, TheBenchmarksReadySeamPrintsOnceAndLeavesTheHandOffToComplete)
{
    TProgramAndExample p("JMHZ");
    const std::string pred = ReadFile(p.Data.File("paramwin.000"));
    ASSERT_EQ(pred, std::string("\x01\0\0\0\x02\0\0\0", 8));
    const TRun run = RunProgram(QString::fromStdString(p.Folder.File("Kalvex26")),
                                {QString::fromStdString(p.Data.File("JMHZ-XML.ini"))}, "offscreen",
                                {{"KALVEX26_BENCH_READY", "1"}}, p.Data.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr;
    EXPECT_EQ(run.StdOut, "ready\n");
    // Finished, nothing saved.
    EXPECT_EQ(ReadFile(p.Data.File("paramwin.000")), std::string("\x01\0\0\0\x02\0\x01\0", 8));
}

// The programs as `cmake --install` leaves them: the build installed into a temporary prefix, Kalvex26
// started through its link in bin/ on the monthly employer report example, finding the schema in its program
// folder.
#include "ProgramRun.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/UValidaceXML.h"
#include "support/TFakeMailClient.h"
#include "support/TestFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string Manifest = KALVEX_BINARY_DIR "/install_manifest.txt";

// Installs the build into the prefix; the build's own manifest of an earlier install is kept as it was.
TRun Nainstaluj(const std::string& prefix)
{
    const bool byl = fs::exists(Manifest);
    const std::string puvodni = byl ? ReadFile(Manifest) : std::string();
    const TRun run =
        RunProgram(KALVEX_CMAKE_COMMAND,
                   {"--install", KALVEX_BINARY_DIR, "--prefix", QString::fromStdString(prefix)}, "");
    const std::string manifest = fs::exists(Manifest) ? ReadFile(Manifest) : std::string();
    if (byl)
        WriteFile(Manifest, puvodni);
    else
        fs::remove(Manifest);
    WriteFile(prefix + "../install_manifest.txt", manifest);
    return run;
}

std::set<std::string> Radky(const std::string& text)
{
    std::set<std::string> radky;
    std::istringstream in(text);
    for (std::string radek; std::getline(in, radek);)
        if (!radek.empty())
            radky.insert(radek);
    return radky;
}

// Every file and link under the folder, with its full path.
std::set<std::string> Soubory(const std::string& slozka)
{
    std::set<std::string> soubory;
    for (const auto& f : fs::recursive_directory_iterator(slozka))
        if (!f.is_directory() || f.is_symlink())
            soubory.insert(f.path().string());
    return soubory;
}

// Runs the example with "Email" pressed; reports whether a message box came up.
struct TBeh
{
    TRun Run;
    bool Zprava = false;
};

TBeh SpustPriklad(const std::string& program, const std::string& data)
{
    fs::remove(data + "okno-dialog1.png");
    const TRun run = RunProgram(
        QString::fromStdString(program), {QString::fromStdString(data + "JMHZ-XML.ini")}, "offscreen",
        {{"KALVEX26_SCREENSHOT", QString::fromStdString(data + "okno.png")}, {"KALVEX26_CLICK", "btnEMail"}},
        data);
    return {run, QFileInfo::exists(QString::fromStdString(data + "okno-dialog1.png"))};
}

} // namespace

TEST(InstalledPrograms, RunTheJmhzExampleWithTheSchemaBesideThemAndListEveryFileInTheManifest)
{
    TTempFolder koren; // the prefix and, beside it, the manifest of its install
    const std::string prefix = koren.File("usr/");
    const TRun install = Nainstaluj(prefix);
    ASSERT_TRUE(install.Finished);
    ASSERT_EQ(install.ExitCode, 0) << install.StdErr;

    const std::string programy = prefix + KALVEX_INSTALL_PROGRAM_DIR "/";
    for (const char* jmeno : {"Kalvex26", "Quenrith", "Toraveln"}) {
        SCOPED_TRACE(jmeno);
        const fs::path odkaz = prefix + "bin/" + jmeno;
        EXPECT_TRUE(fs::is_symlink(odkaz));
        EXPECT_TRUE(fs::equivalent(odkaz, programy + jmeno));
    }
    for (const char* soubor : {"jmhzPodani.xsd", "baseTypes2.xsd", "REGZEC25_ver_1.4_0_4.xsd", "DPH.fr3"})
        EXPECT_TRUE(fs::exists(programy + soubor)) << soubor;
    for (const char* jmeno : {"Quenrith", "Toraveln"}) {
        const std::string polozka = ReadFile(prefix + "share/applications/" + jmeno + ".desktop");
        EXPECT_NE(polozka.find("\nExec=" + prefix + "bin/" + jmeno + "\n"), std::string::npos) << polozka;
        EXPECT_NE(polozka.find("\nName=" + std::string(jmeno) + " – "), std::string::npos) << polozka;
    }

    TTempFolder data;
    for (const auto& soubor : fs::directory_iterator(KALVEX_SOURCE_DIR "/examples/JMHZ"))
        fs::copy_file(soubor.path(), data.File(soubor.path().filename().string()));
    {
        TFakeMailClient posta;
        const TBeh beh = SpustPriklad(prefix + "bin/Kalvex26", data.Path());
        ASSERT_TRUE(beh.Run.Finished);
        EXPECT_EQ(beh.Run.ExitCode, 0) << beh.Run.StdErr;
        EXPECT_FALSE(beh.Zprava); // neither an error nor "XML je NEVALIDNÍ!"
        const auto volani = posta.WaitForCall();
        ASSERT_TRUE(volani.has_value());
        EXPECT_EQ(volani->back(), programy + "JMHZ.xml");
        std::string chyba;
        EXPECT_TRUE(ZvalidujXML(programy + "JMHZ.xml", programy + "jmhzPodani.xsd",
                                NamespaceCSSZ("/JMHZ/podani/1.0"), chyba))
            << chyba;
    }
    {
        // The same run without the schema in the program folder shows the validator's message.
        fs::rename(programy + "jmhzPodani.xsd", koren.File("jmhzPodani.xsd"));
        TFakeMailClient posta;
        const TBeh beh = SpustPriklad(prefix + "bin/Kalvex26", data.Path());
        fs::rename(koren.File("jmhzPodani.xsd"), programy + "jmhzPodani.xsd");
        ASSERT_TRUE(beh.Run.Finished);
        EXPECT_TRUE(beh.Zprava);
    }

    // The manifest names every installed file (removing them uninstalls); the rest the runs wrote.
    const std::set<std::string> manifest = Radky(ReadFile(koren.File("install_manifest.txt")));
    EXPECT_GE(manifest.size(), 6u);
    const std::set<std::string> soubory = Soubory(prefix);
    for (const auto& soubor : manifest)
        EXPECT_TRUE(soubory.count(soubor)) << soubor;
    for (const auto& soubor : soubory)
        if (!manifest.count(soubor))
            EXPECT_EQ(soubor.rfind(programy, 0), 0u) << soubor;
}

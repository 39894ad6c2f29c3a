// The programs as `cmake --install` leaves them: the build installed into a temporary prefix, Kalvex26
// started through its link in bin/ on the monthly employer report example, finding the schema in its program
// folder; nothing installed that another user may change, the old group variable or not; an ordinary clerk
// mailing from a folder of their own while the program folder stays as installed; the uninstall leaving no
// empty folder behind.
#include "ProgramRun.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/UValidaceXML.h"
#include "support/TFakeMailClient.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Manifest = KALVEX_BINARY_DIR "/install_manifest.txt";

// Installs the build into the prefix (with the program folder given to the group, when one is named) as a
// user whose home is the one given (by default the test's own, which does not hold the prefix: a system-wide
// install); the build's own manifest of an earlier install is kept as it was. The manifest is written into
// the build folder whatever the prefix, so one install runs at a time.
TRun Nainstaluj(const std::string& prefix, const std::string& skupina = "", const std::string& domov = "")
{
    const int zamek = ::open(KALVEX_BINARY_DIR "/install_manifest.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    ::flock(zamek, LOCK_EX);
    const bool byl = fs::exists(Manifest);
    const std::string puvodni = byl ? ReadFile(Manifest) : std::string();
    // As an installing user with a private group often has it: new folders would be group-writable.
    const mode_t maska = ::umask(002);
    std::map<QString, QString> prostredi;
    if (!domov.empty())
        prostredi["HOME"] = QString::fromStdString(domov);
    // `cmake --install` takes no variables; the install script it runs does.
    const TRun run =
        skupina.empty()
            ? RunProgram(KALVEX_CMAKE_COMMAND,
                         {"--install", KALVEX_BINARY_DIR, "--prefix", QString::fromStdString(prefix)}, "",
                         prostredi)
            : RunProgram(KALVEX_CMAKE_COMMAND,
                         {"-DCMAKE_INSTALL_PREFIX=" + QString::fromStdString(prefix),
                          "-DKALVEX_INSTALL_GROUP=" + QString::fromStdString(skupina), "-P",
                          KALVEX_BINARY_DIR "/cmake_install.cmake"},
                         "", prostredi);
    ::umask(maska);
    const std::string manifest = fs::exists(Manifest) ? ReadFile(Manifest) : std::string();
    if (byl)
        WriteFile(Manifest, puvodni);
    else
        fs::remove(Manifest);
    WriteFile(prefix + "../install_manifest.txt", manifest);
    ::close(zamek);
    return run;
}

// Removes the install that the manifest beside the prefix lists, as the build's uninstall target does.
TRun Odinstaluj(const std::string& prefix)
{
    return RunProgram(KALVEX_CMAKE_COMMAND,
                      {"-DKALVEX_MANIFEST=" + QString::fromStdString(prefix + "../install_manifest.txt"),
                       "-DKALVEX_PROGRAM_DIR=" KALVEX_INSTALL_PROGRAM_DIR, "-P",
                       KALVEX_SOURCE_DIR "/cmake/KalvexUninstall.cmake"},
                      "");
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

// Every file and folder under the folder that a user other than its owner may change (links, whose own
// mode means nothing, aside), with its mode.
std::vector<std::string> ZapisovatelneJinymi(const std::string& slozka)
{
    std::vector<std::string> nalezene;
    for (const auto& f : fs::recursive_directory_iterator(slozka)) {
        struct stat st
        {
        };
        if (::lstat(f.path().c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 022) != 0) {
            char mod[8];
            std::snprintf(mod, sizeof mod, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            nalezene.push_back(f.path().string() + " " + mod);
        }
    }
    return nalezene;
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
    TTempFolder koren; // the prefix and, beside it, the manifest of its install; the installing user's home
    const std::string prefix = koren.File("usr/");
    const TRun install = Nainstaluj(prefix, "", koren.Path());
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
    for (const std::string jmeno : {"Quenrith", "Toraveln"}) {
        const std::string polozka = ReadFile(prefix + "share/applications/" + jmeno + ".desktop");
        EXPECT_NE(polozka.find("\nExec=" + prefix + "bin/" + jmeno + "\n"), std::string::npos) << polozka;
        EXPECT_NE(polozka.find("\nName=" + jmeno + " – "), std::string::npos) << polozka;
        // The icon by its full path: an SVG document of its own.
        const std::string ikona = prefix + "share/icons/hicolor/scalable/apps/kalvex26-" +
                                  QString::fromStdString(jmeno).toLower().toStdString() + ".svg";
        EXPECT_NE(polozka.find("\nIcon=" + ikona + "\n"), std::string::npos) << polozka;
        QXmlStreamReader svg(QByteArray::fromStdString(ReadFile(ikona)));
        ASSERT_TRUE(svg.readNextStartElement()) << ikona;
        EXPECT_EQ(svg.name(), QString("svg"));
        EXPECT_EQ(svg.namespaceUri(), QString("http://www.w3.org/2000/svg"));
        while (!svg.atEnd())
            svg.readNext();
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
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
        EXPECT_TRUE(posta.IsAttachment(volani->back(), "JMHZ.xml")) << volani->back();
        std::string chyba;
        EXPECT_TRUE(ZvalidujXML(volani->back(), programy + "jmhzPodani.xsd",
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

    // The manifest names every installed file (removing them uninstalls); the runs wrote nothing there.
    const std::set<std::string> manifest = Radky(ReadFile(koren.File("install_manifest.txt")));
    EXPECT_GE(manifest.size(), 6u);
    EXPECT_EQ(Soubory(prefix), manifest);

    // Uninstalled: a file that an earlier version wrote into the program folder (a clerk's filing) stays
    // there; no other folder is left.
    const std::string drivejsi = programy + "JMHZ.xml";
    WriteFile(drivejsi, "earlier");
    const TRun uninstall = Odinstaluj(prefix);
    ASSERT_EQ(uninstall.ExitCode, 0) << uninstall.StdErr;
    std::set<std::string> zustalo;
    for (const auto& f : fs::recursive_directory_iterator(prefix))
        zustalo.insert(f.path().string() + (f.is_directory() ? "/" : ""));
    std::set<std::string> zapsane{drivejsi};
    for (std::string slozka = programy; slozka.size() > prefix.size();
         slozka = fs::path(slozka).parent_path().parent_path().string() + "/")
        zapsane.insert(slozka);
    EXPECT_EQ(zustalo, zapsane);

    // Without it the program folder goes as well; the prefix stays.
    fs::remove(drivejsi);
    TRun znovu = Nainstaluj(prefix, "", koren.Path());
    ASSERT_EQ(znovu.ExitCode, 0) << znovu.StdErr;
    znovu = Odinstaluj(prefix);
    ASSERT_EQ(znovu.ExitCode, 0) << znovu.StdErr;
    EXPECT_TRUE(fs::is_directory(prefix));
    EXPECT_TRUE(fs::is_empty(prefix)) << *fs::directory_iterator(prefix);
}

TEST(InstalledPrograms, LeaveNothingAnotherUserMayChangeWithOrWithoutTheOldGroupVariable)
{
    for (const std::string skupina : {"", "users"}) {
        SCOPED_TRACE(skupina.empty() ? "without a group" : "with KALVEX_INSTALL_GROUP");
        TTempFolder koren;
        const std::string prefix = koren.File("usr/");
        const std::string programy = prefix + KALVEX_INSTALL_PROGRAM_DIR "/";
        if (!skupina.empty()) {
            // The program folder as the group layout of earlier versions left it.
            fs::create_directories(programy);
            ::chmod(programy.c_str(), 02775);
        }
        const TRun install = Nainstaluj(prefix, skupina);
        ASSERT_EQ(install.ExitCode, 0) << install.StdErr;
        EXPECT_EQ(ZapisovatelneJinymi(prefix), std::vector<std::string>{});
        struct stat slozka
        {
        };
        ASSERT_EQ(::stat(programy.c_str(), &slozka), 0);
        EXPECT_EQ(slozka.st_mode & 07777, 0755u);
        EXPECT_EQ(install.StdErr.find("KALVEX_INSTALL_GROUP has no effect") != std::string::npos,
                  !skupina.empty())
            << install.StdErr;
    }
}

namespace {

// Kalvex26 installed in the prefix, started by an ordinary user on a copy of the monthly report example that
// the user may write, with "Email" pressed and a mail client that records what it was handed. Tests run as
// root, who may write anywhere: the program runs as "nobody" (with the group, when one is named), whose home
// is the working folder.
struct TBehBezneho
{
    TRun Run;
    bool Posta = false; // whether the mail client was handed anything
};

TBehBezneho SpustJakoBezny(const std::string& prefix, const std::string& skupina, TTempFolder& pracovni)
{
    ::chmod(pracovni.Path().c_str(), 0777);
    for (const auto& soubor : fs::directory_iterator(KALVEX_SOURCE_DIR "/examples/JMHZ")) {
        const std::string kopie = pracovni.File(soubor.path().filename().string());
        fs::copy_file(soubor.path(), kopie);
        ::chmod(kopie.c_str(), 0666);
    }
    WriteFile(pracovni.File("xdg-email"),
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + pracovni.File("posta") + "'\n");
    ::chmod(pracovni.File("xdg-email").c_str(), 0755);
    const QString program = QString::fromStdString(prefix + "bin/Kalvex26");
    const QString ini = QString::fromStdString(pracovni.File("JMHZ-XML.ini"));
    // An empty XDG_CACHE_HOME counts as none: the cache is the one in the clerk's home.
    const std::map<QString, QString> prostredi = {
        {"KALVEX26_SCREENSHOT", QString::fromStdString(pracovni.File("okno.png"))},
        {"KALVEX26_CLICK", "btnEMail"},
        {"HOME", QString::fromStdString(pracovni.Path())},
        {"XDG_CACHE_HOME", ""},
        {"PATH", QString::fromStdString(pracovni.Path()) + ":" + qEnvironmentVariable("PATH")}};
    TBehBezneho beh;
    beh.Run = RunProgram(
        "setpriv",
        {"--reuid=nobody", "--regid=nogroup",
         skupina.empty() ? QString("--clear-groups") : QString::fromStdString("--groups=" + skupina), "--",
         program, ini},
        "offscreen", prostredi, pracovni.Path());
    beh.Posta = fs::exists(pracovni.File("posta"));
    return beh;
}

} // namespace

TEST(InstalledPrograms, AClerkMailsFromAFolderOfTheirOwnWhileTheProgramFolderStaysTheInstallers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs the program as the user nobody, which needs root";
    const struct group* skupina = ::getgrnam("users");
    ASSERT_NE(skupina, nullptr) << "no group \"users\" on this machine";
    const struct passwd* nikdo = ::getpwnam("nobody");
    ASSERT_NE(nikdo, nullptr);

    TTempFolder koren;
    ::chmod(koren.Path().c_str(), 0755);
    for (const std::string clen : {"", "users"}) {
        SCOPED_TRACE(clen.empty() ? "a clerk of no group" : "a member of the group once named at install");
        // As `sudo cmake --install` leaves it, the old group variable given or not.
        const std::string prefix = koren.File(clen.empty() ? "system/" : "sdilene/");
        const TRun install = Nainstaluj(prefix, clen);
        ASSERT_EQ(install.ExitCode, 0) << install.StdErr;
        const std::string programy = prefix + KALVEX_INSTALL_PROGRAM_DIR "/";
        const std::set<std::string> instalovane = Soubory(programy);

        TTempFolder pracovni;
        const TBehBezneho beh = SpustJakoBezny(prefix, clen, pracovni);
        ASSERT_TRUE(beh.Run.Finished);
        EXPECT_EQ(beh.Run.ExitCode, 0) << beh.Run.StdErr;
        ASSERT_TRUE(beh.Posta) << "the mail client was not handed the report";
        std::string priloha = ReadFile(pracovni.File("posta"));
        priloha = priloha.substr(priloha.rfind('\n', priloha.size() - 2) + 1);
        priloha.pop_back();
        const std::string mail = pracovni.File(".cache/kalvex26/posta-");
        ASSERT_EQ(priloha.rfind(mail, 0), 0u) << priloha;
        EXPECT_EQ(fs::path(priloha).filename(), "JMHZ.xml");
        struct stat soubor
        {
        }, slozka{};
        ASSERT_EQ(::stat(priloha.c_str(), &soubor), 0);
        ASSERT_EQ(::stat(fs::path(priloha).parent_path().c_str(), &slozka), 0);
        EXPECT_EQ(soubor.st_uid, nikdo->pw_uid);
        EXPECT_EQ(soubor.st_mode & 0777, 0600u);
        EXPECT_EQ(slozka.st_uid, nikdo->pw_uid);
        EXPECT_EQ(slozka.st_mode & 0777, 0700u);
        EXPECT_EQ(Soubory(programy), instalovane) << "the run wrote into the program folder";
        EXPECT_EQ(ZapisovatelneJinymi(prefix), std::vector<std::string>{});
        // The importers write into the program folder, which no clerk may write: no menu offers them.
        EXPECT_FALSE(fs::exists(prefix + "share/applications")) << *fs::directory_iterator(prefix + "share");
        for (const char* jmeno : {"Quenrith", "Toraveln"})
            EXPECT_NE(
                install.StdOut.find(std::string("No menu entry for ") + jmeno + ": a system-wide install"),
                std::string::npos)
                << install.StdOut;
    }
}

TEST(InstalledPrograms, ASystemWideInstallTakesAwayTheImportersMenuEntriesAnEarlierOneLeft)
{
    TTempFolder koren;
    const std::string prefix = koren.File("usr/");
    const std::string nabidka = prefix + "share/applications/";
    // First as the user whose home holds the prefix, then as someone else (root, whose home does not).
    ASSERT_EQ(Nainstaluj(prefix, "", koren.Path()).ExitCode, 0);
    for (const char* jmeno : {"Quenrith", "Toraveln"})
        EXPECT_TRUE(fs::exists(nabidka + jmeno + ".desktop")) << jmeno;
    TTempFolder jinde;
    const TRun install = Nainstaluj(prefix, "", jinde.Path());
    ASSERT_EQ(install.ExitCode, 0) << install.StdErr;
    EXPECT_TRUE(fs::is_empty(nabidka)) << *fs::directory_iterator(nabidka);
    EXPECT_FALSE(fs::exists(prefix + "share/icons/hicolor/scalable/apps/kalvex26-toraveln.svg"));
    EXPECT_TRUE(fs::exists(prefix + KALVEX_INSTALL_PROGRAM_DIR "/Toraveln"));
}

TEST(InstalledPrograms, RefuseToInstallOverFilesOfAnotherUserInTheProgramFolderAndNameThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives a file to another user, which needs root";
    TTempFolder koren;
    const std::string prefix = koren.File("usr/");
    const std::string programy = prefix + KALVEX_INSTALL_PROGRAM_DIR "/";
    // What a clerk left in a program folder an older layout gave to the clerks' group.
    fs::create_directories(programy);
    WriteFile(programy + "cssz.ini", "[FormFiller]\nCesta=./formfiller.sh\n");
    ASSERT_EQ(::chown((programy + "cssz.ini").c_str(), 54321, 54321), 0);
    const TRun odmitnuta = Nainstaluj(prefix);
    ASSERT_TRUE(odmitnuta.Finished);
    EXPECT_NE(odmitnuta.ExitCode, 0);
    const std::string vystup = odmitnuta.StdOut + odmitnuta.StdErr;
    // CMake reflows the sentence to its width; the list's lines stand as written.
    EXPECT_NE(vystup.find("\n    " + programy + "cssz.ini (owner 54321)\n"), std::string::npos) << vystup;
    // Refused before anything was installed.
    EXPECT_EQ(Soubory(prefix), std::set<std::string>{programy + "cssz.ini"});

    // Given to the installing user, the file no longer stands in the way.
    ASSERT_EQ(::chown((programy + "cssz.ini").c_str(), ::geteuid(), ::getegid()), 0);
    const TRun install = Nainstaluj(prefix);
    EXPECT_EQ(install.ExitCode, 0) << install.StdOut << install.StdErr;
    EXPECT_TRUE(fs::exists(programy + "Kalvex26"));
}

TEST(InstalledPrograms, RefuseToInstallOverWhatGroupOrOthersMayWriteAndNameIt)
{
    TTempFolder koren;
    const std::string prefix = koren.File("usr/");
    const std::string programy = prefix + KALVEX_INSTALL_PROGRAM_DIR "/";
    // What a reinstall used to keep as it was: the installer's own files that anybody may change.
    fs::create_directories(programy + "sablony");
    WriteFile(programy + "jmhzPodani.xsd", "<schema/>");
    WriteFile(programy + "cssz.ini", "[FormFiller]\nCesta=./formfiller.sh\n");
    WriteFile(programy + "sablony/DPH.fr3", "<TfrxReport/>");
    ASSERT_EQ(::chmod((programy + "jmhzPodani.xsd").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((programy + "cssz.ini").c_str(), 0664), 0);
    ASSERT_EQ(::chmod((programy + "sablony").c_str(), 0777), 0);
    ASSERT_EQ(::chmod((programy + "sablony/DPH.fr3").c_str(), 0644), 0);
    fs::create_symlink("cssz.ini", programy + "odkaz.ini"); // a link's own mode (0777) means nothing
    // The program folder itself as an older layout gave it to a group: the install takes it back itself.
    ASSERT_EQ(::chmod(programy.c_str(), 02775), 0);
    const std::set<std::string> predtim = Soubory(prefix);
    const TRun odmitnuta = Nainstaluj(prefix);
    ASSERT_TRUE(odmitnuta.Finished);
    EXPECT_NE(odmitnuta.ExitCode, 0);
    const std::string vystup = odmitnuta.StdOut + odmitnuta.StdErr;
    for (const std::string& radek : {programy + "jmhzPodani.xsd (mode 0666)",
                                     programy + "cssz.ini (mode 0664)", programy + "sablony (mode 0777)"})
        EXPECT_NE(vystup.find("\n    " + radek + "\n"), std::string::npos) << radek << "\n" << vystup;
    const std::string slozkaSama = fs::path(programy).parent_path().string() + " (mode";
    for (const std::string& nelistovany : {std::string("DPH.fr3"), std::string("odkaz.ini"), slozkaSama})
        EXPECT_EQ(vystup.find(nelistovany), std::string::npos) << nelistovany << "\n" << vystup;
    // Refused before anything was installed or changed.
    EXPECT_EQ(Soubory(prefix), predtim);
    struct stat schema
    {
    };
    ASSERT_EQ(::stat((programy + "jmhzPodani.xsd").c_str(), &schema), 0);
    EXPECT_EQ(schema.st_mode & 07777, 0666u);

    // Writable by their owner only, they no longer stand in the way.
    for (const char* nazev : {"jmhzPodani.xsd", "cssz.ini", "sablony"})
        ASSERT_EQ(::chmod((programy + nazev).c_str(), nazev[0] == 's' ? 0755 : 0644), 0);
    const TRun install = Nainstaluj(prefix);
    EXPECT_EQ(install.ExitCode, 0) << install.StdOut << install.StdErr;
    EXPECT_TRUE(fs::exists(programy + "Kalvex26"));
    EXPECT_EQ(ZapisovatelneJinymi(prefix), std::vector<std::string>{});
    struct stat slozka
    {
    };
    ASSERT_EQ(::stat(programy.c_str(), &slozka), 0);
    EXPECT_EQ(slozka.st_mode & 07777, 0755u);
}

// The unattended run: it always ends, reports what it met on standard error and fails when an error showed.
#include "frame/TScriptedRun.h"

#include "frame/TUserDialogs.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

TEST(TScriptedRun, ClosesAndReportsAnErrorShownWhileTheProgramEnds)
{
    TTempFolder folder;
    TScriptedRunSettings settings;
    settings.Screenshot = QString::fromStdString(folder.File("okno.png"));
    QWidget window;
    window.show();
    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        TScriptedRun run(settings, &window, [] { return true; });
        const int loopExitCode = QApplication::exec();
        EXPECT_EQ(loopExitCode, 0) << "the run ends the program once its clicks are done";
        // The window's end shows an error after the event loop has ended: no person is there to close it.
        UserDialogs().ShowException(
            &window, TExceptionInfo{"Soubor SeznamGuid.000 nelze zapsat", "Exception", "FormDestroy"});
        UserDialogs().ShowMessage(&window, "HOTOVO");
        exitCode = run.ExitCode(loopExitCode);
    }
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(stderrText.find("Soubor SeznamGuid.000 nelze zapsat"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("HOTOVO"), std::string::npos) << stderrText;
    EXPECT_TRUE(QFileInfo::exists(settings.Screenshot));
}

// A message box is a confirmation or the account of a failure; an unattended run that met a failure must not
// end as a success, whether it came as an exception or as a message.
TEST(TScriptedRun, FailsAfterAnyMessageThatIsNotAConfirmation)
{
    struct Case
    {
        const char* message;
        int exitCode;
    };
    const Case cases[] = {
        {"HOTOVO", 0},
        {"Import ID ČSSZ - HOTOVO", 0},
        {"Zpracování dotazníků skončeno", 0},
        {"Uloženo do /home/ucetni/DPH.pdf", 0},
        {"XML je NEVALIDNÍ! Element 'pocetPriloh': '' is not a valid value", 4},
        {"Poštovního klienta nelze spustit: na počítači není nastaven žádný poštovní program; soubor je "
         "uložen v "
         "/opt/kalvex26/DPH.xml",
         4},
        {"Nelze spustit program pro vyplnění formuláře \"./formfiller.sh\"", 4},
        {"Řádek 2: dávka NEM neobsahuje žádost pojištěnce (zadostODavku); podání bez ní úřad odmítne", 4},
        {"HOTOVO?", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TInstalledDialogs dialogs; // the program's own dialogs, which the run wraps
        TScriptedRunSettings settings;
        settings.Screenshot = "okno.png";
        testing::internal::CaptureStderr();
        int exitCode = -1;
        {
            TScriptedRun run(settings, nullptr, [] { return false; });
            UserDialogs().ShowMessage(nullptr, c.message);
            exitCode = run.ExitCode(0);
        }
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message}) << "shown as well";
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    }
}

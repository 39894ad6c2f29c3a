// The unattended run: it always ends, reports what it met on standard error and fails when an error showed.
#include "frame/TScriptedRun.h"

#include "frame/TUserDialogs.h"
#include "support/TestFiles.h"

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

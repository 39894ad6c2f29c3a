// Kalvex26: started with one parameter file; prints, saves, mails and copies the form it names.
#include "apps/URegistraceSprav.h"
#include "frame/TCzechUi.h"
#include "frame/TScriptedRun.h"
#include "frame/TUserDialogs.h"
#include "frame/UThreadPoslatMail.h"
#include "frame/UfrmZorvanik.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool DisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

int WrongArgumentCount(int argc, char** argv)
{
    const std::string message = "Program vyžaduje 1 parametr";
    std::fprintf(stderr, "Kalvex26: %s\n", message.c_str());
    if (DisplayAvailable()) {
        QApplication app(argc, argv);
        app.setApplicationName("Kalvex26");
        InstallCzechUi(app);
        std::unique_ptr<TScriptedRun> scripted;
        if (auto settings = TScriptedRunSettings::FromEnvironment())
            scripted = std::make_unique<TScriptedRun>(*settings, nullptr, [] { return true; });
        UserDialogs().ShowException(nullptr, TExceptionInfo{message, "Exception", "Start"});
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with EFBIG, which every writer reports naming its file and
    // keeping the old one, where the signal's default would end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    RegistrujSpravyFormularu();
    if (argc != 2)
        return WrongArgumentCount(argc, argv);
    const std::string cestaINI = argv[1];

    QApplication app(argc, argv);
    app.setApplicationName("Kalvex26");
    InstallCzechUi(app);
    app.setFont(CzechFont(TfrmZorvanik::FontFamily()));
    // Made before the window and freed after it: the window's creation and its end may show an error, which
    // an unattended run must close and report.
    std::unique_ptr<TScriptedRun> scripted;
    if (auto settings = TScriptedRunSettings::FromEnvironment())
        scripted = std::make_unique<TScriptedRun>(*settings, nullptr, [] { return false; });
    auto frmZorvanik = std::make_unique<TfrmZorvanik>(cestaINI);
    frmZorvanik->show();
    frmZorvanik->activateWindow();
    if (scripted)
        scripted->SetWindow(frmZorvanik.get(),
                            [window = frmZorvanik.get()] { return window->NastaveniProbehlo(); });

    const int exitCode = app.exec();
    // A mail sent just before the window closed must still reach the mail client.
    TThreadPoslatMail::WaitForAll(std::chrono::seconds(5));
    frmZorvanik.reset();
    return scripted ? scripted->ExitCode(exitCode) : exitCode;
}

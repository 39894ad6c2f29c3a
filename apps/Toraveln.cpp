// Toraveln: imports the social-security identifiers CSV into "idcssz.000" and hands control back to the
// legacy application. An argument, whatever it says, means the legacy application started the program.
#include "frame/TCzechUi.h"
#include "frame/TScriptedRun.h"
#include "importers/identifiers/frmProgram.h"

#include <QApplication>

#include <csignal>
#include <memory>

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with EFBIG, which every writer reports naming its file and
    // keeping the old one, where the signal's default would end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    app.setApplicationName("Toraveln");
    InstallCzechUi(app);
    app.setFont(CzechFont("Segoe UI", 9));
    TformProgram formProgram;
    formProgram.show();
    // The example's run script types the CSV's path and presses "Start" without a person at the screen.
    std::unique_ptr<TScriptedRun> scripted;
    if (auto settings = TScriptedRunSettings::FromEnvironment())
        scripted = std::make_unique<TScriptedRun>(*settings, &formProgram, [] { return true; });
    const int exitCode = app.exec();
    return scripted ? scripted->ExitCode(exitCode) : exitCode;
}

// Quenrith: files the employees' filled PDF questionnaires into the legacy employee file "Brasenol.000"
// and hands control back to the legacy application. One optional argument: the parameter file naming the
// employee list; its presence also means the legacy application started the program and waits for it.
#include "frame/TCzechUi.h"
#include "frame/TScriptedRun.h"
#include "frame/TUserDialogs.h"
#include "importers/questionnaire/UdmData.h"
#include "importers/questionnaire/frmProgram.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Quenrith");
    InstallCzechUi(app);
    app.setFont(CzechFont("Segoe UI", 9));
    TdmData dmData(std::vector<std::string>(argv + 1, argv + argc));
    TformImportDotaznikPDF formImportDotaznikPDF(dmData);
    // The example's run script presses the buttons without a person at the screen; made before the list is
    // opened, so that an error there is closed and reported too.
    std::unique_ptr<TScriptedRun> scripted;
    if (auto settings = TScriptedRunSettings::FromEnvironment())
        scripted = std::make_unique<TScriptedRun>(*settings, &formImportDotaznikPDF, [] { return true; });
    // A list that cannot be opened is reported; the window still opens, with an empty list.
    RunShowingExceptions(&formImportDotaznikPDF, "DataModuleCreate", [&] { dmData.DataModuleCreate(); });
    formImportDotaznikPDF.show();
    const int exitCode = app.exec();
    return scripted ? scripted->ExitCode(exitCode) : exitCode;
}

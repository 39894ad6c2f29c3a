// Quenrith: files the employees' filled PDF questionnaires into the legacy employee file "Brasenol.000"
// and hands control back to the legacy application. One optional argument: the parameter file naming the
// employee list; its presence also means the legacy application started the program and waits for it.
#include "frame/TCzechUi.h"
#include "frame/TScriptedRun.h"
#include "frame/TUserDialogs.h"
#include "importers/questionnaire/UdmData.h"
#include "importers/questionnaire/frmProgram.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/types/Exception.h"

#include <QApplication>

#include <csignal>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Started by hand (from its menu entry), the program looks for the list where it was started: say where, and
// that the payroll application normally starts it with its parameter file.
std::string BezParametru()
{
    std::error_code chyba;
    const std::string slozka = IncludeTrailingPathDelimiter(std::filesystem::current_path(chyba).string());
    return "Quenrith obvykle spouští mzdová aplikace s parametrickým souborem. Bez parametru čte seznam "
           "zaměstnanců SeznZam.000 z aktuální složky " +
           slozka + " a soubor Brasenol.000 zapisuje do složky programu " + ProgramFolder() + ".";
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with EFBIG, which every writer reports naming its file and
    // keeping the old one, where the signal's default would end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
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
    // A list that cannot be opened is reported; the window still opens, with an empty list. A program folder
    // the clerk cannot write takes no import: the window says so, and the list is not even read.
    if (CanWriteFolder(ProgramFolder()))
        RunShowingExceptions(&formImportDotaznikPDF, "DataModuleCreate", [&] {
            try {
                dmData.DataModuleCreate();
            } catch (const std::exception& e) {
                if (dmData.SParametrem())
                    throw;
                throw Exception(std::string(e.what()) + ". " + BezParametru());
            }
        });
    formImportDotaznikPDF.show();
    const int exitCode = app.exec();
    return scripted ? scripted->ExitCode(exitCode) : exitCode;
}

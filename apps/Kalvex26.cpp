// Kalvex26: started with one parameter file; prints, saves, mails and copies the form it names.
#include "forms/social/USpravaFormJMHZ.h"
#include "forms/tax/USpravaFormDPH25.h"
#include "frame/TCzechUi.h"
#include "frame/TScriptedRun.h"
#include "frame/TUserDialogs.h"
#include "frame/USpravaFormAbstract.h"
#include "frame/USpravaFormOstatni.h"
#include "frame/UThreadPoslatMail.h"
#include "frame/UfrmZorvanik.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Every form manager in the order of the registration table; a key with no manager yet is served by
// the fallback ("Ostatni"). Each form adds its line in its slot.
void RegistrujSpravyFormularu()
{
    TFactorySpravaForm& factory = TFactorySpravaForm::Instance();
    // 1 SHlaseni, 2 PrDPH, 3 DBMes, 4 DBRok
    factory.AddSpravaForm("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
    // 6 PrilDPH, 7 PrilohaZD, 8 RELDP, 9 VySrDane, 10 HlasZP, 11 PoSrDane, 12 HZUPN, 13 VyZaDane,
    // 14 Vykazy, 15 Prihl, 16 Potvrzeni, 17 HlasDPP, 18 PrilohaND
    factory.AddSpravaForm("DPH", &VytvorSpravu<TSpravaFormDPH25>, false);
    // 20 HlasVO25, 21 KHlaseni, 22 VykazyNe, 23 RegZec
    factory.AddSpravaForm("JMHZ", &VytvorSpravu<TSpravaFormJMHZ>, false);
}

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

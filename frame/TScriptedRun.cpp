#include "frame/TScriptedRun.h"

#include "frame/TUserDialogs.h"
#include "frame/UThreadPoslatMail.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int TickMs = 250;

// The messages with which the programs confirm a finished step. Every other message tells of something that
// went wrong (a document the schema rejects, a mail client that did not start, a form filler that did not
// run), so an unattended run that met one must not end as a success.
bool IsConfirmation(std::string_view text)
{
    for (std::string_view confirmation :
         {"HOTOVO", "Zpracování dotazníků skončeno", "Import ID ČSSZ - HOTOVO"})
        if (text == confirmation)
            return true;
    return text.starts_with("Uloženo do ");
}

// The program's dialogs, with every message and error also written to standard error: a run without a
// person leaves its account there.
class TScriptedDialogs : public IUserDialogs
{
public:
    TScriptedDialogs(std::shared_ptr<IUserDialogs> dialogs, std::shared_ptr<TScriptedRun::TShown> shown)
        : FDialogs(std::move(dialogs)), FShown(std::move(shown))
    {
    }

    void ShowMessage(QWidget* parent, const std::string& text) override
    {
        Report(text);
        ++FShown->Messages;
        if (!IsConfirmation(text))
            ++FShown->Errors;
        FDialogs->ShowMessage(parent, text);
    }
    std::optional<std::string> Save(QWidget* parent, const TSaveDialogSpec& dialog) override
    {
        return FDialogs->Save(parent, dialog);
    }
    void ShowException(QWidget* parent, const TExceptionInfo& info) override
    {
        Report(info.Message + " (" + info.Operation + ")");
        ++FShown->Errors;
        FDialogs->ShowException(parent, info);
    }
    void Preview(QWidget* parent, TfrxReport& report) override { FDialogs->Preview(parent, report); }
    void Designer(QWidget* parent, TfrxReport& report) override { FDialogs->Designer(parent, report); }

private:
    static void Report(const std::string& text)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), text.c_str());
    }

    std::shared_ptr<IUserDialogs> FDialogs;
    std::shared_ptr<TScriptedRun::TShown> FShown;
};

} // namespace

std::optional<TScriptedRunSettings> TScriptedRunSettings::FromEnvironment()
{
    const char* screenshot = std::getenv("KALVEX26_SCREENSHOT");
    const char* ready = std::getenv("KALVEX26_BENCH_READY");
    TScriptedRunSettings settings;
    settings.ReportReady = ready && *ready;
    if ((!screenshot || !*screenshot) && !settings.ReportReady)
        return std::nullopt;
    settings.Screenshot = QString::fromLocal8Bit(screenshot ? screenshot : "");
    if (const char* clicks = std::getenv("KALVEX26_CLICK"))
        settings.Clicks = QString::fromLocal8Bit(clicks).split(',', Qt::SkipEmptyParts);
    if (const char* text = std::getenv("KALVEX26_TEXT"); text && *text)
        settings.Texts << QString::fromLocal8Bit(text);
    return settings;
}

TScriptedRun::TScriptedRun(TScriptedRunSettings settings, QWidget* window, std::function<bool()> ready)
    : FSettings(std::move(settings)), FWindow(window), FReady(std::move(ready)),
      FShown(std::make_shared<TShown>())
{
    std::shared_ptr<IUserDialogs> program = SetUserDialogs(nullptr);
    FProgramDialogs = program;
    if (!program)
        program = std::make_shared<TQtUserDialogs>();
    SetUserDialogs(std::make_shared<TScriptedDialogs>(program, FShown));
    connect(&FTimer, &QTimer::timeout, this, &TScriptedRun::Step);
    // A zero timer fires whenever the event loop has nothing else to do.
    FTimer.start(FSettings.ReportReady ? 0 : TickMs);
}

TScriptedRun::~TScriptedRun()
{
    SetUserDialogs(FProgramDialogs);
}

void TScriptedRun::SetWindow(QWidget* window, std::function<bool()> ready)
{
    FWindow = window;
    FReady = std::move(ready);
}

int TScriptedRun::ExitCode(int loopExitCode) const
{
    if (loopExitCode != 0)
        return loopExitCode;
    return FShown->Errors > 0 ? 4 : 0;
}

void TScriptedRun::Step()
{
    if (FSettings.ReportReady && !FFinished) {
        if (FWindow && FReady() && !QApplication::activeModalWidget()) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            // From here on the timer only closes what the window's end may show; at zero it would keep
            // stepping inside the hand-off's own wait.
            FTimer.setInterval(TickMs);
            Finish(0);
        }
        return;
    }
    FElapsedMs += TickMs;
    if (!FFinished && FElapsedMs > FSettings.TimeoutMs) {
        std::fprintf(stderr, "%s: the scripted run did not finish in time\n",
                     qPrintable(QCoreApplication::applicationName()));
        Finish(3);
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A dialog is pictured one step after it appears, once it has laid itself out.
        if (modal != FSeenModal) {
            FSeenModal = modal;
            return;
        }
        FSeenModal = nullptr;
        SavePicture(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (FFinished || !FWindow || !FReady())
        return;
    while (!FSettings.Texts.isEmpty()) {
        const QString text = FSettings.Texts.takeFirst();
        const QString name = text.section('=', 0, 0);
        auto* edit = FWindow->findChild<QLineEdit*>(name);
        if (!edit) {
            Fail("no field " + name + " to fill");
            return;
        }
        edit->setText(text.section('=', 1));
    }
    if (!FSettings.Clicks.isEmpty()) {
        const QString name = FSettings.Clicks.takeFirst();
        auto* button = FWindow->findChild<QPushButton*>(name);
        if (!button) {
            Fail("no button " + name + " to click");
            return;
        }
        const QByteArray program = QCoreApplication::applicationName().toLocal8Bit();
        // A form without a print (or with save and mail disabled) does not offer the button: the run says so
        // and goes on, as a person would.
        if (!button->isEnabled()) {
            std::fprintf(stderr, "%s: \"%s\" is not offered for this form; not pressed\n",
                         program.constData(), qPrintable(button->text()));
            return;
        }
        std::fprintf(stderr, "%s: pressing \"%s\"\n", program.constData(), qPrintable(button->text()));
        // Queued, so that the dialog the click opens is closed by a later step.
        QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
        FWaitedAfterClick = false;
        return;
    }
    // A mail still on its way may yet report that the mail client did not take it.
    if (!TThreadPoslatMail::WaitForAll(std::chrono::milliseconds(0))) {
        FWaitedAfterClick = false;
        return;
    }
    // One more step lets the last click's dialog (or the mail's failure) appear before the screenshot.
    if (!FWaitedAfterClick) {
        FWaitedAfterClick = true;
        return;
    }
    FWindow->grab().save(FSettings.Screenshot, "PNG");
    Finish(0);
}

void TScriptedRun::SavePicture(QWidget* dialog)
{
    // The start-up benchmark keeps no pictures.
    if (FSettings.Screenshot.isEmpty())
        return;
    if (!FWindow) {
        dialog->grab().save(FSettings.Screenshot, "PNG");
        return;
    }
    // Each dialog on the way (the preview, "HOTOVO") gets a picture of its own beside the window's.
    QString path = FSettings.Screenshot;
    path.insert(path.endsWith(".png", Qt::CaseInsensitive) ? path.size() - 4 : path.size(),
                QString("-dialog%1").arg(++FDialogs));
    dialog->grab().save(path, "PNG");
}

void TScriptedRun::Fail(const QString& reason)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(reason));
    Finish(2);
}

void TScriptedRun::Finish(int exitCode)
{
    // The timer goes on: a dialog shown while the program ends (an error as the window closes) is closed
    // as well, instead of waiting for a person.
    FFinished = true;
    QCoreApplication::exit(exitCode);
}

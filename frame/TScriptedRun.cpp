#include "frame/TScriptedRun.h"

#include "frame/TUserDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int TickMs = 250;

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
    if (FSettings.ReportReady) {
        if (FWindow && FReady() && !QApplication::activeModalWidget()) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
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
        if (!FWindow) {
            modal->grab().save(FSettings.Screenshot, "PNG");
        } else {
            // Each dialog on the way (the preview, "HOTOVO") gets a picture of its own beside the window's.
            QString path = FSettings.Screenshot;
            path.insert(path.endsWith(".png", Qt::CaseInsensitive) ? path.size() - 4 : path.size(),
                        QString("-dialog%1").arg(++FDialogs));
            modal->grab().save(path, "PNG");
        }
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
        // Queued, so that the dialog the click opens is closed by a later step.
        QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
        FWaitedAfterClick = false;
        return;
    }
    // One more step lets the last click's dialog appear before the screenshot.
    if (!FWaitedAfterClick) {
        FWaitedAfterClick = true;
        return;
    }
    FWindow->grab().save(FSettings.Screenshot, "PNG");
    Finish(0);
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

#include "frame/TScriptedRun.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int TickMs = 250;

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
    return settings;
}

TScriptedRun::TScriptedRun(TScriptedRunSettings settings, QWidget* window, std::function<bool()> ready)
    : FSettings(std::move(settings)), FWindow(window), FReady(std::move(ready))
{
    connect(&FTimer, &QTimer::timeout, this, &TScriptedRun::Step);
    // A zero timer fires whenever the event loop has nothing else to do.
    FTimer.start(FSettings.ReportReady ? 0 : TickMs);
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
    if (FElapsedMs > FSettings.TimeoutMs) {
        std::fprintf(stderr, "Kalvex26: the scripted run did not finish in time\n");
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
            FTimer.stop();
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
    if (!FWindow || !FReady())
        return;
    if (!FSettings.Clicks.isEmpty()) {
        const QString name = FSettings.Clicks.takeFirst();
        auto* button = FWindow->findChild<QPushButton*>(name);
        if (!button) {
            std::fprintf(stderr, "Kalvex26: no button %s to click\n", qPrintable(name));
            Finish(2);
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

void TScriptedRun::Finish(int exitCode)
{
    FTimer.stop();
    QCoreApplication::exit(exitCode);
}

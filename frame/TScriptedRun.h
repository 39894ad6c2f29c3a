#pragma once
// TScriptedRun: runs the program without a person at the screen, for the run script and the end-to-end
// test: clicks the named buttons once the window is set up, closes every dialog they open (saving a picture
// of each as <screenshot>-dialogN.png), saves a screenshot of the window and ends the program.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

struct TScriptedRunSettings
{
    QString Screenshot; // PNG file to write
    QStringList Clicks; // object names of the buttons to click, in order
    int TimeoutMs = 60000;
    /// For the start-up benchmark (KALVEX26_BENCH_READY): print "ready" once the window is set up and the
    /// program idle, then end; nothing else is done.
    bool ReportReady = false;

    /// From KALVEX26_SCREENSHOT and KALVEX26_CLICK (names separated by commas); nothing when neither the
    /// screenshot variable nor KALVEX26_BENCH_READY is set.
    static std::optional<TScriptedRunSettings> FromEnvironment();
};

class TScriptedRun : public QObject
{
    Q_OBJECT
public:
    /// window: the main window, or nullptr when the program shows only a dialog (its screenshot is taken);
    /// ready: whether the window's set-up has run.
    TScriptedRun(TScriptedRunSettings settings, QWidget* window, std::function<bool()> ready);

private:
    void Step();
    void Finish(int exitCode);

    TScriptedRunSettings FSettings;
    QWidget* FWindow;
    std::function<bool()> FReady;
    QTimer FTimer;
    int FElapsedMs = 0;
    bool FWaitedAfterClick = false;
    int FDialogs = 0;
    QWidget* FSeenModal = nullptr;
};

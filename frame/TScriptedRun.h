#pragma once
// TScriptedRun: runs the program without a person at the screen, for the run script and the end-to-end
// test: clicks the named buttons once the window is set up, closes every dialog they open (saving a picture
// of each as <screenshot>-dialogN.png), saves a screenshot of the window and ends the program. Every message
// it meets goes to standard error as well; dialogs that come up while the program ends are closed too, so
// the run always ends.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class IUserDialogs;
class QWidget;

struct TScriptedRunSettings
{
    QString Screenshot; // PNG file to write
    QStringList Clicks; // object names of the buttons to click, in order
    QStringList Texts;  // "edit=text": typed into the named line edits before the first click
    int TimeoutMs = 60000;
    /// For the start-up benchmark (KALVEX26_BENCH_READY): print "ready" once the window is set up and the
    /// program idle, then end as a person closing the window would; nothing else is done.
    bool ReportReady = false;

    /// From KALVEX26_SCREENSHOT, KALVEX26_CLICK (names separated by commas) and KALVEX26_TEXT (one
    /// "edit=text"); nothing when neither the screenshot variable nor KALVEX26_BENCH_READY is set.
    static std::optional<TScriptedRunSettings> FromEnvironment();
};

class TScriptedRun : public QObject
{
    Q_OBJECT
public:
    /// window: the main window, or nullptr when the program shows only a dialog (its screenshot is taken);
    /// ready: whether the window's set-up has run.
    TScriptedRun(TScriptedRunSettings settings, QWidget* window, std::function<bool()> ready);
    /// Puts the program's own dialogs back.
    ~TScriptedRun() override;

    /// The window to click in, for a run made before its window (whose creation may already show an error).
    void SetWindow(QWidget* window, std::function<bool()> ready);
    /// The program's exit status: the event loop's, else a failure when an error was shown on the way (in
    /// the exception dialog, or a message box that is not one of the programs' confirmations).
    int ExitCode(int loopExitCode) const;

    /// The counts of the messages and errors shown so far.
    struct TShown
    {
        int Messages = 0;
        int Errors = 0; // exceptions, and messages that tell of a failure
    };

private:
    void Step();
    void Finish(int exitCode);
    /// A picture of a dialog the run closes, beside the window's screenshot.
    void SavePicture(QWidget* dialog);
    /// The script cannot go on: says why and ends the program.
    void Fail(const QString& reason);

    TScriptedRunSettings FSettings;
    QWidget* FWindow;
    std::function<bool()> FReady;
    QTimer FTimer;
    int FElapsedMs = 0;
    bool FWaitedAfterClick = false;
    int FDialogs = 0;
    QWidget* FSeenModal = nullptr;
    bool FFinished = false;
    std::shared_ptr<TShown> FShown;
    std::shared_ptr<IUserDialogs> FProgramDialogs;
};

#pragma once
// Runs a built program as a user starts it, with a chosen display and environment, and reports how it ended.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

/// The built Kalvex26.
inline const QString Program = KALVEX_BINARY_DIR "/apps/Kalvex26";

struct TRun
{
    int ExitCode = -1;
    bool Finished = false;
    std::string StdErr;
    std::string StdOut;
};

// Runs the program with the arguments; display "" leaves it without any display. inChild runs in the child
// process before the program starts (limits, signals).
inline TRun RunProgram(const QString& program, const QStringList& args, const QString& display,
                       const std::map<QString, QString>& extra = {}, const std::string& workingDir = "",
                       const std::function<void()>& inChild = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KALVEX26_SCREENSHOT", "KALVEX26_CLICK"})
        env.remove(name);
    if (!display.isEmpty())
        env.insert("QT_QPA_PLATFORM", display);
    if (!env.contains("ASAN_OPTIONS"))
        env.insert("ASAN_OPTIONS", "detect_leaks=0"); // leaks of the desktop libraries are not ours
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDir.empty())
        process.setWorkingDirectory(QString::fromStdString(workingDir));
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, args);
    TRun run;
    run.Finished = process.waitForFinished(120000);
    if (!run.Finished)
        process.kill();
    run.ExitCode = process.exitCode();
    run.StdErr = process.readAllStandardError().toStdString();
    run.StdOut = process.readAllStandardOutput().toStdString();
    return run;
}

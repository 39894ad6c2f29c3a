#pragma once
// WaitUntil and PumpEvents: let a window's timers and queued events run while a test waits for an outcome.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

/// Runs the event loop until done() holds; false when it did not within the time limit.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

/// Runs the event loop for the given time.
inline void PumpEvents(int milliseconds)
{
    WaitUntil([] { return false; }, milliseconds);
}

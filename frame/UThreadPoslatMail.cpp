#include "frame/UThreadPoslatMail.h"

#include "platform/core/process/TProcess.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::mutex Lock;
std::condition_variable Ended;
int Running = 0;

// Why xdg-email did not open a compose window, in the clerk's words; its exit statuses are those of
// xdg-utils.
std::string DuvodSelhani(const TProcessResult& result)
{
    if (!result.Error.empty())
        return result.Error;
    if (result.Signaled)
        return "xdg-email byl ukončen signálem " + std::to_string(result.Signal);
    switch (result.ExitCode) {
    case 2:
        return "soubor přílohy nebyl nalezen";
    case 3:
        return "na počítači není nastaven žádný poštovní program";
    case 4:
        return "poštovní program e-mail nepřevzal";
    default:
        return "xdg-email skončil s kódem " + std::to_string(result.ExitCode);
    }
}

} // namespace

void TThreadPoslatMail::Execute()
{
    TProcessOptions options;
    options.SearchPath = true;
    const TProcessResult result = RunProcess(
        "xdg-email", {"--subject", FSubjekt, "--body", FTeloMailu, "--attach", FCestaSouboru}, options);
    if (result.Succeeded()) {
        if (FOnPrevzato)
            FOnPrevzato();
        return;
    }
    if (!FOnChyba)
        return;
    // Without a word the clerk would wait for a compose window that never comes.
    FOnChyba("Poštovního klienta nelze spustit: " + DuvodSelhani(result) + "; soubor je uložen v " +
             FCestaSouboru);
}

void TThreadPoslatMail::Start(std::unique_ptr<TThreadPoslatMail> thread)
{
    {
        std::lock_guard guard(Lock);
        ++Running;
    }
    std::thread([owned = std::move(thread)] {
        try {
            owned->Execute();
        } catch (...) {
            // A failure to start the client was reported by Execute; nothing else is left to tell.
        }
        std::lock_guard guard(Lock);
        --Running;
        Ended.notify_all();
    }).detach();
}

bool TThreadPoslatMail::WaitForAll(std::chrono::milliseconds limit)
{
    std::unique_lock guard(Lock);
    return Ended.wait_for(guard, limit, [] { return Running == 0; });
}

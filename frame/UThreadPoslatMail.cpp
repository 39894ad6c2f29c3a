#include "frame/UThreadPoslatMail.h"

#include "platform/core/process/TProcess.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::mutex Lock;
std::condition_variable Ended;
int Running = 0;

} // namespace

void TThreadPoslatMail::Execute()
{
    TProcessOptions options;
    options.SearchPath = true;
    const TProcessResult result = RunProcess(
        "xdg-email", {"--subject", FSubjekt, "--body", FTeloMailu, "--attach", FCestaSouboru}, options);
    if (result.Succeeded() || !FOnChyba)
        return;
    // Without a word the clerk would wait for a compose window that never comes.
    std::string duvod = result.Error;
    if (duvod.empty())
        duvod = "xdg-email skončil s kódem " + std::to_string(result.ExitCode);
    FOnChyba("Poštovního klienta nelze spustit: " + duvod + "; soubor je uložen v " + FCestaSouboru);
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

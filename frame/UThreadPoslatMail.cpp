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
    // The mail client reports its own failures to the user; the window is told nothing.
    RunProcess("xdg-email", {"--subject", FSubjekt, "--body", FTeloMailu, "--attach", FCestaSouboru},
               options);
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
            // The thread reports nothing back: the user sees the mail client, or no mail client at all.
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

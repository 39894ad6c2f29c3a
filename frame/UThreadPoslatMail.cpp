#include "frame/UThreadPoslatMail.h"

#include "platform/core/process/TProcess.h"

#include <thread>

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
    std::thread([owned = std::move(thread)] {
        try {
            owned->Execute();
        } catch (...) {
            // The thread reports nothing back: the user sees the mail client, or no mail client at all.
        }
    }).detach();
}

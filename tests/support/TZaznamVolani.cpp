#include "support/TZaznamVolani.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

TZaznamVolani::TZaznamVolani() : FFifo(FSlozka.File("volani"))
{
    if (::mkfifo(FFifo.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + FFifo);
    // Read and write: held open by the test, a stand-in's open for writing never waits, and the test's reads
    // never see the end of the file between two stand-ins.
    FFd = ::open(FFifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0)
        throw std::runtime_error("cannot open the FIFO " + FFifo);
}

TZaznamVolani::~TZaznamVolani()
{
    if (FFd >= 0)
        ::close(FFd);
}

std::string TZaznamVolani::Zapis(const std::string& Kdo) const
{
    // The line is put together first and written by one printf: lines of two stand-ins never mix.
    return "zaznam='" + Kdo +
           "'; for a in \"$@\"; do zaznam=\"$zaznam$(printf '\\t')$a\"; done; "
           "printf '%s\\n' \"$zaznam\" > '" +
           FFifo + "'";
}

std::optional<std::string> TZaznamVolani::Dalsi(std::chrono::milliseconds Limit)
{
    const auto konec = std::chrono::steady_clock::now() + Limit;
    for (;;) {
        if (const std::size_t radek = FPrijato.find('\n'); radek != std::string::npos) {
            std::string text = FPrijato.substr(0, radek);
            FPrijato.erase(0, radek + 1);
            return text;
        }
        const auto zbyva =
            std::chrono::duration_cast<std::chrono::milliseconds>(konec - std::chrono::steady_clock::now());
        if (zbyva.count() <= 0)
            return std::nullopt;
        pollfd cekani{FFd, POLLIN, 0};
        const int pripraveno = ::poll(&cekani, 1, static_cast<int>(zbyva.count()));
        if (pripraveno < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait on the FIFO " + FFifo);
        if (pripraveno <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(FFd, buffer, sizeof buffer);
        if (n > 0)
            FPrijato.append(buffer, static_cast<std::size_t>(n));
    }
}

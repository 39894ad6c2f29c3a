#include "forms/social/JMHZ/UIdentifikatorPodani.h"

#include "platform/core/types/Exception.h"

#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Counts forks: a child's blocks date from before its fork. Counted by a handler instead of asking for
// the process id at each identifier, which is a system call per row.
std::atomic<unsigned> PocetForku{0};

void PoForku()
{
    PocetForku.fetch_add(1, std::memory_order_relaxed);
}

// Random bytes fetched from the kernel a block at a time: a set-up that gives up to 4,096 rows their
// identifiers makes one call instead of one per row. A forked child never reuses its parent's
// block, which would repeat the parent's identifiers.
class TNahodneBajty
{
public:
    TNahodneBajty()
    {
        static const bool zaregistrovano = ::pthread_atfork(nullptr, nullptr, PoForku) == 0;
        FSledovano = zaregistrovano;
    }

    std::array<std::uint8_t, 16> Dalsich16()
    {
        if (FPouzito + 16 > FBlok.size() || PocetForku.load(std::memory_order_relaxed) != FForku ||
            (!FSledovano && FProces != ::getpid()))
            Dopln();
        std::array<std::uint8_t, 16> bajty;
        std::memcpy(bajty.data(), FBlok.data() + FPouzito, bajty.size());
        // Handed-out bytes do not stay in memory.
        std::memset(FBlok.data() + FPouzito, 0, bajty.size());
        FPouzito += bajty.size();
        return bajty;
    }

private:
    void Dopln()
    {
        FBlok.resize(VelikostBloku);
        std::size_t precteno = 0;
        while (precteno < FBlok.size()) {
            const ssize_t n = getrandom(FBlok.data() + precteno, FBlok.size() - precteno, 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw Exception("Nelze získat náhodná čísla pro identifikátor podání");
            }
            precteno += static_cast<std::size_t>(n);
        }
        FPouzito = 0;
        FForku = PocetForku.load(std::memory_order_relaxed);
        FProces = ::getpid();
    }

    static constexpr std::size_t VelikostBloku = 16 * 4096;
    std::vector<std::uint8_t> FBlok;
    std::size_t FPouzito = 0;
    unsigned FForku = 0;
    // Without the handler, the process id tells a child from its parent.
    bool FSledovano = false;
    pid_t FProces = 0;
};

} // namespace

std::string NovyIdentifikatorPodani()
{
    // Every identifier from the kernel's generator: a seeded generator could repeat a whole sequence in
    // two runs, and the authority takes a repeated identifier for the same submission.
    thread_local TNahodneBajty zdroj;
    return IdentifikatorZBajtu(zdroj.Dalsich16());
}

std::string IdentifikatorZBajtu(std::array<std::uint8_t, 16> Bajty)
{
    Bajty[6] = static_cast<std::uint8_t>((Bajty[6] & 0x0F) | 0x40); // version 4
    Bajty[8] = static_cast<std::uint8_t>((Bajty[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char cislice[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < Bajty.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += cislice[Bajty[i] >> 4];
        text += cislice[Bajty[i] & 0x0F];
    }
    return text;
}

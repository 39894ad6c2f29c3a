#include "forms/social/JMHZ/UIdentifikatorPodani.h"

#include "platform/core/types/Exception.h"

#include <sys/random.h>

#include <cerrno>

std::string NovyIdentifikatorPodani()
{
    // Every identifier from the kernel's generator: a seeded generator could repeat a whole sequence in
    // two runs, and the authority takes a repeated identifier for the same submission.
    std::array<std::uint8_t, 16> bajty;
    std::size_t precteno = 0;
    while (precteno < bajty.size()) {
        const ssize_t n = getrandom(bajty.data() + precteno, bajty.size() - precteno, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Exception("Nelze získat náhodná čísla pro identifikátor podání");
        }
        precteno += static_cast<std::size_t>(n);
    }
    return IdentifikatorZBajtu(bajty);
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

/*
 * Makes a version 4 identifier: 16 bytes come from a per-thread random engine, two of them are
 * masked to the version and variant, and each byte becomes two upper-case hex digits, with dashes
 * before bytes 4, 6, 8 and 10.
 */
#include "forms/social/UIdentifikatorPodani.h"

#include <array>
#include <cstdint>
#include <random>

std::string NovyIdentifikatorPodani()
{
    // Being static and thread_local, the engine is seeded once per thread, so threads never share
    // one engine.
    static thread_local std::mt19937_64 nahoda{std::random_device{}()};
    std::array<std::uint8_t, 16> bajty;
    for (std::size_t i = 0; i < bajty.size(); i += 8) {
        const std::uint64_t cislo = nahoda();
        for (std::size_t j = 0; j < 8; ++j)
            bajty[i + j] = static_cast<std::uint8_t>(cislo >> (8 * j));
    }
    bajty[6] = static_cast<std::uint8_t>((bajty[6] & 0x0F) | 0x40); // version 4
    bajty[8] = static_cast<std::uint8_t>((bajty[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char cislice[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += cislice[bajty[i] >> 4];
        text += cislice[bajty[i] & 0x0F];
    }
    return text;
}

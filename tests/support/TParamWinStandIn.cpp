/*
 * Writes hand-off files for tests as a 6-byte header (record count, then record length) followed
 * by the records, and holds a written file open under an exclusive flock until Release or
 * destruction.
 */
#include "support/TParamWinStandIn.h"

#include "support/TestFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Both fields go out least significant byte first; a negative count keeps its two's-complement
// bits, so -3 is written as FD FF FF FF.
std::string Header(std::int32_t count, std::uint16_t length)
{
    const auto bits = static_cast<std::uint32_t>(count);
    std::string header;
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>(bits >> (8 * i));
    header += static_cast<char>(length & 0xFF);
    header += static_cast<char>(length >> 8);
    return header;
}

} // namespace

void TParamWinStandIn::Create(int records, char filler) const
{
    WriteFile(FPath, Header(records, 2) + std::string(static_cast<std::size_t>(records) * 2, filler));
}

void TParamWinStandIn::CreateWithoutRecords() const
{
    WriteFile(FPath, Header(0, 2));
}

void TParamWinStandIn::CreateIndexed(int records) const
{
    WriteFile(FPath, Header(-records, 2) + std::string(static_cast<std::size_t>(records) * 2, '\0'));
}

void TParamWinStandIn::CreateBytes(const std::string& bytes) const
{
    WriteFile(FPath, bytes);
}

void TParamWinStandIn::Hold()
{
    // A second Hold while the file is held keeps the existing descriptor and lock.
    if (FHandle >= 0)
        return;
    FHandle = ::open(FPath.c_str(), O_RDWR | O_CLOEXEC);
    if (FHandle < 0 || ::flock(FHandle, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("cannot hold " + FPath);
}

void TParamWinStandIn::Release()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

std::string TParamWinStandIn::Bytes() const
{
    return ReadFile(FPath);
}

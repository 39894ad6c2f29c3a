// libFuzzer target for the hand-off: any bytes as the hand-off file; the write either ends in an Exception
// or sets the flags of its last record in place. It never makes the file longer.
#include "legacydb/USpravaParamWin.h"
#include "platform/core/types/Exception.h"
#include "tests/tools/FuzzScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string path = FuzzScratchFolder("fuzzparamwin") + "paramwin.000";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    TSpravaParamWin predani(path);
    try {
        predani.Execute(data[0] & 1);
    } catch (const Exception&) {
    }
    if (std::filesystem::file_size(path) > size - 1)
        std::abort();
    return 0;
}

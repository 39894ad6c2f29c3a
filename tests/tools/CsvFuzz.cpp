// libFuzzer target for the CSV reader: any bytes are either refused whole with an Exception or read line by
// line; every cell is valid UTF-8 and no line holds more than the file did.
//
// Input: byte 0 holds the options (bit 0: windows-1250, bit 1: "," instead of ";", bit 2: no header line);
// the file follows.
#include "importers/identifiers/UImportCSV.h"
#include "importers/identifiers/UImportIDCSSZ.h"
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/types/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t volby = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    TImportCSV<TImportIDCSSZ> csv("fuzz.csv", (volby & 4) ? 0 : 1,
                                  (volby & 1) ? TEncoding::Windows1250 : TEncoding::UTF8,
                                  (volby & 2) ? ',' : ';');
    try {
        csv.OpenZBajtu(bytes);
    } catch (const Exception&) {
        return 0;
    }
    int radky = 0;
    for (csv.First(); !csv.Eof(); csv.Next()) {
        if (++radky > csv.Count())
            std::abort();
        for (const std::string& bunka : csv.TextBunek())
            if (!IsValidUtf8(bunka))
                std::abort();
        try {
            const auto veta = csv.Veta();
            (void)veta;
        } catch (const Exception&) {
            // A line with fewer cells than the row needs.
        }
    }
    return 0;
}

// libFuzzer target: a data file with a free-text field and its free-text file, both from the input, are
// opened, every record is read with its free text, and a text is deleted and written. Any damage must end in
// an Exception: no crash, no hang, no read outside either file.
//
// Input: byte 0 holds the options (bit 0: indexed), bytes 1-2 the data file's length (little-endian); the
// data file follows, the rest is the free-text file.
#include "legacydb/UDralSoubor.h"
#include "platform/core/types/Exception.h"
#include "tests/tools/FuzzScratchFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const Declaration =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DBVeta>"
    "<Udaj Nazev=\"Cislo\"><TypN Delka=\"5\"/></Udaj>"
    "<Udaj Nazev=\"Jmeno\"><TypA Delka=\"6\" Sifrovani=\"0\"/></Udaj>"
    "<Udaj Nazev=\"Poznamka\"><TypT Sifrovani=\"0\"/></Udaj>"
    "<Udaj Nazev=\"Datum\"><TypD/></Udaj>"
    "<Udaj Nazev=\"Castka\"><TypF CislicPredCarkou=\"5\" CislicZaCarkou=\"2\"/></Udaj>"
    "<Udaj Nazev=\"Priznak\"><TypB/></Udaj>"
    "</DBVeta>";

void Write(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool indexed = data[0] & 1;
    std::size_t dataLength = static_cast<std::size_t>(data[1] | data[2] << 8);
    data += 3;
    size -= 3;
    if (dataLength > size)
        dataLength = size;
    const std::string path = FuzzScratchFolder("fuzzdral") + "FUZZ.000";
    Write(path, data, dataLength);
    Write(FuzzScratchFolder("fuzzdral") + "FUZZ.T00", data + dataLength, size - dataLength);

    std::istringstream declaration(Declaration);
    auto file = std::make_shared<TDralSoubor>(path, declaration, indexed ? fsIndexAno : fsIndexNe, false);
    try {
        file->Open(false, fsPrazdnyNe);
        const int count = file->GetPocetVet() < 16 ? file->GetPocetVet() : 16;
        for (int i = 1; i <= count; ++i) {
            auto veta = file->PrectiVetu(i);
            for (const char* name : {"Cislo", "Jmeno", "Datum", "Castka", "Priznak"})
                veta->GetValue(name);
            try {
                veta->GetAsString("Poznamka");
            } catch (const Exception&) {
            }
        }
        if (count > 0) {
            auto veta = file->PrectiVetu(1);
            veta->SetAsString("Poznamka", std::string(static_cast<std::size_t>(data[0]) * 3, 'x'));
            file->ZapisVetu(1);
        }
    } catch (const Exception&) {
    }
    return 0;
}

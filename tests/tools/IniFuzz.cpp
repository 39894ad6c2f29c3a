// libFuzzer target for the parameter-file reader: any bytes read as an INI; every value the callers ask for
// comes back as valid UTF-8, and a whole number or flag is read without a fault.
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/ini/TMemIniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TMemIniFile ini = TMemIniFile::FromBytes(bytes);
    // The section and keys that the programs read from their parameter files and "cssz.ini".
    for (const char* section : {"Start", "start", "CSSZ"}) {
        (void)ini.SectionExists(section);
        for (const char* key : {"Parametr", "Editovat", "ParamWin", "SeznamZam", "Format", "Firma", ""}) {
            const std::string value = ini.ReadString(section, key, "-");
            if (!IsValidUtf8(value))
                std::abort();
            if (ini.ValueExists(section, key) !=
                (ini.ReadString(section, key, "\x01") != "\x01" || value != "-"))
                std::abort();
            (void)ini.ReadInteger(section, key, 7);
            (void)ini.ReadBool(section, key, true);
        }
    }
    return 0;
}

// libFuzzer target for the questionnaire mapping: the reader's JSON text is read into the questionnaire,
// mapped onto the employee data and written as a "Brasenol" record, as a run does. Anything that does not
// map must end in an Exception, which the run reports for that employee: no other exception, no crash.
#include "importers/questionnaire/UDotaznikJMHZ.h"
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UTransferUdajeZam.h"
#include "importers/questionnaire/UUdajeZamestnance.h"
#include "legacydb/UExportDral.h"
#include "platform/core/types/Exception.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

const std::string& Folder()
{
    // Never destroyed, so that the exit handler can still read it.
    static const std::string* const folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzzdotaznik-XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        // Each fuzzing process (one per job with -fork) removes its own folder when it ends.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Folder(), error);
        });
        return new std::string(pattern + "/");
    }();
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    TSeznamUdajeZam seznam;
    try {
        NactiDotaznikZJSON(*dotaznik, text);
        seznam.push_back(std::make_unique<TUdajeZamestnance>(1, std::move(dotaznik)));
    } catch (const Exception&) {
        return 0;
    }
    auto vystup = std::make_shared<TExportDral<TDralExportUdajeZam>>(Folder() + "Brasenol.000", fsIndexAno,
                                                                     fsPrazdnyAno, false);
    TTransferUdajeZam(seznam, vystup).Execute();
    return 0;
}

// libFuzzer target for the questionnaire mapping: the reader's JSON text is read into the questionnaire,
// mapped onto the employee data and written as a "Brasenol" record, as a run does. Anything that does not
// map must end in an Exception, which the run reports for that employee: no other exception, no crash.
#include "importers/questionnaire/UDotaznikJMHZ.h"
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UTransferUdajeZam.h"
#include "importers/questionnaire/UUdajeZamestnance.h"
#include "legacydb/UExportDral.h"
#include "platform/core/types/Exception.h"
#include "tests/tools/FuzzScratchFolder.h"

#include <cstdint>
#include <memory>
#include <string>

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
    auto vystup = std::make_shared<TExportDral<TDralExportUdajeZam>>(
        FuzzScratchFolder("fuzzdotaznik") + "Brasenol.000", fsIndexAno, fsPrazdnyAno, false);
    TTransferUdajeZam(seznam, vystup).Execute();
    return 0;
}

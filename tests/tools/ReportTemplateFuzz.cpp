// libFuzzer target for the report-template reader: any bytes either load or are refused with one line of
// error; what loads is read as pages, bands and expressions, saves (the writer refusing none of its texts),
// and the saved form loads again and saves to the same bytes.
#include "platform/core/types/Exception.h"
#include "platform/gui/report/TReportDefinition.h"
#include "platform/gui/report/TReportTemplate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TReportTemplate sablona;
    QString chyba;
    if (!sablona.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                               chyba)) {
        if (chyba.isEmpty())
            std::abort();
        return 0;
    }
    for (const TReportElement* page : sablona.Pages())
        (void)ReadPageDef(*page);
    (void)sablona.UniqueName("Memo");
    QByteArray ulozena;
    try {
        ulozena = sablona.SaveToBytes();
    } catch (const Exception&) {
        std::abort(); // what was read must be writable
    }
    TReportTemplate znovu;
    if (!znovu.LoadFromBytes(ulozena, chyba) || znovu.SaveToBytes() != ulozena)
        std::abort();
    return 0;
}

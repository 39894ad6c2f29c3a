#include "legacydb/USpravaParamWin.h"

#include "legacydb/ExclusiveFile.h"
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/UExportParamWin.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr long long DelkaHlavickyParamWin = 6;

} // namespace

void TSpravaParamWin::Execute(bool importovano)
{
    auto deklarace = TDeklaraceDralVety<TExportParamWin>().CreateStreamDeklarace();
    auto dral = std::make_shared<TDralSoubor>(FCestaParamWin, *deklarace, fsIndexNe, false);
    deklarace.reset();

    // The legacy application under its emulator may have made "PARAMWIN.000" for "paramwin.000".
    const auto existujici = FindFileIgnoringCase(FCestaParamWin);
    if (!existujici) {
        // Not made yet is worth the wait; a name that can never lead to a file (a folder at its place, a path
        // through a file, no access to the folder) is not.
        struct stat st
        {
        };
        if (::stat(FCestaParamWin.c_str(), &st) == 0)
            throw Exception(DuvodNeotevreni(FCestaParamWin, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
        if (errno != ENOENT)
            throw Exception(DuvodNeotevreni(FCestaParamWin, errno));
        return;
    }
    const int handle = OpenExclusive(*existujici, false);
    if (handle < 0)
        return;
    dral->Open(fsPrazdnyNe, handle);
    const int pocet = dral->GetPocetVet();
    if (pocet == 0)
        throw Exception("Parametricky soubor je prazdny");
    // A damaged header could send the write far past the end of the file (and grow a huge sparse file).
    // Another record length is refused by the write itself.
    const long long velikost = FileSizeOf(handle);
    const long long delka = dral->GetDelkaVety();
    if (delka == dral->GetDBVEta()->GetPocetBajtu() && (velikost - DelkaHlavickyParamWin) / delka < pocet)
        throw Exception("Soubor pro předání řízení " + *existujici + " je poškozený: hlavička uvádí " +
                        std::to_string(pocet) + " vět, soubor jich obsahuje " +
                        std::to_string((velikost - DelkaHlavickyParamWin) / delka));
    // Both bytes of the record are set, so the record is not read first.
    auto veta = dral->GetDBVEta();
    veta->SetAsBoolean("Konec", true);
    veta->SetAsBoolean("Importovano", importovano);
    dral->ZapisVetu(pocet);
    dral->Close();
    FHotovo = true;
}

#include "legacydb/USpravaParamWin.h"

#include "legacydb/ExclusiveFile.h"
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/UExportParamWin.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr long long DelkaHlavickyParamWin = 6;

// The hand-off file's name as the legacy application made it: under its emulator "PARAMWIN.000" for
// "paramwin.000".
std::string JmenoPredani(const std::string& cesta)
{
    return FindFileIgnoringCase(cesta).value_or(cesta);
}

// Opens the hand-off file for reading and writing, not waiting on anything at its name; a link is followed
// only where root or the clerk put it (the rule of every data file). -1 with errno when it cannot be opened.
int OtevriPredani(const std::string& jmeno, std::string* skutecna = nullptr)
{
    int handle = -1;
    do {
        handle = OpenDataFile(jmeno, O_RDWR, skutecna);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

} // namespace

void TSpravaParamWin::Execute(bool importovano)
{
    auto deklarace = TDeklaraceDralVety<TExportParamWin>().CreateStreamDeklarace();
    auto dral = std::make_shared<TDralSoubor>(FCestaParamWin, *deklarace, fsIndexNe, false);
    deklarace.reset();

    const std::string jmeno = JmenoPredani(FCestaParamWin);
    const int handle = OtevriPredani(jmeno);
    if (handle < 0) {
        // Not made yet is worth the wait; a name that can never lead to a file (a folder at its place, a path
        // through a file, no access) is not.
        if (errno == ENOENT)
            return;
        throw Exception(DuvodNeotevreni(jmeno, errno));
    }
    if (!LockExclusive(handle)) {
        CloseExclusive(handle);
        return;
    }
    dral->Open(fsPrazdnyNe, handle);
    const int pocet = dral->GetPocetVet();
    if (pocet == 0)
        throw Exception("Parametricky soubor je prazdny");
    // A damaged header could send the write far past the end of the file (and grow a huge sparse file).
    // Another record length is refused by the write itself.
    const long long velikost = FileSizeOf(handle);
    const long long delka = dral->GetDelkaVety();
    if (delka == dral->GetDBVEta()->GetPocetBajtu() && (velikost - DelkaHlavickyParamWin) / delka < pocet)
        throw Exception("Soubor pro předání řízení " + jmeno + " je poškozený: hlavička uvádí " +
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

void TSpravaParamWin::OverZapis(const std::string& cestaParamWin)
{
    const std::string jmeno = JmenoPredani(cestaParamWin);
    std::string skutecna = jmeno;
    const int handle = OtevriPredani(jmeno, &skutecna);
    const int chyba = errno;
    if (handle >= 0) {
        // Only opened: the legacy application may hold it now, and its record is written at the end.
        ::close(handle);
        return;
    }
    if (chyba == ENOENT)
        return;
    std::string duvod = chyba == EINVAL ? "není to obyčejný soubor" : SystemErrorText(chyba);
    struct stat st
    {
    };
    if (::stat(skutecna.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        duvod += " (patří uživateli " + OwnerName(st.st_uid) + ", práva " + ModeText(st.st_mode) + ")";
    throw Exception(
        "Soubor pro předání řízení " + jmeno + " nelze otevřít pro zápis: " + duvod +
        ". Program by nemohl oznámit, co udělal, a proto nic neuloží, neodešle ani nezapíše zpět. "
        "Soubor pro předání řízení musí moci zapisovat skupina účetních, kteří sdílejí složku dat: "
        "požádejte jeho vlastníka nebo správce, ať mu tu skupinu dá i s právem zápisu (například "
        "chmod g+w), a pak formulář otevřete znovu.");
}

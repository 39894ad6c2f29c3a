#include "frame/TZamekDatFormulare.h"

#include "platform/core/files/FileLock.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

namespace {

std::string SkutecnaCesta(const std::string& cesta)
{
    char buffer[PATH_MAX];
    return ::realpath(cesta.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The real folder of a file: of the file itself where it exists (a link at its name leads to where the data
// really lie), else of the folder named; the folder as written when even that does not exist.
std::string SkutecnaSlozka(const std::string& soubor)
{
    const std::string zadana = ExtractFilePath(soubor).empty() ? "./" : ExtractFilePath(soubor);
    if (const std::string skutecny = SkutecnaCesta(soubor); !skutecny.empty() && FileExists(skutecny))
        return ExtractFilePath(skutecny);
    const std::string skutecna = SkutecnaCesta(zadana);
    return IncludeTrailingPathDelimiter(skutecna.empty() ? zadana : skutecna);
}

[[noreturn]] void NelzePouzit(const std::string& cesta, const std::string& duvod)
{
    throw Exception("Zámek dat formuláře " + cesta + " nelze použít: " + duvod);
}

} // namespace

std::string TZamekDatFormulare::NazevZamku(const std::string& TypFormulare)
{
    return ".Kalvex26-" + TypFormulare + ".lock";
}

std::vector<std::string> TZamekDatFormulare::SlozkyDat(const std::vector<std::string>& SouboryDat)
{
    std::set<std::string> slozky;
    for (const std::string& soubor : SouboryDat)
        slozky.insert(SkutecnaSlozka(soubor));
    return {slozky.begin(), slozky.end()};
}

TZamekDatFormulare::TZamekDatFormulare(const std::vector<std::string>& SouboryDat,
                                       const std::string& TypFormulare)
{
    try {
        for (const std::string& slozka : SlozkyDat(SouboryDat))
            Zamkni(slozka + NazevZamku(TypFormulare));
    } catch (...) {
        for (const int zamek : FZamky)
            ::close(zamek);
        throw;
    }
}

void TZamekDatFormulare::Zamkni(const std::string& Cesta)
{
    // Readable by its owner only, and never removed: removing a lock file would let a third window lock a
    // new file of the same name while the second still waits on the old one.
    const int zamek =
        ::open(Cesta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    const int chyba = errno;
    struct stat st
    {
    };
    const bool existuje = zamek >= 0 ? ::fstat(zamek, &st) == 0 : ::lstat(Cesta.c_str(), &st) == 0;
    // A folder where no lock file can be made (read-only, or not the clerk's to write) takes no writes of
    // this window either.
    if (zamek < 0 && !existuje && (chyba == EACCES || chyba == EROFS))
        return;
    std::string duvod;
    if (existuje && S_ISLNK(st.st_mode))
        duvod = "je to odkaz";
    else if (existuje && !S_ISREG(st.st_mode))
        duvod = "není to obyčejný soubor";
    else if (existuje && st.st_uid != ::geteuid())
        duvod = "patří jinému uživateli";
    else if (zamek < 0)
        duvod = SystemErrorText(chyba);
    if (!duvod.empty()) {
        if (zamek >= 0)
            ::close(zamek);
        NelzePouzit(Cesta, duvod);
    }
    if (!LockWholeFile(zamek)) {
        ::close(zamek);
        throw Exception(ZpravaObsazeno);
    }
    FZamky.push_back(zamek);
}

TZamekDatFormulare::~TZamekDatFormulare()
{
    for (const int zamek : FZamky)
        ::close(zamek);
}

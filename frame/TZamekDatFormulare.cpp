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

[[noreturn]] void NelzePouzit(const std::string& cesta, const std::string& duvod, const char* rada)
{
    throw Exception("Zámek dat formuláře " + cesta + " nelze použít: " + duvod + ". " + rada);
}

// Why what is at the lock file's name is no lock file of this program (a link, a folder, a further name of
// another file, a file with data), or "" when it is one: a regular, empty file with a single name.
std::string NeniZamek(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return "není to soubor zámku, ale odkaz";
    if (S_ISDIR(st.st_mode))
        return "není to soubor zámku, ale složka";
    if (!S_ISREG(st.st_mode))
        return "není to soubor zámku ani obyčejný soubor";
    if (st.st_nlink != 1)
        return "není to soubor zámku, ale další název jiného souboru (pevný odkaz)";
    if (st.st_size != 0)
        return "není to soubor zámku, protože obsahuje data";
    return {};
}

// Opens the lock file for reading and writing, or for reading only where writing is refused (another clerk's
// lock file): a flock needs no more. Sets vytvoren when the file is made here.
int OtevriZamek(const std::string& cesta, bool& vytvoren)
{
    const int priznaky = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int zamek = ::open(cesta.c_str(), O_RDWR | O_CREAT | O_EXCL | priznaky, 0644);
    vytvoren = zamek >= 0;
    if (zamek < 0 && errno == EEXIST) {
        zamek = ::open(cesta.c_str(), O_RDWR | priznaky);
        if (zamek < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            zamek = ::open(cesta.c_str(), O_RDONLY | priznaky);
    }
    return zamek;
}

// A lock file made here is readable by everyone who may enter the folder, whatever the umask, so that every
// clerk can lock it; in a folder its group shares it takes the folder's group.
void ZpristupniZamek(int zamek, const std::string& cesta)
{
    const std::string slozka = ExtractFilePath(cesta);
    struct stat st
    {
    };
    const bool sdilena =
        ::stat(slozka.c_str(), &st) == 0 && (st.st_mode & S_IWGRP) != 0 && (st.st_mode & S_IWOTH) == 0;
    if (sdilena && ::fchown(zamek, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // A clerk outside the folder's group leaves the file in the clerk's group: others still read it.
    }
    ::fchmod(zamek, 0644);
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
    // The lock file holds no data, and the lock is the flock on it, whoever made the file. It is never
    // removed: removing it would let a third window lock a new file of the same name while the second still
    // waits on the old one.
    bool vytvoren = false;
    const int zamek = OtevriZamek(Cesta, vytvoren);
    const int chyba = errno;
    struct stat st
    {
    };
    // What is judged is what was opened (a link at the name is not followed); only what cannot be opened is
    // looked at by its name.
    const bool existuje = zamek >= 0 ? ::fstat(zamek, &st) == 0 : ::lstat(Cesta.c_str(), &st) == 0;
    // A folder where no lock file can be made (read-only, or not the clerk's to write) takes no writes of
    // this window either.
    if (zamek < 0 && !existuje && (chyba == EACCES || chyba == EROFS))
        return;
    // Anything else at the name is left as it is: a further name of a data file must not take a lock
    // file's mode.
    if (const std::string duvod = existuje ? NeniZamek(st) : std::string(); !duvod.empty()) {
        if (zamek >= 0)
            ::close(zamek);
        NelzePouzit(Cesta, duvod, RadaNeniZamek);
    }
    if (zamek < 0)
        NelzePouzit(Cesta, SystemErrorText(chyba), RadaNelzePouzit);
    // Only a lock file made here is given its mode: an existing one, the clerk's own included, stays as it
    // is.
    if (vytvoren)
        ZpristupniZamek(zamek, Cesta);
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

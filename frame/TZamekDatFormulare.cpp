#include "frame/TZamekDatFormulare.h"

#include "platform/core/files/FileLock.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The folder's real path, so that one folder reached by two paths (a link, "./") has one lock file.
std::string SkutecnaSlozka(const std::string& slozka)
{
    char buffer[PATH_MAX];
    if (::realpath(slozka.empty() ? "." : slozka.c_str(), buffer))
        return IncludeTrailingPathDelimiter(buffer);
    return IncludeTrailingPathDelimiter(slozka.empty() ? "." : slozka);
}

} // namespace

std::string TZamekDatFormulare::NazevZamku(const std::string& TypFormulare)
{
    return ".Kalvex26-" + TypFormulare + ".lock";
}

TZamekDatFormulare::TZamekDatFormulare(const std::string& CestaINI, const std::string& TypFormulare)
{
    const std::string cesta = SkutecnaSlozka(ExtractFilePath(CestaINI)) + NazevZamku(TypFormulare);
    // Readable by its owner only, and never removed: removing a lock file would let a third window lock a
    // new file of the same name while the second still waits on the old one.
    const int zamek = ::open(cesta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    // A folder where no lock file can be made (read-only) takes no writes of this window either.
    if (zamek < 0)
        return;
    if (!LockWholeFile(zamek)) {
        ::close(zamek);
        throw Exception(ZpravaObsazeno);
    }
    FZamek = zamek;
}

TZamekDatFormulare::~TZamekDatFormulare()
{
    if (FZamek >= 0)
        ::close(FZamek);
}

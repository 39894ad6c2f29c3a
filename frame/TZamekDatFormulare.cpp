#include "frame/TZamekDatFormulare.h"

#include "platform/core/files/FileLock.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The folder's real path, so that one folder reached by two paths (a link, "./") is locked once.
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
    std::vector<std::string> cesty;
    for (const std::string& slozka : {ExtractFilePath(CestaINI), ProgramFolder()}) {
        const std::string cesta = SkutecnaSlozka(slozka) + NazevZamku(TypFormulare);
        if (std::find(cesty.begin(), cesty.end(), cesta) == cesty.end())
            cesty.push_back(cesta);
    }
    for (const std::string& cesta : cesty) {
        // Readable by its owner only, and never removed: removing a lock file would let a third window lock
        // a new file of the same name while the second still waits on the old one.
        const int zamek = ::open(cesta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        // A folder where no lock file can be made (read-only) takes no writes of this window either.
        if (zamek < 0)
            continue;
        if (!LockWholeFile(zamek)) {
            ::close(zamek);
            for (const int drzeny : FZamky)
                ::close(drzeny);
            FZamky.clear();
            throw Exception(ZpravaObsazeno);
        }
        FZamky.push_back(zamek);
    }
}

TZamekDatFormulare::~TZamekDatFormulare()
{
    for (const int zamek : FZamky)
        ::close(zamek);
}

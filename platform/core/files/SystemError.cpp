/*
 * Turns an errno value into a message a clerk can act on: the common causes of file and process
 * failures get fixed Czech texts, codes that mean the same to the user share one text, and every
 * other code falls back to the C library's own description.
 */
#include "platform/core/files/SystemError.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "Přístup odepřen";
    case ENOENT:
        return "Soubor nebo složka neexistuje";
    case ENOTDIR:
        return "Složka v cestě neexistuje";
    case EISDIR:
        return "Na místě souboru je složka";
    case ENOSPC:
        return "Disk je plný";
    case EDQUOT:
        return "Vyčerpali jste místo, které máte na disku přiděleno";
    case EFBIG:
        return "Soubor by byl větší, než systém dovoluje";
    case EROFS:
        return "Disk je jen pro čtení";
    case EEXIST:
        return "Soubor už existuje";
    case ENAMETOOLONG:
        return "Název souboru je příliš dlouhý";
    case EMFILE:
    case ENFILE:
        return "Je otevřeno příliš mnoho souborů";
    case EIO:
        return "Chyba při čtení nebo zápisu na disk";
    case EBUSY:
    case ETXTBSY:
        return "Soubor používá jiný program";
    case ENOEXEC:
        return "Soubor není spustitelný program";
    // std::strerror supplies the text for any code not listed above, such as ELOOP or EINVAL.
    default:
        return std::strerror(error);
    }
}

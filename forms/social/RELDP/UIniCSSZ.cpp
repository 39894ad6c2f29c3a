/*
 * Reads the form-filler and template paths from "cssz.ini" in the program folder, through
 * ReadTrustedFile, into one instance that Instance caches behind a mutex. A read error is kept in
 * FChyba, and then every path stays empty.
 */
#include "forms/social/RELDP/UIniCSSZ.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/types/Exception.h"

#include <memory>
#include <mutex>
#include <optional>

const TIniCSSZ& TIniCSSZ::Instance()
{
    static std::mutex zamek;
    static std::unique_ptr<TIniCSSZ> instance;
    const std::lock_guard zamceno(zamek);
    const std::string slozka = ProgramFolder();
    // The instance is rebuilt only when ProgramFolder now returns a different folder from the one
    // it was read for.
    if (!instance || instance->FSlozkaProgramu != slozka)
        instance = std::make_unique<TIniCSSZ>(slozka);
    return *instance;
}

TIniCSSZ::TIniCSSZ(const std::string& SlozkaProgramu) : FSlozkaProgramu(SlozkaProgramu)
{
    // The file names the program the print starts: what someone else could have written is not read at all.
    std::optional<std::string> obsah;
    try {
        obsah = ReadTrustedFile(IncludeTrailingPathDelimiter(SlozkaProgramu) + "cssz.ini");
    } catch (const Exception& e) {
        // The paths are left empty, so callers must check Chyba before using them.
        FChyba = e.Message();
        return;
    }
    // With no content returned, every path stays empty and Chyba stays empty.
    if (!obsah)
        return;
    const TMemIniFile ini = TMemIniFile::FromBytes(*obsah);
    // A missing section or key reads as "".
    FCestaFormFiller = ini.ReadString("FormFiller", "Cesta", "");
    FCestaPrihlaska = ini.ReadString("CSSZ", "Prihlaska", "");
    FCestaRELDP = ini.ReadString("CSSZ", "RELDP", "");
    FCestaPrehled = ini.ReadString("CSSZ", "Prehled", "");
    FCestaPrilohaND = ini.ReadString("CSSZ", "PrilohaND", "");
}

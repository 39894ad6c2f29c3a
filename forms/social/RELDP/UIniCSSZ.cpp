#include "forms/social/RELDP/UIniCSSZ.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/ini/TMemIniFile.h"

#include <memory>
#include <mutex>

const TIniCSSZ& TIniCSSZ::Instance()
{
    static std::mutex zamek;
    static std::unique_ptr<TIniCSSZ> instance;
    const std::lock_guard zamceno(zamek);
    const std::string slozka = ProgramFolder();
    if (!instance || instance->FSlozkaProgramu != slozka)
        instance = std::make_unique<TIniCSSZ>(slozka);
    return *instance;
}

TIniCSSZ::TIniCSSZ(const std::string& SlozkaProgramu) : FSlozkaProgramu(SlozkaProgramu)
{
    const TMemIniFile ini(IncludeTrailingPathDelimiter(SlozkaProgramu) + "cssz.ini");
    FCestaFormFiller = ini.ReadString("FormFiller", "Cesta", "");
    FCestaPrihlaska = ini.ReadString("CSSZ", "Prihlaska", "");
    FCestaRELDP = ini.ReadString("CSSZ", "RELDP", "");
    FCestaPrehled = ini.ReadString("CSSZ", "Prehled", "");
    FCestaPrilohaND = ini.ReadString("CSSZ", "PrilohaND", "");
}

#include "frame/UParametrINI.h"

#include "platform/core/ini/TMemIniFile.h"

std::string TParametrINI::TypFormulare() const
{
    const TMemIniFile ini(FCestaINI);
    return ini.ReadString("Start", "Parametr", "");
}

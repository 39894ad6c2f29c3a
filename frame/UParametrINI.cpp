/*
 * Loads the parameter file afresh on each call and returns its form-type key, raising Exception
 * when the file cannot be read.
 */
#include "frame/UParametrINI.h"

#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/types/Exception.h"

std::string TParametrINI::TypFormulare() const
{
    const TMemIniFile ini(FCestaINI);
    if (!ini.FileRead())
        throw Exception("Soubor s parametry " + FCestaINI + " nelze přečíst");
    return ini.ReadString("Start", "Parametr", "");
}

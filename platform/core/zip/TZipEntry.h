#pragma once
// TZipEntry: one file of a ZIP archive being built: its name inside the archive and its bytes.
#include <string>

struct TZipEntry
{
    std::string Name;
    std::string Bytes;
};

#pragma once
// TZipWriter: builds a ZIP archive in memory; entries are deflated and stored without folders.
#include "platform/core/zip/TZipEntry.h"

#include <string>
#include <vector>

class TZipWriter
{
public:
    /// Stores the bytes under the name without its drive and folders ("C:\a\b.xml" is stored as "b.xml");
    /// an entry of the same stored name is replaced in place.
    void AddEntry(const std::string& name, const std::string& bytes);
    std::string Finish(); // the archive's bytes; the writer is empty afterwards
    /// Finish, written to the file through a temporary file: always a new archive, never a merge into
    /// one that is there.
    void SaveToFile(const std::string& path);

    const std::vector<TZipEntry>& Entries() const { return FEntries; }

private:
    std::vector<TZipEntry> FEntries;
};

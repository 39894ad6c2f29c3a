#pragma once
// Reads a ZIP archive back with minizip's reader, not with the writer under test; the reader checks each
// entry's local header against the central directory, and the entry's CRC once it is read whole.
#include <string>
#include <vector>

struct TReadZipEntry
{
    std::string Name;
    std::string Bytes;
    unsigned long Method = 0; // 8: deflated
    unsigned long Flags = 0;  // general purpose bits; 0x800: the name is UTF-8
};

/// The archive's entries in their order; a broken archive fails the current test and gives what was read.
std::vector<TReadZipEntry> ReadZipFile(const std::string& path);
std::vector<TReadZipEntry> ReadZipBytes(const std::string& bytes);

#pragma once
// TMemIniFile: an INI file read whole at creation; section and key names compared without regard to
// case, values taken literally (no quotes, escapes or continuation), blanks and control characters around
// names and values trimmed.
#include <string>
#include <utility>
#include <vector>

class TMemIniFile
{
public:
    /// Reads the file; a missing or unreadable file gives an empty INI (the callers' defaults apply). Throws
    /// Exception naming the file when the name holds anything but a regular file (a FIFO, a device).
    explicit TMemIniFile(const std::string& fileName);
    /// Reads INI text given as bytes: UTF-16 or UTF-8 after a byte-order mark, UTF-8 without one when it is
    /// well-formed, otherwise windows-1250.
    static TMemIniFile FromBytes(const std::string& bytes);

    const std::string& FileName() const { return FFileName; }
    /// False when the file was missing or could not be read.
    bool FileRead() const { return FFileRead; }
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    /// Decimal, or hexadecimal after "0x" or "$"; a missing key or a value that is not a number gives the
    /// default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    /// The value read as a whole number: 0 is false, any other number true; otherwise the default.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

private:
    TMemIniFile() = default;
    void Parse(const std::string& bytes);
    const std::string* Find(const std::string& section, const std::string& key) const;

    struct TSection
    {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
    };
    std::string FFileName;
    bool FFileRead = false;
    std::vector<TSection> FSections;
};

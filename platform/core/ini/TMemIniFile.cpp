#include "platform/core/ini/TMemIniFile.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/TFormatSettings.h"

#include <optional>
#include <sstream>

namespace {

// Blanks and every control character go, so a DOS end-of-file mark (Ctrl-Z) or a form feed after a
// value does not become part of it.
bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) < 33;
}

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsTrimmed(text[b]))
        ++b;
    while (e > b && IsTrimmed(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

} // namespace

TMemIniFile::TMemIniFile(const std::string& fileName) : FFileName(fileName)
{
    // A file that cannot be opened reads as empty; anything but a regular file at the name is refused.
    const std::optional<std::string> bytes = ReadFileBytesIfItOpens(fileName);
    if (!bytes)
        return;
    FFileRead = true;
    Parse(*bytes);
}

TMemIniFile TMemIniFile::FromBytes(const std::string& bytes)
{
    TMemIniFile ini;
    ini.Parse(bytes);
    return ini;
}

void TMemIniFile::Parse(const std::string& raw)
{
    std::string text;
    // A byte order mark before bytes that are not UTF-8 is wrong about them: they are read as a file without
    // the mark would be, so that every value is UTF-8.
    if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0 && IsValidUtf8(std::string_view(raw).substr(3)))
        text = raw.substr(3);
    else if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = CodePageToUtf8(raw.substr(3), TCodePage::Windows1250);
    else if (raw.compare(0, 2, "\xFF\xFE") == 0 || raw.compare(0, 2, "\xFE\xFF") == 0)
        text = Utf16ToUtf8(std::string_view(raw).substr(2), raw[0] == '\xFE');
    else if (IsValidUtf8(raw))
        text = raw;
    else
        text = CodePageToUtf8(raw, TCodePage::Windows1250);

    TSection* current = nullptr;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';')
            continue;
        if (trimmed[0] == '[') {
            const std::size_t close = trimmed.find(']');
            const std::string name =
                Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = nullptr;
            for (auto& s : FSections)
                if (SameTextAscii(s.Name, name))
                    current = &s;
            if (!current) {
                FSections.push_back({name, {}});
                current = &FSections.back();
            }
            continue;
        }
        if (!current)
            continue;
        const std::size_t eq = trimmed.find('=');
        std::string key = Trim(eq == std::string::npos ? trimmed : trimmed.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(trimmed.substr(eq + 1));
        bool replaced = false;
        // A key written twice keeps its first value, as the platform's reader finds the first.
        for (auto& kv : current->Values)
            if (SameTextAscii(kv.first, key))
                replaced = true;
        if (!replaced)
            current->Values.emplace_back(std::move(key), std::move(value));
    }
}

const std::string* TMemIniFile::Find(const std::string& section, const std::string& key) const
{
    for (const auto& s : FSections) {
        if (!SameTextAscii(s.Name, section))
            continue;
        for (const auto& kv : s.Values)
            if (SameTextAscii(kv.first, key))
                return &kv.second;
    }
    return nullptr;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const
{
    const std::string* value = Find(section, key);
    return value ? *value : defaultValue;
}

int TMemIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    const std::string* value = Find(section, key);
    if (!value)
        return defaultValue;
    return StrToIntDef(*value, defaultValue);
}

bool TMemIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    const std::string* value = Find(section, key);
    if (!value)
        return defaultValue;
    int number = 0;
    if (!TryStrToInt(*value, number))
        return defaultValue;
    return number != 0;
}

bool TMemIniFile::SectionExists(const std::string& section) const
{
    for (const auto& s : FSections)
        if (SameTextAscii(s.Name, section))
            return true;
    return false;
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    return Find(section, key) != nullptr;
}

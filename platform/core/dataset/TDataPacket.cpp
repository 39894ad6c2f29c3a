// Data packets in either form: the form told by the first bytes, a file read whole into large memory, the
// code page of the writer's locale, and the rows a loaded data set shows.
#include "platform/core/dataset/TDataPacket.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TDataPacketBinary.h"
#include "platform/core/dataset/TField.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace {

bool IsCentralEuropean(int language)
{
    // Czech, Polish, Hungarian, Slovak, Croatian/Serbian/Bosnian (Latin), Slovenian, Romanian, Albanian.
    return language == 0x05 || language == 0x15 || language == 0x0E || language == 0x1B || language == 0x1A ||
           language == 0x24 || language == 0x18 || language == 0x1C;
}

bool IsWestern(int language)
{
    // English, German, French, Spanish, Italian, Dutch, Portuguese, the Nordic languages, Catalan,
    // Basque, Galician, Malay, Indonesian, Afrikaans, Swahili, Faroese.
    static const int western[] = {0x09, 0x07, 0x0C, 0x0A, 0x10, 0x13, 0x16, 0x06, 0x1D, 0x14,
                                  0x0B, 0x0F, 0x03, 0x2D, 0x56, 0x3E, 0x21, 0x36, 0x41, 0x38};
    return std::find(std::begin(western), std::end(western), language) != std::end(western);
}

// Every row is shown where it stands: no row is hidden and none replaces an original.
bool IsPlainOrder(const std::vector<unsigned char>& statuses, const std::vector<std::uint64_t>& log)
{
    for (unsigned char status : statuses)
        if (status & 0x23)
            return false;
    for (std::size_t i = 0; i + 2 < log.size(); i += 3)
        if (log[i + 1] != 0 && log[i] != log[i + 1])
            return false;
    return true;
}

// Rows shown, in order: visible rows in file order, each final version of a modified row moved to where
// its original was.
std::vector<std::size_t> VisibleOrder(const std::vector<unsigned char>& statuses,
                                      const std::vector<std::uint64_t>& log)
{
    std::map<std::uint64_t, std::uint64_t> previous;
    for (std::size_t i = 0; i + 2 < log.size(); i += 3)
        if (log[i + 1] != 0 && log[i] != log[i + 1])
            previous[log[i]] = log[i + 1];
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] & 0x23)
            continue;
        std::uint64_t origin = i + 1;
        for (std::size_t steps = 0; steps <= statuses.size(); ++steps) {
            const auto it = previous.find(origin);
            if (it == previous.end())
                break;
            origin = it->second;
        }
        keyed.emplace_back(origin, i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& [origin, i] : keyed)
        order.push_back(i);
    return order;
}

int CompareForDefaultOrder(const TRecord& a, const TRecord& b, int column, TStorageKind kind)
{
    const bool na = a.IsNull(column), nb = b.IsNull(column);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (kind) {
    case TStorageKind::skInt:
        return a.GetInt(column) < b.GetInt(column) ? -1 : (a.GetInt(column) > b.GetInt(column));
    case TStorageKind::skFloat:
        return a.GetFloat(column) < b.GetFloat(column) ? -1 : (a.GetFloat(column) > b.GetFloat(column));
    case TStorageKind::skBytes: {
        const int c = a.GetBytes(column).compare(b.GetBytes(column));
        return c < 0 ? -1 : (c > 0);
    }
    }
    return 0;
}

} // namespace

TCodePage CodePageOfLcid(std::int32_t lcid)
{
    const int language = lcid & 0x3FF;
    if (IsCentralEuropean(language))
        return TCodePage::Windows1250;
    if (IsWestern(language))
        return TCodePage::Windows1252;
    return TCodePage::Windows1250;
}

TDataPacket ReadDataPacketFile(const std::string& path)
{
    // Read into large memory that is not zero-filled first (a packet can be tens of megabytes), sized from
    // fstat; a file that turns out longer than fstat said is read whole the ordinary way.
    // A link at the name is followed only where root or the clerk put it, and a FIFO is never waited on.
    const int fd = OpenDataFile(path, O_RDONLY);
    if (fd < 0 && (errno == EINVAL || errno == EISDIR))
        throw Exception("Soubor " + path + " nelze přečíst: není to obyčejný soubor");
    if (fd < 0)
        throw Exception("Soubor " + path + " nelze otevřít");
    const TFileStamp stamp = FileStampOfDescriptor(fd).value_or(TFileStamp{});
    const std::size_t size = stamp.Size > 0 ? static_cast<std::size_t>(stamp.Size) : 0;
    const TLargeArray<char> buffer(size + 1);
    std::size_t filled = 0;
    bool ok = true;
    while (filled <= size) {
        const ssize_t n = ::read(fd, buffer.get() + filled, size + 1 - filled);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n >= 0;
        if (n <= 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    if (ok && filled > size) {
        // Grown since fstat: the rest from the same descriptor, never the name again.
        std::string whole(buffer.get(), filled);
        whole += ReadOpenedFile(fd, path);
        return ReadDataPacket(whole, path);
    }
    ::close(fd);
    if (!ok)
        throw Exception("Soubor " + path + " nelze přečíst");
    return ReadDataPacket(std::string_view(buffer.get(), filled), path);
}

TDataPacket ReadDataPacket(std::string_view bytes, const std::string& sourceName)
{
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), DataPacketBinary::Signature, 4) == 0)
        return ReadBinaryDataPacket(bytes, sourceName);
    std::size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < bytes.size() && bytes[i] == '<')
        return ReadXmlDataPacket(bytes, sourceName);
    throw EDatabaseError("Soubor " + sourceName + " není datový paket");
}

TRecordList SelectVisibleRows(TRecordList rows, const std::vector<unsigned char>& statuses,
                              const std::vector<std::uint64_t>& changeLog,
                              const std::vector<int>& defaultOrder, const std::vector<TFieldDef>& defs)
{
    TRecordList visible;
    if (IsPlainOrder(statuses, changeLog)) {
        visible = std::move(rows);
    } else {
        const auto order = VisibleOrder(statuses, changeLog);
        visible.reserve(order.size());
        for (std::size_t i : order)
            visible.push_back(std::move(rows[i]));
    }
    std::vector<std::pair<int, TStorageKind>> columns;
    for (int column : defaultOrder)
        if (column >= 0 && column < static_cast<int>(defs.size()))
            columns.emplace_back(column, StorageKindOf(defs[static_cast<std::size_t>(column)].DataType));
    if (!columns.empty()) {
        std::stable_sort(visible.begin(), visible.end(), [&](const TRecord& a, const TRecord& b) {
            for (const auto& [column, kind] : columns) {
                const int c = CompareForDefaultOrder(a, b, column, kind);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    return visible;
}

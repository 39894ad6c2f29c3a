/*
 * Builds a ZIP archive in memory. AddEntry keeps entries by their name stripped of folders and
 * drive. Finish gives minizip a set of callbacks that write into a string-backed sink, then adds
 * each entry deflated at the best level, with UTF-8 names and one timestamp taken when Finish
 * starts. The sink keeps a position that seeks can move back, so minizip can rewrite headers
 * already written. Finish empties the entry list only after the archive closed without error, and
 * SaveToFile passes its bytes to WriteFileAtomically.
 */
#include "platform/core/zip/TZipWriter.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// minizip writes through these callbacks into a string, so the archive is built in memory. Its writer
// seeks back to put each entry's sizes and CRC into the entry's header.
struct TMemorySink
{
    std::string Bytes;
    ZPOS64_T Position = 0;
};

TMemorySink& Sink(voidpf stream)
{
    return *static_cast<TMemorySink*>(stream);
}

// The opaque pointer from the callback set is the sink; it comes back as the stream argument of
// every other callback.
voidpf Open(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong Read(voidpf, voidpf, void*, uLong)
{
    return 0; // a new archive is never read
}

uLong Write(voidpf, voidpf stream, const void* buffer, uLong size)
{
    TMemorySink& sink = Sink(stream);
    // An empty write changes nothing and reports zero bytes written.
    if (size == 0)
        return 0;
    // Writing past the end grows the string; a write after a seek back overwrites bytes that are
    // already there.
    if (sink.Position + size > sink.Bytes.size())
        sink.Bytes.resize(sink.Position + size);
    std::memcpy(sink.Bytes.data() + sink.Position, buffer, size);
    sink.Position += size;
    return size;
}

ZPOS64_T Tell(voidpf, voidpf stream)
{
    return Sink(stream).Position;
}

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    TMemorySink& sink = Sink(stream);
    // Any origin other than current or end counts from the start of the archive.
    const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? sink.Position
                          : origin == ZLIB_FILEFUNC_SEEK_END ? sink.Bytes.size()
                                                             : 0;
    // A position past the end is accepted; the next write's resize fills the gap with zero bytes.
    sink.Position = base + offset;
    return 0;
}

int Close(voidpf, voidpf)
{
    // Nothing to release: the sink belongs to Finish.
    return 0;
}

int Error(voidpf, voidpf)
{
    return 0;
}

std::string StoredName(const std::string& name)
{
    // Both separators count: names may come from Windows paths.
    const std::size_t cut = name.find_last_of("/\\:");
    // A name ending in a separator, such as "out/", gives an empty name, which AddEntry refuses.
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

void Check(int result, const std::string& what)
{
    // Z_MEM_ERROR gets its own message; any other code is shown by number.
    if (result != ZIP_OK)
        throw Exception("Archiv ZIP nelze vytvořit (" + what + "): " +
                        (result == Z_MEM_ERROR ? std::string("nedostatek paměti")
                                               : "chyba knihovny minizip " + std::to_string(result)));
}

zip_fileinfo Now()
{
    // Stamped with the local time of writing, as a file packed by hand would be.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm, so calls do not share a static buffer.
    localtime_r(&now, &local);
    zip_fileinfo info{};
    // Copied in tm_zip's field order; the month stays counted from 0 as std::tm gives it, and the
    // year is made full.
    info.tmz_date = {static_cast<uInt>(local.tm_sec),  static_cast<uInt>(local.tm_min),
                     static_cast<uInt>(local.tm_hour), static_cast<uInt>(local.tm_mday),
                     static_cast<uInt>(local.tm_mon),  static_cast<uInt>(local.tm_year + 1900)};
    return info;
}

} // namespace

void TZipWriter::AddEntry(const std::string& name, const std::string& bytes)
{
    const std::string stored = StoredName(name);
    if (stored.empty())
        throw Exception("Soubor v archivu ZIP nemá jméno: " + name);
    // A linear search: an entry with the same stored name keeps its position and takes the new
    // bytes.
    for (TZipEntry& entry : FEntries) {
        if (entry.Name == stored) {
            entry.Bytes = bytes;
            return;
        }
    }
    FEntries.push_back({stored, bytes});
}

std::string TZipWriter::Finish()
{
    TMemorySink sink;
    // The sink lives on the stack for this call only; minizip reaches it through the opaque
    // pointer.
    zlib_filefunc64_def io{Open, Read, Write, Tell, Seek, Close, Error, &sink};
    // The name passed here is not used, since Open returns the sink whatever it is given.
    zipFile archive = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
    if (!archive)
        throw Exception("Archiv ZIP nelze vytvořit: nedostatek paměti");
    try {
        const zip_fileinfo info = Now();
        constexpr uLong Utf8Names = 1u << 11; // general purpose flag: the name is UTF-8
        for (const TZipEntry& entry : FEntries) {
            // Entries of 0xffffffff bytes or more get ZIP64 headers.
            const int zip64 = entry.Bytes.size() >= 0xffffffffu;
            // Raw deflate (negative window bits) at the best level, with no extra fields and no
            // comment.
            Check(zipOpenNewFileInZip4_64(archive, entry.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, 0, Utf8Names, zip64),
                  entry.Name);
            // The writer takes at most an unsigned int at a time.
            for (std::size_t done = 0; done < entry.Bytes.size();) {
                // At most 1 GiB per call: a 3 GiB entry goes in three calls.
                const std::size_t part = std::min<std::size_t>(entry.Bytes.size() - done, 1u << 30);
                Check(zipWriteInFileInZip(archive, entry.Bytes.data() + done, static_cast<unsigned>(part)),
                      entry.Name);
                done += part;
            }
            Check(zipCloseFileInZip(archive), entry.Name);
        }
    } catch (...) {
        // Closing before the rethrow lets minizip free its state; the partial archive is dropped
        // and the entries are kept.
        zipClose(archive, nullptr);
        throw;
    }
    // Closing writes the central directory; if it fails, this throws before the entries are
    // cleared.
    Check(zipClose(archive, nullptr), "zápis");
    FEntries.clear();
    return std::move(sink.Bytes);
}

void TZipWriter::SaveToFile(const std::string& path)
{
    WriteFileAtomically(path, Finish());
}

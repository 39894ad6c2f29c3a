#include "platform/core/zip/TZipWriter.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <zip.h>

#include <memory>

namespace {

struct TZipSourceDeleter
{
    void operator()(zip_source_t* source) const noexcept { zip_source_free(source); }
};
using TZipSourcePtr = std::unique_ptr<zip_source_t, TZipSourceDeleter>;

struct TZipDiscarder
{
    void operator()(zip_t* archive) const noexcept { zip_discard(archive); }
};
using TZipPtr = std::unique_ptr<zip_t, TZipDiscarder>;

std::string StoredName(const std::string& name)
{
    // Both separators count: names may come from Windows paths.
    const std::size_t cut = name.find_last_of("/\\:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

[[noreturn]] void Fail(const std::string& what, zip_error_t* error)
{
    throw Exception("Archiv ZIP nelze vytvořit (" + what + "): " + zip_error_strerror(error));
}

} // namespace

void TZipWriter::AddEntry(const std::string& name, const std::string& bytes)
{
    const std::string stored = StoredName(name);
    if (stored.empty())
        throw Exception("Soubor v archivu ZIP nemá jméno: " + name);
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
    // libzip writes nothing for an archive without entries; an empty archive is its end record alone.
    if (FEntries.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t error;
    zip_error_init(&error);
    TZipSourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        Fail("paměť", &error);
    TZipPtr archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        Fail("otevření", &error);
    // The archive took the source over; keep it alive past zip_close to read the result back.
    zip_source_keep(buffer.get());

    for (const TZipEntry& entry : FEntries) {
        zip_source_t* data = zip_source_buffer(archive.get(), entry.Bytes.data(), entry.Bytes.size(), 0);
        if (!data)
            Fail(entry.Name, zip_get_error(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            Fail(entry.Name, zip_get_error(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
            Fail(entry.Name, zip_get_error(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        Fail("zápis", zip_get_error(archive.get()));
    archive.release(); // closed

    std::string result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) == 0 && stat.size > 0) {
        if (zip_source_open(buffer.get()) != 0)
            Fail("čtení", zip_source_error(buffer.get()));
        result.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = zip_source_read(buffer.get(), result.data(), stat.size);
        zip_source_close(buffer.get());
        if (read != static_cast<zip_int64_t>(stat.size))
            Fail("čtení", zip_source_error(buffer.get()));
    }
    FEntries.clear();
    return result;
}

void TZipWriter::SaveToFile(const std::string& path)
{
    WriteFileAtomically(path, Finish());
}

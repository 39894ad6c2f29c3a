#include "platform/core/zip/TZipWriter.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <dlfcn.h>
#include <zip.h>

#include <memory>

namespace {

// libzip is loaded with the first archive rather than at every start: with the cryptography library it
// brings along, loading it made each start of a program about 4 ms slower, and few starts write a ZIP.
struct TLibZip
{
    decltype(&zip_error_init) error_init;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_source_buffer_create) source_buffer_create;
    decltype(&zip_open_from_source) open_from_source;
    decltype(&zip_source_keep) source_keep;
    decltype(&zip_source_buffer) source_buffer;
    decltype(&zip_get_error) get_error;
    decltype(&zip_file_add) file_add;
    decltype(&zip_source_free) source_free;
    decltype(&zip_set_file_compression) set_file_compression;
    decltype(&zip_close) close;
    decltype(&zip_discard) discard;
    decltype(&zip_stat_init) stat_init;
    decltype(&zip_source_stat) source_stat;
    decltype(&zip_source_open) source_open;
    decltype(&zip_source_read) source_read;
    decltype(&zip_source_close) source_close;
    decltype(&zip_source_error) source_error;
};

template <class Function> void Bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function)
        throw Exception(
            std::string("Archiv ZIP nelze vytvořit: knihovna " KALVEX_LIBZIP_SONAME " nemá funkci ") + name);
}

const TLibZip& LibZip()
{
    // A failed load throws and is tried again with the next archive.
    static const TLibZip library = [] {
        // Never closed: the process keeps it once loaded, as it would a linked library.
        void* handle = ::dlopen(KALVEX_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            throw Exception("Archiv ZIP nelze vytvořit: knihovnu " KALVEX_LIBZIP_SONAME " nelze načíst (" +
                            std::string(why ? why : "") + ")");
        }
        TLibZip functions{};
        Bind(handle, "zip_error_init", functions.error_init);
        Bind(handle, "zip_error_strerror", functions.error_strerror);
        Bind(handle, "zip_source_buffer_create", functions.source_buffer_create);
        Bind(handle, "zip_open_from_source", functions.open_from_source);
        Bind(handle, "zip_source_keep", functions.source_keep);
        Bind(handle, "zip_source_buffer", functions.source_buffer);
        Bind(handle, "zip_get_error", functions.get_error);
        Bind(handle, "zip_file_add", functions.file_add);
        Bind(handle, "zip_source_free", functions.source_free);
        Bind(handle, "zip_set_file_compression", functions.set_file_compression);
        Bind(handle, "zip_close", functions.close);
        Bind(handle, "zip_discard", functions.discard);
        Bind(handle, "zip_stat_init", functions.stat_init);
        Bind(handle, "zip_source_stat", functions.source_stat);
        Bind(handle, "zip_source_open", functions.source_open);
        Bind(handle, "zip_source_read", functions.source_read);
        Bind(handle, "zip_source_close", functions.source_close);
        Bind(handle, "zip_source_error", functions.source_error);
        return functions;
    }();
    return library;
}

struct TZipSourceDeleter
{
    void operator()(zip_source_t* source) const noexcept { LibZip().source_free(source); }
};
using TZipSourcePtr = std::unique_ptr<zip_source_t, TZipSourceDeleter>;

struct TZipDiscarder
{
    void operator()(zip_t* archive) const noexcept { LibZip().discard(archive); }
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
    throw Exception("Archiv ZIP nelze vytvořit (" + what + "): " + LibZip().error_strerror(error));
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
    const TLibZip& libzip = LibZip();
    zip_error_t error;
    libzip.error_init(&error);
    TZipSourcePtr buffer(libzip.source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        Fail("paměť", &error);
    TZipPtr archive(libzip.open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        Fail("otevření", &error);
    // The archive took the source over; keep it alive past zip_close to read the result back.
    libzip.source_keep(buffer.get());

    for (const TZipEntry& entry : FEntries) {
        zip_source_t* data = libzip.source_buffer(archive.get(), entry.Bytes.data(), entry.Bytes.size(), 0);
        if (!data)
            Fail(entry.Name, libzip.get_error(archive.get()));
        const zip_int64_t index = libzip.file_add(archive.get(), entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            libzip.source_free(data);
            Fail(entry.Name, libzip.get_error(archive.get()));
        }
        const auto added = static_cast<zip_uint64_t>(index);
        if (libzip.set_file_compression(archive.get(), added, ZIP_CM_DEFLATE, 0) != 0)
            Fail(entry.Name, libzip.get_error(archive.get()));
    }
    if (libzip.close(archive.get()) != 0)
        Fail("zápis", libzip.get_error(archive.get()));
    archive.release(); // closed

    std::string result;
    zip_stat_t stat;
    libzip.stat_init(&stat);
    if (libzip.source_stat(buffer.get(), &stat) == 0 && stat.size > 0) {
        if (libzip.source_open(buffer.get()) != 0)
            Fail("čtení", libzip.source_error(buffer.get()));
        result.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = libzip.source_read(buffer.get(), result.data(), stat.size);
        libzip.source_close(buffer.get());
        if (read != static_cast<zip_int64_t>(stat.size))
            Fail("čtení", libzip.source_error(buffer.get()));
    }
    FEntries.clear();
    return result;
}

void TZipWriter::SaveToFile(const std::string& path)
{
    WriteFileAtomically(path, Finish());
}

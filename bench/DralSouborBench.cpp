// Writes 100,000 records of 2496 bytes (a flag and 108 A, N, D and B fields, the size of the questionnaire
// importer's employee record) through the record buffer and the data file, then the very same bytes in two
// baselines that end as the data file does (fsync of the file, rename over the target, fsync of the
// folder): write() calls of 256 KB, as the data file's own appends, and stdio's buffered writes (4 KB
// buffers). It prints the ratio to each, and to plain buffered writes with neither fsync nor rename. A
// further figure writes the same bytes with the two system calls per record that a file written in place
// makes (the header, then the record), ending like the data file: a new file, which is written as a
// replacement, makes one call per 256 KB and writes its header once, so it should come out below that
// figure. It also counts heap allocations inside the record loop: the buffer is reused, so there should be
// none. The data file's writing alone is measured too, on records whose bytes are composed beforehand:
// the whole figure less that one is what converting 108 values per record costs.
//
// Usage: DralSouborBench [records] [folder]
#include "legacydb/UDralSoubor.h"
#include "platform/core/files/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::atomic<long long> gAllocations{0};

enum class TKind
{
    A,
    N,
    D,
    B
};

struct TField
{
    std::string Name;
    TKind Kind;
    int Width;
};

// 50 text fields, 30 numbers of 10 digits, 8 dates and 20 flags: 2495 bytes after the deleted flag.
std::vector<TField> EmployeeFields()
{
    std::vector<TField> fields;
    for (int i = 0; i < 50; ++i)
        fields.push_back({"Text" + std::to_string(i), TKind::A, i < 27 ? 46 : 45});
    for (int i = 0; i < 30; ++i)
        fields.push_back({"Cislo" + std::to_string(i), TKind::N, 10});
    for (int i = 0; i < 8; ++i)
        fields.push_back({"Datum" + std::to_string(i), TKind::D, 0});
    for (int i = 0; i < 20; ++i)
        fields.push_back({"Priznak" + std::to_string(i), TKind::B, 0});
    return fields;
}

std::string Declaration(const std::vector<TField>& fields)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DBVeta>";
    for (const auto& f : fields) {
        xml += "<Udaj Nazev=\"" + f.Name + "\">";
        switch (f.Kind) {
        case TKind::A:
            xml += "<TypA Delka=\"" + std::to_string(f.Width) + "\" Sifrovani=\"0\"/>";
            break;
        case TKind::N:
            xml += "<TypN Delka=\"" + std::to_string(f.Width) + "\"/>";
            break;
        case TKind::D:
            xml += "<TypD/>";
            break;
        case TKind::B:
            xml += "<TypB/>";
            break;
        }
        xml += "</Udaj>";
    }
    return xml + "</DBVeta>";
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct TRun
{
    double Seconds = 0;
    long long Allocations = 0;
};

// A new indexed data file of the employee record, open for writing.
std::shared_ptr<TDralSoubor> OpenDataFile(const std::string& path, const std::vector<TField>& fields)
{
    std::istringstream declaration(Declaration(fields));
    auto file = std::make_shared<TDralSoubor>(path, declaration, fsIndexAno, false);
    file->Open(false, fsPrazdnyAno);
    return file;
}

// fill: only fill the record buffer for each record, writing none (what the records' values cost alone).
TRun WriteThroughDataFile(const std::string& path, int records, const std::vector<TField>& fields,
                          std::string* bytes = nullptr, bool fill = false)
{
    // A fixed count, so that choosing a text is no division the record code would be charged for.
    const std::array<std::string, 6> texts = {
        "Novák", "Jana Dvořáková", "Praha 4, Na Pankráci 1690/12", "Ing.", "", "Brno"};
    auto file = OpenDataFile(path, fields);
    auto veta = file->GetDBVEta();
    if (veta->GetPocetBajtu() != 2496) {
        std::fprintf(stderr, "record is %d bytes, expected 2496\n", veta->GetPocetBajtu());
        std::exit(1);
    }
    const long long allocationsBefore = gAllocations;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < records; ++r) {
        veta->InicializaceVety();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto& f = fields[i];
            switch (f.Kind) {
            case TKind::A:
                veta->SetAsString(f.Name, texts[(static_cast<std::size_t>(r) + i) % texts.size()]);
                break;
            case TKind::N:
                veta->SetAsInteger(f.Name,
                                   static_cast<std::int64_t>(r) * 1000 + static_cast<std::int64_t>(i));
                break;
            case TKind::D:
                veta->SetAsDouble(f.Name, 40000.0 + r % 5000);
                break;
            case TKind::B:
                veta->SetAsBoolean(f.Name, (r + static_cast<int>(i)) % 2 == 0);
                break;
            }
        }
        if (!fill)
            file->ZapisVetu(0);
    }
    file->Close();
    TRun run{Seconds(start), gAllocations - allocationsBefore};
    if (bytes && !fill) {
        *bytes = ReadFileBytes(path);
        if (bytes->size() != 6 + static_cast<std::size_t>(records) * 2496) {
            std::fprintf(stderr, "the data file has %zu bytes\n", bytes->size());
            std::exit(1);
        }
    }
    ::unlink(path.c_str());
    return run;
}

// The data file's writing alone: each record's bytes, already composed, put into the record buffer and
// written, so the figure leaves out converting the fields' values.
double WriteComposedRecords(const std::string& path, const std::vector<TField>& fields,
                            const std::string& bytes)
{
    auto file = OpenDataFile(path, fields);
    auto veta = file->GetDBVEta();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 6; at < bytes.size(); at += 2496) {
        std::memcpy(veta->GetBuffer(), bytes.data() + at, 2496);
        file->ZapisVetu(0);
    }
    file->Close();
    const double seconds = Seconds(start);
    if (ReadFileBytes(path) != bytes) {
        std::fprintf(stderr, "the data file of composed records differs\n");
        std::exit(1);
    }
    ::unlink(path.c_str());
    return seconds;
}

// How the data file ends a write: the file's bytes on disk, the new file renamed over the target, the
// folder's entry on disk.
void FinishLikeTheDataFile(int fd, const std::string& temporary, const std::string& path)
{
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0)
        ::close(dir);
    if (!ok)
        std::exit(1);
}

// The same bytes as the data file holds, with stdio's buffered writes; durable ends the way the data file
// does, into a temporary file renamed over the target.
double WritePlain(const std::string& path, const std::string& bytes, bool durable)
{
    const std::string temporary = durable ? path + ".tmp" : path;
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        std::exit(1);
    std::fwrite(bytes.data(), 1, 6, out);
    for (std::size_t at = 6; at < bytes.size(); at += 2496)
        std::fwrite(bytes.data() + at, 1, 2496, out);
    if (durable) {
        if (std::fflush(out) != 0)
            std::exit(1);
        FinishLikeTheDataFile(::dup(::fileno(out)), temporary, path);
    }
    std::fclose(out);
    const double seconds = Seconds(start);
    ::unlink(path.c_str());
    return seconds;
}

// The same bytes in write() calls of 256 KB into a temporary file, ending as the data file does.
double WriteLargeCalls(const std::string& path, const std::string& bytes)
{
    constexpr std::size_t Chunk = 256 * 1024;
    const std::string temporary = path + ".tmp";
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::exit(1);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, std::min(Chunk, bytes.size() - at));
        if (n <= 0)
            std::exit(1);
        at += static_cast<std::size_t>(n);
    }
    FinishLikeTheDataFile(fd, temporary, path);
    const double seconds = Seconds(start);
    ::unlink(path.c_str());
    return seconds;
}

// The same bytes with two system calls per record, as a data file written in place writes them: the header
// with the new count, then the record at the end of the file; then ending as the data file does.
double WriteTwoCallsPerRecord(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::exit(1);
    std::int32_t count = 0;
    bool ok = true;
    for (std::size_t at = 6; at < bytes.size(); at += 2496) {
        --count; // an indexed file counts its records negatively
        unsigned char header[6];
        std::memcpy(header, bytes.data(), 6);
        for (int i = 0; i < 4; ++i)
            header[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(count) >> (8 * i));
        ok = ok && ::pwrite(fd, header, 6, 0) == 6;
        ok = ok && ::pwrite(fd, bytes.data() + at, 2496, static_cast<off_t>(at)) == 2496;
    }
    if (!ok)
        std::exit(1);
    FinishLikeTheDataFile(fd, temporary, path);
    const double seconds = Seconds(start);
    ::unlink(path.c_str());
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string folder = argc > 2 ? std::string(argv[2]) + "/" : std::string("/tmp/");
    const int rounds = 9;
    const auto fields = EmployeeFields();

    // The machine is shared and the page cache writes back in bursts: the best of several alternating
    // rounds compares the two ways rather than the noise.
    std::vector<double> dral, fill, composed, large, durable, plain, calls;
    long long allocations = 0;
    std::string bytes;
    for (int round = 0; round < rounds; ++round) {
        const TRun run =
            WriteThroughDataFile(folder + "bench-dral.000", records, fields, round == 0 ? &bytes : nullptr);
        dral.push_back(run.Seconds);
        allocations = std::max(allocations, run.Allocations);
        large.push_back(WriteLargeCalls(folder + "bench-large.000", bytes));
        fill.push_back(
            WriteThroughDataFile(folder + "bench-fill.000", records, fields, nullptr, true).Seconds);
        composed.push_back(WriteComposedRecords(folder + "bench-composed.000", fields, bytes));
        durable.push_back(WritePlain(folder + "bench-durable.000", bytes, true));
        plain.push_back(WritePlain(folder + "bench-plain.000", bytes, false));
        calls.push_back(WriteTwoCallsPerRecord(folder + "bench-calls.000", bytes));
    }
    const auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double bestDral = best(dral), bestLarge = best(large), bestDurable = best(durable),
                 bestPlain = best(plain), bestCalls = best(calls);

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("records: %d of 2496 bytes, best of %d rounds\n", records, rounds);
    std::printf("record buffer and data file:                      %.3f s (median %.3f)\n", bestDral,
                median(dral));
    std::printf("  of which filling the record buffer, nothing written: %.3f s (median %.3f)\n", best(fill),
                median(fill));
    std::printf("data file alone, records composed beforehand:     %.3f s (median %.3f)\n", best(composed),
                median(composed));
    std::printf("256 KB write() calls, fsync, rename (baseline 1):   %.3f s (median %.3f)\n", bestLarge,
                median(large));
    std::printf("stdio 4 KB buffered writes, fsync, rename (baseline 2): %.3f s (median %.3f)\n", bestDurable,
                median(durable));
    std::printf("plain buffered writes, no fsync:                   %.3f s (median %.3f)\n", bestPlain,
                median(plain));
    std::printf("two calls per record (in place), fsync, rename:    %.3f s (%.2f x baseline 1)\n", bestCalls,
                bestCalls / bestLarge);
    std::printf(
        "ratio against 256 KB write() calls with fsync and rename: %.2f, median %.2f (aim: at most 1.3)\n",
        bestDral / bestLarge, median(dral) / median(large));
    std::printf("data file alone against 256 KB write() calls with fsync and rename: %.2f, median %.2f\n",
                best(composed) / bestLarge, median(composed) / median(large));
    std::printf("ratio against stdio 4 KB buffered writes with fsync and rename: %.2f, median %.2f\n",
                bestDral / bestDurable, median(dral) / median(durable));
    std::printf("ratio to plain writes: %.2f, median %.2f\n", bestDral / bestPlain,
                median(dral) / median(plain));
    std::printf("data file minus two calls per record: %.3f s\n", bestDral - bestCalls);
    std::printf("allocations in the record loop: %lld (%.4f per record)\n", allocations,
                static_cast<double>(allocations) / records);
    return 0;
}

// Writes 100,000 records of 2496 bytes (a flag and 108 A, N, D and B fields, the size of the questionnaire
// importer's employee record) through the record buffer and the data file, then the same bytes with plain
// buffered writes, and prints the ratio of the two times. It also counts heap allocations inside the
// record loop: the buffer is reused, so there should be none.
//
// Usage: DralSouborBench [records] [folder]
#include "legacydb/UDralSoubor.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

TRun WriteThroughDataFile(const std::string& path, int records, const std::vector<TField>& fields)
{
    const std::vector<std::string> texts = {
        "Novák", "Jana Dvořáková", "Praha 4, Na Pankráci 1690/12", "Ing.", "", "Brno"};
    std::istringstream declaration(Declaration(fields));
    auto file = std::make_shared<TDralSoubor>(path, declaration, fsIndexAno, false);
    file->Open(false, fsPrazdnyAno);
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
        file->ZapisVetu(0);
    }
    file->Close();
    TRun run{Seconds(start), gAllocations - allocationsBefore};
    ::unlink(path.c_str());
    return run;
}

double WritePlain(const std::string& path, int records)
{
    std::vector<char> record(2496, 'x');
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::exit(1);
    const char header[6] = {};
    std::fwrite(header, 1, sizeof header, out);
    for (int r = 0; r < records; ++r) {
        record[static_cast<std::size_t>(r) % record.size()] = static_cast<char>(r);
        std::fwrite(record.data(), 1, record.size(), out);
    }
    std::fclose(out);
    const double seconds = Seconds(start);
    ::unlink(path.c_str());
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string folder = argc > 2 ? std::string(argv[2]) + "/" : std::string("/tmp/");
    const int rounds = 5;
    const auto fields = EmployeeFields();

    // The machine is shared and the page cache writes back in bursts: the best of several alternating
    // rounds compares the two ways rather than the noise.
    double bestDral = 1e9, bestPlain = 1e9;
    long long allocations = 0;
    for (int round = 0; round < rounds; ++round) {
        const TRun run = WriteThroughDataFile(folder + "bench-dral.000", records, fields);
        bestDral = std::min(bestDral, run.Seconds);
        allocations = std::max(allocations, run.Allocations);
        bestPlain = std::min(bestPlain, WritePlain(folder + "bench-plain.000", records));
    }

    std::printf("records: %d of 2496 bytes, best of %d rounds\n", records, rounds);
    std::printf("record buffer and data file: %.3f s\n", bestDral);
    std::printf("plain buffered writes:       %.3f s\n", bestPlain);
    std::printf("ratio: %.2f (aim: at most 3)\n", bestDral / bestPlain);
    std::printf("allocations in the record loop: %lld (%.4f per record)\n", allocations,
                static_cast<double>(allocations) / records);
    return 0;
}

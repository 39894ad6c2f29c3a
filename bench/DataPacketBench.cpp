// Loads a data packet of 100,000 rows by 12 fields (texts, whole numbers, floats, dates), in the binary and
// in the XML form, and reads every field of every row as text. The baseline is the least any load must
// do: one read of the file into a buffer sized from fstat. Prints the best of several rounds of each and
// the ratios, all measured in this run.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Rounds = 7;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<TFieldDef> Definitions()
{
    TFieldDefs defs;
    defs.Add("Prijmeni", TFieldType::ftString, 30);
    defs.Add("Jmeno", TFieldType::ftString, 20);
    defs.Add("Obec", TFieldType::ftString, 40);
    defs.Add("RodneCislo", TFieldType::ftString, 10);
    defs.Add("CisPrac", TFieldType::ftInteger);
    defs.Add("Stredisko", TFieldType::ftSmallint);
    defs.Add("Dny", TFieldType::ftInteger);
    defs.Add("Hodiny", TFieldType::ftInteger);
    defs.Add("Mzda", TFieldType::ftFloat);
    defs.Add("Pojistne", TFieldType::ftCurrency);
    defs.Add("Nastup", TFieldType::ftDate);
    defs.Add("Vystup", TFieldType::ftDate);
    return {defs.begin(), defs.end()};
}

std::vector<TRecord> MakeRows()
{
    std::vector<TRecord> rows;
    rows.reserve(Rows);
    const char* surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};
    for (int i = 0; i < Rows; ++i) {
        TRecord r(12);
        r.SetBytes(0, surnames[i % 7]);
        r.SetBytes(1, i % 2 ? "Jan" : "Marie");
        r.SetBytes(2, "Praha " + std::to_string(i % 10));
        r.SetBytes(3, std::to_string(7001010000 + i));
        r.SetInt(4, i + 1);
        r.SetInt(5, i % 50);
        r.SetInt(6, 20 + i % 3);
        r.SetInt(7, 160 + i % 8);
        r.SetFloat(8, 25000.5 + i);
        r.SetFloat(9, 1234.56 + i % 100);
        r.SetFloat(10, EncodeDate(2000 + i % 20, 1 + i % 12, 1 + i % 28));
        if (i % 5 == 0)
            r.SetFloat(11, EncodeDate(2024, 12, 31));
        rows.push_back(std::move(r));
    }
    return rows;
}

// The baseline: open, fstat, one read into a buffer of that size, close.
std::size_t ReadOnce(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        std::exit(1);
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(st.st_size)]);
    const ssize_t got = ::read(fd, buffer.get(), static_cast<std::size_t>(st.st_size));
    ::close(fd);
    if (got != st.st_size)
        std::exit(1);
    return static_cast<std::size_t>(got);
}

struct TFigures
{
    std::size_t Bytes = 0;
    double Read = 1e9, Load = 1e9, Iterate = 1e9, Parse = 1e9;
};

TFigures Measure(const std::string& path, bool xml)
{
    TFigures f;
    const std::string bytes = ReadFileBytes(path);
    for (int k = 0; k < Rounds; ++k) {
        auto start = Clock::now();
        f.Bytes = ReadOnce(path);
        f.Read = std::min(f.Read, Seconds(start));

        if (xml) {
            // What libxml2 alone takes to parse the same bytes into a tree, for comparison.
            start = Clock::now();
            xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                        XML_PARSE_NONET);
            xmlFreeDoc(doc);
            f.Parse = std::min(f.Parse, Seconds(start));
        }

        TClientDataSet ds;
        start = Clock::now();
        ds.LoadFromFile(path);
        f.Load = std::min(f.Load, Seconds(start));

        start = Clock::now();
        std::size_t textBytes = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (TField* field : ds.Fields())
                textBytes += field->AsString().size();
        f.Iterate = std::min(f.Iterate, Seconds(start));
        if (ds.RecordCount() != Rows || textBytes == 0)
            std::exit(1);
    }
    return f;
}

void Print(const char* form, const TFigures& f, bool xml)
{
    std::printf("%s packet: %d rows x 12 fields, %zu bytes, best of %d rounds\n", form, Rows, f.Bytes,
                Rounds);
    std::printf("  one read of the file (baseline): %8.2f ms\n", f.Read * 1e3);
    if (xml)
        std::printf("  libxml2 parsing it into a tree:  %8.2f ms  (%.2f x the read)\n", f.Parse * 1e3,
                    f.Parse / f.Read);
    std::printf("  load data set:                   %8.2f ms  = %.3f us/row\n", f.Load * 1e3,
                f.Load * 1e6 / Rows);
    std::printf("  iterate, every field as text:    %8.2f ms  = %.3f us/row\n", f.Iterate * 1e3,
                f.Iterate * 1e6 / Rows);
    std::printf("  ratio load / read:               %8.2f (aim: at most 4)\n", f.Load / f.Read);
}

} // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path();
    const std::string binary = (folder / "bench_datapacket.cds").string();
    const std::string xml = (folder / "bench_datapacket.xml").string();
    const auto defs = Definitions();
    const auto rows = MakeRows();
    std::vector<const TRecord*> pointers;
    for (const auto& r : rows)
        pointers.push_back(&r);
    WriteFileAtomically(binary, WriteBinaryDataPacket(defs, pointers));
    WriteFileAtomically(xml, WriteXmlDataPacket(defs, pointers));

    const TFigures b = Measure(binary, false);
    const TFigures x = Measure(xml, true);
    std::filesystem::remove(binary);
    std::filesystem::remove(xml);
    Print("binary", b, false);
    Print("XML", x, true);
    return 0;
}

// Loads a binary data packet of 100,000 rows by 12 fields (texts, whole numbers, floats, dates) and reads
// every field of every row as text. Prints the time per row and the ratio of loading to merely reading
// the file's bytes into memory, both measured in this run (best of several).
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Repeats = 7;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string MakePacket()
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
    std::vector<const TRecord*> pointers;
    for (const auto& r : rows)
        pointers.push_back(&r);
    return WriteBinaryDataPacket({defs.begin(), defs.end()}, pointers);
}

} // namespace

int main()
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_datapacket.cds").string();
    WriteFileAtomically(path, MakePacket());

    double read = 1e9, load = 1e9, iterate = 1e9;
    std::size_t bytes = 0, textBytes = 0;
    for (int k = 0; k < Repeats; ++k) {
        auto start = Clock::now();
        bytes = ReadFileBytes(path).size();
        read = std::min(read, Seconds(start));

        TClientDataSet ds;
        start = Clock::now();
        ds.LoadFromFile(path);
        load = std::min(load, Seconds(start));

        start = Clock::now();
        textBytes = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (TField* field : ds.Fields())
                textBytes += field->AsString().size();
        iterate = std::min(iterate, Seconds(start));
        if (ds.RecordCount() != Rows)
            return 1;
    }
    std::filesystem::remove(path);
    std::printf("packet: %d rows x 12 fields, %zu bytes; %zu bytes of field text per pass\n", Rows, bytes,
                textBytes);
    std::printf("read file bytes (baseline): %8.2f ms\n", read * 1e3);
    std::printf("load data set:              %8.2f ms  = %.2f us/row\n", load * 1e3, load * 1e6 / Rows);
    std::printf("iterate, every field text:  %8.2f ms  = %.2f us/row\n", iterate * 1e3, iterate * 1e6 / Rows);
    std::printf("ratio load / plain read:    %8.2f (aim: at most 10)\n", load / read);
    return 0;
}

// Loads a data packet of 100,000 rows by 12 fields (texts, whole numbers, floats, dates), in the binary and
// in the XML form, and reads every field of every row as text. The baseline is the least any load must
// do: one read of the file into a buffer sized from fstat; for the XML form also that read followed by a
// libxml2 SAX2 pass that only counts the rows, the floor of any XML reader on libxml2. Prints the best and
// the median of several rounds of each and the ratios, all measured in this run.
// The first load in a new process is measured apart, since a program loads its packets once: each round
// starts this program twice (with --first), once to load the binary packet into a data set and once to run
// the minimal eager decoder on the same large memory, and compares their times and page faults.
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/memory/LargeMemory.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The binary form's second baseline: a minimal eager decoder of this benchmark's packet (header, field
// descriptors, parameters skipped, every row into fixed 8-byte slots with its texts in one arena for the
// whole packet, windows-1250 text decoded like the loader does), on the loader's large memory. No checks
// beyond what it needs not to read past the end: the floor a complete loader can approach.
struct TEagerPacket
{
    TLargeArray<std::uint64_t> Slots; // rows x fields; a text is its offset and length in the arena
    TLargeText Arena;
    std::size_t Rows = 0;
};

// The file's bytes in large memory, as the loader reads them.
TLargeText ReadIntoLargeMemory(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        std::exit(1);
    TLargeText bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (got != st.st_size)
        std::exit(1);
    return bytes;
}

struct TEagerInput
{
    const unsigned char* At;
    const unsigned char* End;

    std::uint64_t Unsigned(int size)
    {
        if (End - At < size)
            std::exit(1);
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= static_cast<std::uint64_t>(At[i]) << (8 * i);
        At += size;
        return v;
    }
    const unsigned char* Skip(std::uint64_t size)
    {
        if (static_cast<std::uint64_t>(End - At) < size)
            std::exit(1);
        const unsigned char* start = At;
        At += size;
        return start;
    }
    void SkipProperty()
    {
        Skip(Unsigned(1));
        const auto size = static_cast<int>(Unsigned(2));
        const auto type = Unsigned(2);
        if (type & 0x80)
            Skip(Unsigned(4) * static_cast<std::uint64_t>(size));
        else if (type & 0x40)
            Skip(Unsigned(size));
        else
            Skip(static_cast<std::uint64_t>(size));
    }
};

TEagerPacket DecodeEagerly(const std::string& path)
{
    const TLargeText bytes = ReadIntoLargeMemory(path);
    TEagerInput in{reinterpret_cast<const unsigned char*>(bytes.data()),
                   reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size()};
    in.Skip(12);
    const auto fieldCount = static_cast<std::size_t>(in.Unsigned(2));
    const auto rowCount = static_cast<std::size_t>(in.Unsigned(4));
    in.Skip(6);
    struct TCol
    {
        int Size, Base;
        bool Varying;
    };
    std::vector<TCol> cols;
    for (std::size_t f = 0; f < fieldCount; ++f) {
        in.Skip(in.Unsigned(1));
        const auto size = static_cast<int>(in.Unsigned(2));
        const auto type = in.Unsigned(2);
        in.Skip(2);
        for (auto props = in.Unsigned(2); props > 0; --props)
            in.SkipProperty();
        cols.push_back({size, static_cast<int>(type & 0x3F), (type & 0x40) != 0});
    }
    for (auto params = in.Unsigned(2); params > 0; --params)
        in.SkipProperty();
    TEagerPacket packet;
    packet.Rows = rowCount;
    packet.Slots = TLargeArray<std::uint64_t>(rowCount * fieldCount);
    std::memset(packet.Slots.get(), 0, rowCount * fieldCount * sizeof(std::uint64_t));
    packet.Arena.reserve(bytes.size());
    const std::size_t bitmapBytes = (fieldCount + 3) / 4;
    for (std::size_t r = 0; r < rowCount; ++r) {
        in.Skip(1);
        const unsigned char* bitmap = in.Skip(bitmapBytes);
        std::uint64_t* slots = packet.Slots.get() + r * fieldCount;
        for (std::size_t f = 0; f < fieldCount; ++f) {
            if ((bitmap[f / 4] >> (2 * (f % 4))) & 3)
                continue;
            const TCol& c = cols[f];
            if (c.Base == 9) {
                const std::uint64_t length =
                    c.Varying ? in.Unsigned(c.Size) : static_cast<std::uint64_t>(c.Size);
                const unsigned char* text = in.Skip(length);
                const std::string_view raw(reinterpret_cast<const char*>(text), length);
                const std::size_t offset = packet.Arena.size();
                bool ascii = true;
                for (unsigned char ch : raw)
                    ascii = ascii && ch < 0x80;
                if (ascii)
                    packet.Arena.append(raw);
                else
                    packet.Arena.append(CodePageToUtf8(raw, TCodePage::Windows1250));
                slots[f] = offset | (static_cast<std::uint64_t>(packet.Arena.size() - offset) << 32);
            } else if (c.Base == 1 || c.Base == 2) {
                slots[f] = in.Unsigned(c.Size);
            } else {
                in.Skip(
                    static_cast<std::uint64_t>(c.Size)); // floats and dates: their 8 or 4 bytes as they are
            }
        }
    }
    return packet;
}

// The XML baseline: the read, then a SAX2 pass with the reader's own parser options that counts ROW
// elements and does nothing else.
std::size_t SaxCount(const std::string& path)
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
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                            const xmlChar**, int, int, const xmlChar**) {
        auto* context = static_cast<xmlParserCtxtPtr>(ctx);
        if (std::strcmp(reinterpret_cast<const char*>(name), "ROW") == 0)
            ++*static_cast<std::size_t*>(context->_private);
    };
    std::size_t rows = 0;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    *context->sax = sax;
    context->_private = &rows;
    xmlDoc* doc =
        xmlCtxtReadMemory(context, buffer.get(), static_cast<int>(got), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return rows;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Best(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

struct TFigures
{
    std::size_t Bytes = 0;
    std::vector<double> Read, Load, Iterate, Parse, Sax, Eager;
};

TFigures Measure(const std::string& path, bool xml)
{
    TFigures f;
    const std::string bytes = ReadFileBytes(path);
    for (int k = 0; k < Rounds; ++k) {
        auto start = Clock::now();
        f.Bytes = ReadOnce(path);
        f.Read.push_back(Seconds(start));

        if (!xml) {
            start = Clock::now();
            if (DecodeEagerly(path).Rows != Rows)
                std::exit(1);
            f.Eager.push_back(Seconds(start));
        }
        if (xml) {
            start = Clock::now();
            if (SaxCount(path) != Rows)
                std::exit(1);
            f.Sax.push_back(Seconds(start));
            // What libxml2 alone takes to parse the same bytes into a tree, for comparison.
            start = Clock::now();
            xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                        XML_PARSE_NONET);
            xmlFreeDoc(doc);
            f.Parse.push_back(Seconds(start));
        }

        TClientDataSet ds;
        start = Clock::now();
        ds.LoadFromFile(path);
        f.Load.push_back(Seconds(start));

        start = Clock::now();
        std::size_t textBytes = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (TField* field : ds.Fields())
                textBytes += field->AsString().size();
        f.Iterate.push_back(Seconds(start));
        if (ds.RecordCount() != Rows || textBytes == 0)
            std::exit(1);
    }
    return f;
}

void Print(const char* form, const TFigures& f, bool xml)
{
    std::printf("%s packet: %d rows x 12 fields, %zu bytes, best (median) of %d rounds\n", form, Rows,
                f.Bytes, Rounds);
    std::printf("  one read of the file (baseline): %8.2f ms (%.2f)\n", Best(f.Read) * 1e3,
                Median(f.Read) * 1e3);
    if (!xml)
        std::printf("  minimal eager decoder (baseline): %7.2f ms (%.2f)\n", Best(f.Eager) * 1e3,
                    Median(f.Eager) * 1e3);
    if (xml) {
        std::printf("  read and SAX2 count (baseline):  %8.2f ms (%.2f)\n", Best(f.Sax) * 1e3,
                    Median(f.Sax) * 1e3);
        std::printf("  libxml2 parsing it into a tree:  %8.2f ms  (%.2f x the read)\n", Best(f.Parse) * 1e3,
                    Best(f.Parse) / Best(f.Read));
    }
    std::printf("  load data set:                   %8.2f ms (%.2f) = %.3f us/row\n", Best(f.Load) * 1e3,
                Median(f.Load) * 1e3, Best(f.Load) * 1e6 / Rows);
    std::printf("  iterate, every field as text:    %8.2f ms  = %.3f us/row\n", Best(f.Iterate) * 1e3,
                Best(f.Iterate) * 1e6 / Rows);
    std::printf("  ratio load / read:               %8.2f, median %.2f\n", Best(f.Load) / Best(f.Read),
                Median(f.Load) / Median(f.Read));
    if (!xml)
        std::printf("  ratio load / eager decoder:      %8.2f, median %.2f (aim: at most 1.3)\n",
                    Best(f.Load) / Best(f.Eager), Median(f.Load) / Median(f.Eager));
    if (xml)
        std::printf("  ratio load / SAX2 count:         %8.2f, median %.2f (aim: at most 2)\n",
                    Best(f.Load) / Best(f.Sax), Median(f.Load) / Median(f.Sax));
}

// A row of 100,000 attributes (a hostile or broken packet) is refused by a scan before libxml2, whose check
// for duplicate attributes takes quadratic time; the floor is one pass counting the "=" signs.
void RefuseWideRow()
{
    std::string bytes =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
        "</FIELDS></METADATA><ROWDATA><ROW";
    for (int a = 0; a < 100000; ++a)
        bytes += " a" + std::to_string(a) + "=\"x\"";
    bytes += "/></ROWDATA></DATAPACKET>";
    std::vector<double> refuse, scan;
    for (int k = 0; k < Rounds; ++k) {
        auto start = Clock::now();
        const auto signs = std::count(bytes.begin(), bytes.end(), '=');
        scan.push_back(Seconds(start));
        if (signs < 100000)
            std::exit(1);
        start = Clock::now();
        try {
            ReadDataPacket(bytes, "wide.xml");
            std::exit(1);
        } catch (const EDatabaseError&) {
        }
        refuse.push_back(Seconds(start));
    }
    std::printf("XML row of 100,000 attributes, %zu bytes, best (median) of %d rounds\n", bytes.size(),
                Rounds);
    std::printf("  counting its \"=\" (baseline):    %8.3f ms (%.3f)\n", Best(scan) * 1e3,
                Median(scan) * 1e3);
    std::printf("  refused by the reader:           %8.3f ms (%.3f), ratio %.1f\n", Best(refuse) * 1e3,
                Median(refuse) * 1e3, Best(refuse) / Best(scan));
}

double CpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Report(double seconds, const rusage& before, const rusage& after)
{
    std::printf("%.9f %.9f %ld\n", seconds, CpuSeconds(after) - CpuSeconds(before),
                after.ru_minflt - before.ru_minflt);
}

// One first load in this process: the time and the page faults of loading the binary packet into a data set
// ("load"), of reading its packet alone ("read") or of the eager decoder ("eager"), printed as "<seconds>
// <processor seconds> <faults>": on a busy machine the processor time shows what the wall time hides.
int FirstLoad(const std::string& what, const std::string& path)
{
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    std::size_t rows = 0;
    if (what == "load") {
        TClientDataSet ds;
        ds.LoadFromFile(path);
        rows = static_cast<std::size_t>(ds.RecordCount());
        const double seconds = Seconds(start);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        Report(seconds, before, after);
    } else if (what == "read") {
        const TDataPacket packet = ReadDataPacketFile(path);
        rows = packet.Rows.size();
        const double seconds = Seconds(start);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        Report(seconds, before, after);
    } else {
        const TEagerPacket packet = DecodeEagerly(path);
        rows = packet.Rows;
        const double seconds = Seconds(start);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        Report(seconds, before, after);
    }
    return rows == Rows ? 0 : 1;
}

struct TFirst
{
    double Seconds = 0;
    double Cpu = 0;
    long Faults = 0;
};

// Starts this program with --first and reads back its figures.
TFirst RunFirst(const char* what, const std::string& path)
{
    int out[2];
    if (::pipe(out) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    std::string flag = "--first";
    std::string kind = what;
    std::string file = path;
    char* argv[] = {self.data(), flag.data(), kind.data(), file.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ) != 0)
        std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    TFirst first;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %ld", &first.Seconds, &first.Cpu, &first.Faults) != 3)
        std::exit(1);
    return first;
}

void MeasureFirstLoads(const std::string& path)
{
    constexpr int FirstRounds = 11;
    std::vector<double> load, read, eager, loadCpu, eagerCpu, loadFaults, readFaults, eagerFaults;
    for (int k = 0; k < FirstRounds; ++k) {
        // Alternating, so that what the machine does meanwhile falls on all.
        const TFirst e = RunFirst("eager", path);
        const TFirst l = RunFirst("load", path);
        const TFirst r = RunFirst("read", path);
        eager.push_back(e.Seconds);
        load.push_back(l.Seconds);
        eagerCpu.push_back(e.Cpu);
        loadCpu.push_back(l.Cpu);
        read.push_back(r.Seconds);
        eagerFaults.push_back(static_cast<double>(e.Faults));
        loadFaults.push_back(static_cast<double>(l.Faults));
        readFaults.push_back(static_cast<double>(r.Faults));
    }
    std::printf("binary packet, first load in a new process, best (median) of %d processes each\n",
                FirstRounds);
    std::printf("  minimal eager decoder, same memory (baseline): %7.2f ms (%.2f), %.0f page faults\n",
                Best(eager) * 1e3, Median(eager) * 1e3, Median(eagerFaults));
    std::printf("  load data set:                                 %7.2f ms (%.2f), %.0f page faults\n",
                Best(load) * 1e3, Median(load) * 1e3, Median(loadFaults));
    std::printf("    of which reading the packet:                 %7.2f ms (%.2f), %.0f page faults\n",
                Best(read) * 1e3, Median(read) * 1e3, Median(readFaults));
    std::printf("  ratio first load / eager decoder:              %7.2f, median %.2f (aim: at most 1.5)\n",
                Best(load) / Best(eager), Median(load) / Median(eager));
    std::printf(
        "  the same in processor time:                    %7.2f, median %.2f (%.2f ms against %.2f ms)\n",
        Best(loadCpu) / Best(eagerCpu), Median(loadCpu) / Median(eagerCpu), Median(loadCpu) * 1e3,
        Median(eagerCpu) * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--first")
        return FirstLoad(argv[2], argv[3]);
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

    MeasureFirstLoads(binary);
    const TFigures b = Measure(binary, false);
    const TFigures x = Measure(xml, true);
    std::filesystem::remove(binary);
    std::filesystem::remove(xml);
    Print("binary", b, false);
    Print("XML", x, true);
    RefuseWideRow();
    return 0;
}

// Starts Kalvex26 on the fallback form's example (a list of employees from a data packet) and on the same
// parameter file with generated packets of 500, 5,000 and 20,000 employees, then on the monthly report's
// example and on that report with its own wide payroll packet grown to 5,000 rows (every row a regular
// one, so the set-up gives each an identifier), and measures the time from the start until its window is
// set up and the program idle (it prints "ready" then, see TScriptedRun; only the first line counts). The
// baseline, started the same way in the same run, is a bare Qt program that shows one dialog. Both run on
// the offscreen platform; best and median of several rounds.
//
// Usage: StartupBench [--bare]   (the second form is the bare program). KALVEX_BENCH_KEEP=1 keeps the
// generated folders for a closer look (a profiler run of one start).
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The machine's speed moves during a run (a virtual machine shares its host); with fewer rounds one of the
// two programs sometimes met no quiet moment, and the example came out slower than its 5,000-row form.
constexpr int Rounds = 15;

// The bare program: one dialog, reported ready once it is shown, active and the event loop idle.
int Bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Seznam zaměstnanců"));
    layout->addWidget(new QPushButton("Tisk"));
    dialog.show();
    dialog.activateWindow();
    QTimer idle;
    QObject::connect(&idle, &QTimer::timeout, [&] {
        if (dialog.isActiveWindow()) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    idle.start(0);
    return app.exec();
}

// Seconds from the start of argv (in folder) until it prints "ready"; a negative figure when it does not.
double SecondsToReady(const std::vector<std::string>& arguments, const std::string& folder)
{
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "KALVEX26_BENCH_READY=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "KALVEX26_", 9) != 0)
            environment.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    double seconds = -1;
    std::string output;
    char block[64];
    for (ssize_t n; !failed && (n = ::read(pipe[0], block, sizeof block)) > 0;) {
        output.append(block, static_cast<std::size_t>(n));
        if (output.find("ready\n") != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    ::close(pipe[0]);
    int status = 0;
    while (!failed && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return seconds;
}

// A folder with the example's parameter file and a packet of the example's columns with the given number
// of employees (0: the example's own packet).
std::string PrepareCase(const std::string& root, int employees)
{
    const std::string example = KALVEX_OSTATNI_EXAMPLE;
    const std::string folder = root + "/" + std::to_string(employees);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(example + "/Ostatni.ini", folder + "/Ostatni.ini",
                               std::filesystem::copy_options::overwrite_existing);
    if (employees == 0) {
        std::filesystem::copy_file(example + "/Zamestnanci.cds", folder + "/Zamestnanci.cds",
                                   std::filesystem::copy_options::overwrite_existing);
        return folder;
    }
    TClientDataSet ds;
    ds.LoadFromFile(example + "/Zamestnanci.cds");
    const int given = ds.RecordCount();
    std::vector<std::vector<std::string>> rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<std::string> row;
        for (TField* field : ds.Fields())
            row.push_back(field->AsString());
        rows.push_back(row);
    }
    for (int i = given; i < employees; ++i) {
        const auto& like = rows[static_cast<std::size_t>(i % given)];
        ds.Append();
        for (std::size_t f = 0; f < like.size(); ++f) {
            TField* field = ds.Fields()[static_cast<int>(f)];
            if (f == 0)
                field->SetAsInteger(1000 + i);
            else
                field->SetAsString(like[f]);
        }
        ds.Post();
    }
    WriteFileAtomically(folder + "/Zamestnanci.cds", ds.SaveToBytes());
    return folder;
}

// A folder with the monthly report's example, its payroll packet grown to the given number of rows by
// copies of its main rows under new employee numbers (0: the example as it is).
std::string PrepareMonthlyReport(const std::string& root, int rows)
{
    const std::string example = KALVEX_JMHZ_EXAMPLE;
    const std::string folder = root + "/jmhz-" + std::to_string(rows);
    std::filesystem::create_directories(folder);
    for (const char* name :
         {"JMHZ-XML.ini", "HlMzda.cds", "HlDeti.cds", "HlSlevySP.cds", "HlSouhrn.cds", "paramwin.000"})
        std::filesystem::copy_file(example + "/" + name, folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    if (rows == 0)
        return folder;
    TClientDataSet ds;
    ds.LoadFromFile(example + "/HlMzda.cds");
    std::vector<std::vector<std::string>> mainRows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName("HlCisPrac")->AsInteger() != 0)
            continue;
        std::vector<std::string> row;
        for (TField* field : ds.Fields())
            row.push_back(field->IsNull() ? std::string("\x01") : field->AsString());
        mainRows.push_back(row);
    }
    const int cisPrac = ds.FieldByName("CisPrac")->Index();
    for (int i = ds.RecordCount(); i < rows; ++i) {
        const auto& like = mainRows[static_cast<std::size_t>(i) % mainRows.size()];
        ds.Append();
        for (std::size_t f = 0; f < like.size(); ++f) {
            TField* field = ds.Fields()[static_cast<int>(f)];
            if (static_cast<int>(f) == cisPrac)
                field->SetAsInteger(1000 + i);
            else if (like[f] != "\x01")
                field->SetAsString(like[f]);
        }
        ds.Post();
    }
    WriteFileAtomically(folder + "/HlMzda.cds", ds.SaveToBytes());
    return folder;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double LoadSeconds(const std::string& packet)
{
    double best = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        TClientDataSet ds;
        const auto start = std::chrono::steady_clock::now();
        ds.LoadFromFile(packet);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Milliseconds per megabyte to take fresh memory from the system and touch it once (best of the rounds), in
// small pages or in huge ones where the system gives them: what a start pays for every megabyte its data
// need, which differs widely between machines (a virtual machine can ask its host for each page).
double FreshMemoryMsPerMb(bool hugePages)
{
    constexpr std::size_t Size = 8u << 20, Huge = 2u << 20;
    double best = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        void* memory =
            ::mmap(nullptr, Size + Huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return -1;
        auto* aligned =
            reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(memory) + Huge - 1) / Huge * Huge);
        if (hugePages)
            ::madvise(aligned, Size, MADV_HUGEPAGE);
        for (std::size_t i = 0; i < Size; i += 4096)
            static_cast<volatile char*>(aligned)[i] = 1;
        ::munmap(memory, Size + Huge);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best * 1e3 / 8;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0)
        return Bare(argc, argv);

    const std::string root =
        (std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(::getpid()))).string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf(
        "start until set up and idle, best of %d rounds (offscreen platform); ratios against the bare "
        "Qt program showing one dialog\n",
        Rounds);
    // "load" is the packet's LoadFromFile alone, in this process (best of the rounds), for comparison.
    std::printf("%-8s %-10s %10s %12s %10s %8s %8s\n", "form", "rows", "bare (ms)", "Kalvex26 (ms)",
                "load (ms)", "x bare", "median");
    int status = 0;
    struct TCase
    {
        std::string Name, Folder, Packet;
        std::vector<std::string> Arguments;
        std::string FreshHandOff; // copied over the folder's hand-off before every start
    };
    std::vector<TCase> cases;
    for (int employees : {0, 500, 5000, 20000}) {
        const std::string folder = PrepareCase(root, employees);
        cases.push_back({"Ostatni", folder, folder + "/Zamestnanci.cds", {KALVEX26_EXE, "Ostatni.ini"}, ""});
    }
    for (int rows : {0, 5000}) {
        const std::string folder = PrepareMonthlyReport(root, rows);
        cases.push_back({"JMHZ",
                         folder,
                         folder + "/HlMzda.cds",
                         {KALVEX26_EXE, "JMHZ-XML.ini"},
                         std::string(KALVEX_JMHZ_EXAMPLE) + "/paramwin.000"});
    }
    for (const TCase& c : cases) {
        std::vector<double> bare, program;
        for (int round = 0; round < Rounds; ++round) {
            if (!c.FreshHandOff.empty())
                std::filesystem::copy_file(c.FreshHandOff, c.Folder + "/paramwin.000",
                                           std::filesystem::copy_options::overwrite_existing);
            const double b = SecondsToReady({self, "--bare"}, c.Folder);
            const double p = SecondsToReady(c.Arguments, c.Folder);
            if (b < 0 || p < 0) {
                std::printf("%s did not report ready\n", b < 0 ? "the bare program" : "Kalvex26");
                status = 1;
                break;
            }
            bare.push_back(b);
            program.push_back(p);
        }
        if (bare.empty())
            continue;
        TClientDataSet count;
        count.LoadFromFile(c.Packet);
        const double bestBare = *std::min_element(bare.begin(), bare.end());
        const double bestProgram = *std::min_element(program.begin(), program.end());
        std::printf("%-8s %-10d %10.1f %12.1f %10.2f %8.2f %8.2f\n", c.Name.c_str(), count.RecordCount(),
                    bestBare * 1e3, bestProgram * 1e3, LoadSeconds(c.Packet) * 1e3, bestProgram / bestBare,
                    Median(program) / Median(bare));
    }
    std::printf("aims: at most 1.2 with the example, at most 1.5 with the monthly report's 5,000 rows\n");
    std::printf("fresh memory on this machine: %.2f ms per MB touched in 4 KB pages, %.2f in 2 MB pages "
                "(the 5,000-row report's packet takes about 10 MB: its file, a slot for each of its 610,000 "
                "values and its texts, in 2 MB pages where the system gives them)\n",
                FreshMemoryMsPerMb(false), FreshMemoryMsPerMb(true));
    if (!std::getenv("KALVEX_BENCH_KEEP"))
        std::filesystem::remove_all(root);
    else
        std::printf("cases kept in %s\n", root.c_str());
    return status;
}

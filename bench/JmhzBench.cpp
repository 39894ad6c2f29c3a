// The monthly employer report, built from data sets in memory and saved to its file as the program does.
// 1. One full package (1,364 employees and 136 secondary records: 1,500 person forms, the most the authority
//    takes; whole-crown amounts): building and saving against libxml2 saving the finished document to a
//    file of its own (xmlSaveFormatFileEnc), in the same run.
// 2. The cost per payroll row through the program's own path (build, save, schema check) up to the
//    authority's limit, and through the generator alone (build and save, the limit lifted for this
//    benchmark only) from 500 to 50,000 employees: it should stay flat as the payroll grows.
// 3. Outside the timing it validates the document once against the authority's schema, then compares the
//    program's schema check with xmllint's on the same file, each in a process of its own (time and peak
//    memory).
//
// Usage: JmhzBench [--validate file | --measure program arguments...]   (the two forms run the checks)
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlSchema.h"
#include "tests/support/TJmhzDataSets.h"

#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Opakovani = 9;
constexpr int OpakovaniKontroly = 5;
constexpr const char* Schema = KALVEX_JMHZ_SCHEMA;

double Sekundy(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The program's check, as the report's manager runs it on a saved file.
int Validuj(const std::string& soubor)
{
    const TXmlSchema schema(Schema, NamespaceCSSZ(CestaNamespaceJMHZ));
    const auto chyba = schema.ValidateFile(soubor);
    if (chyba)
        std::fprintf(stderr, "%s, line %d: %s\n", soubor.c_str(), chyba->Line, chyba->Reason.c_str());
    return chyba ? 1 : 0;
}

struct TBeh
{
    double Sekund = 1e9;
    long MaxKiB = 0;
    bool Uspech = true;
};

// Runs the argument vector (no shell) with its output discarded and waits for it: wall time and the
// child's peak memory.
TBeh Spust(char* const* argv)
{
    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_addopen(&akce, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&akce, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    TBeh beh;
    const int chyba = posix_spawnp(&pid, argv[0], &akce, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akce);
    if (chyba != 0) {
        beh.Uspech = false;
        return beh;
    }
    int status = 0;
    struct rusage spotreba
    {
    };
    while (::wait4(pid, &status, 0, &spotreba) < 0 && errno == EINTR) {
    }
    beh.Sekund = Sekundy(std::chrono::steady_clock::now() - start);
    beh.MaxKiB = spotreba.ru_maxrss;
    beh.Uspech = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return beh;
}

// A child started straight from this large process would report this process's memory as its peak (Linux
// carries the peak of the replaced memory over an exec), so each check is started from a fresh, small copy
// of the benchmark ("--measure"), which reports the figures on its standard output.
int Mer(char* const* argv)
{
    const TBeh beh = Spust(argv);
    std::printf("%.6f %ld %d\n", beh.Sekund, beh.MaxKiB, beh.Uspech ? 1 : 0);
    return 0;
}

TBeh Zmer(const std::vector<std::string>& argumenty)
{
    std::vector<std::string> vse = {"/proc/self/exe", "--measure"};
    vse.insert(vse.end(), argumenty.begin(), argumenty.end());
    std::vector<char*> argv;
    for (const auto& a : vse)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int roura[2];
    if (::pipe(roura) != 0)
        return TBeh{1e9, 0, false};
    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_adddup2(&akce, roura[1], 1);
    posix_spawn_file_actions_addclose(&akce, roura[0]);
    pid_t pid = 0;
    const int chyba = posix_spawn(&pid, argv[0], &akce, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akce);
    ::close(roura[1]);
    std::string vystup;
    char blok[256];
    for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;)
        vystup.append(blok, static_cast<std::size_t>(n));
    ::close(roura[0]);
    if (chyba != 0)
        return TBeh{1e9, 0, false};
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    TBeh beh;
    int uspech = 0;
    if (std::sscanf(vystup.c_str(), "%lf %ld %d", &beh.Sekund, &beh.MaxKiB, &uspech) != 3)
        return TBeh{1e9, 0, false};
    beh.Uspech = uspech == 1;
    return beh;
}

double Median(std::vector<double> hodnoty)
{
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

struct TCasy
{
    std::vector<double> Generuj, Zaklad;
    std::size_t Bajtu = 0;
    int Mezd = 0, Deti = 0;
};

// The generator with the authority's package limit lifted: the build's scaling is measured past it. Never
// used by the program.
class TGenerujJMHZBezLimitu : public TGenerujJMHZ
{
public:
    using TGenerujJMHZ::TGenerujJMHZ;
    void ZrusLimit()
    {
        FMaxFormularuOsob = std::numeric_limits<int>::max();
        FMaxCisPrac = std::numeric_limits<int>::max();
    }
};

enum class TCesta
{
    Generator, // build and save the file
    Program,   // build, save and check the file against the schema, as the report's manager does
};

// One report size: its data sets, made once, and the times of the rounds run on them. Each round builds and
// saves the report; its baseline is libxml2 saving the finished document to a file of its own.
class TMereni
{
public:
    TMereni(int zamestnancu, TCesta cesta, const std::string& soubor)
        : FZamestnancu(zamestnancu), FCesta(cesta), FSoubor(soubor), FData(std::make_unique<TJmhzDataSets>())
    {
        NaplnVelkePodani(*FData, zamestnancu);
        FCasy.Mezd = FData->Mzdy.RecordCount();
        FCasy.Deti = FData->Deti.RecordCount();
    }
    ~TMereni() { std::filesystem::remove(Zaklad()); }
    TMereni(const TMereni&) = delete;
    TMereni& operator=(const TMereni&) = delete;

    int Zamestnancu() const { return FZamestnancu; }
    const TCasy& Casy() const { return FCasy; }

    void Kolo()
    {
        TGenerujJMHZBezLimitu generator([] { return EncodeDate(2026, 4, 8); });
        if (FCesta == TCesta::Generator)
            generator.ZrusLimit();
        generator.SetDataSetMzda(&FData->Mzdy);
        generator.SetDataSetDeti(&FData->Deti);
        generator.SetDataSetSlevaSP(&FData->SlevySP);
        generator.SetDataSetSouhrn(&FData->Souhrn);
        generator.SetFormatFile("XML");
        bool platny = true;
        generator.SetZobrazZpravu([&platny](const std::string& zprava) {
            platny = false;
            std::fprintf(stderr, "%s\n", zprava.c_str());
        });

        const auto start = std::chrono::steady_clock::now();
        generator.Generuj();
        if (FCesta == TCesta::Program)
            platny = generator.Uloz(FSoubor);
        else
            generator.XMLDoc().SaveToFile(FSoubor);
        const auto built = std::chrono::steady_clock::now();
        xmlSaveFormatFileEnc(Zaklad().c_str(), generator.XMLDoc().Raw(), "UTF-8", 1);
        const auto saved = std::chrono::steady_clock::now();
        FCasy.Bajtu = std::filesystem::file_size(FSoubor);
        if (!platny || std::filesystem::file_size(Zaklad()) != FCasy.Bajtu) {
            std::printf("the report of %d employees was not saved whole or not valid\n", FZamestnancu);
            std::exit(1);
        }
        FCasy.Generuj.push_back(Sekundy(built - start));
        FCasy.Zaklad.push_back(Sekundy(saved - built));
    }

private:
    std::string Zaklad() const { return FSoubor + ".libxml2"; }

    int FZamestnancu;
    TCesta FCesta;
    std::string FSoubor;
    std::unique_ptr<TJmhzDataSets> FData;
    TCasy FCasy;
};

double Nejlepsi(const std::vector<double>& hodnoty)
{
    return *std::min_element(hodnoty.begin(), hodnoty.end());
}

// Prints the cost per payroll row at each size and each size's cost against the smallest's. The sizes take
// their rounds in turn, so that a slower or faster spell of the machine falls on all of them alike.
void VypisNaRadek(const char* nazev, const std::vector<int>& velikosti, TCesta cesta,
                  const std::string& soubor)
{
    std::printf("cost per payroll row, %s:\n", nazev);
    std::vector<std::unique_ptr<TMereni>> mereni;
    for (const int zamestnancu : velikosti)
        mereni.push_back(std::make_unique<TMereni>(zamestnancu, cesta, soubor));
    auto kolPro = [](int zamestnancu) {
        return zamestnancu >= 50000 ? 3 : (zamestnancu >= 5000 ? 5 : Opakovani);
    };
    // Each round starts at another size: a round runs slower right after a larger one has given its memory
    // back.
    for (int kolo = 0; kolo < Opakovani; ++kolo)
        for (std::size_t i = 0; i < mereni.size(); ++i) {
            TMereni& m = *mereni[(i + static_cast<std::size_t>(kolo)) % mereni.size()];
            if (kolo < kolPro(m.Zamestnancu()))
                m.Kolo();
        }
    double prvniNej = 0, prvniMed = 0, nejnizsi = 1e9, nejvyssi = 0;
    for (const auto& m : mereni) {
        const TCasy& casy = m->Casy();
        const double nej = Nejlepsi(casy.Generuj) * 1e6 / casy.Mezd;
        const double med = Median(casy.Generuj) * 1e6 / casy.Mezd;
        if (prvniNej == 0)
            prvniNej = nej, prvniMed = med;
        nejnizsi = std::min(nejnizsi, nej / prvniNej);
        nejvyssi = std::max(nejvyssi, nej / prvniNej);
        std::printf("  %6d employees, %6d rows: %.1f us per row (best of %d), median %.1f us; "
                    "against %d employees: %.2f, median %.2f\n",
                    m->Zamestnancu(), casy.Mezd, nej, kolPro(m->Zamestnancu()), med, velikosti.front(),
                    nej / prvniNej, med / prvniMed);
    }
    std::printf("  range against %d employees: %.2f to %.2f (aim: within 0.75 to 1.25)\n", velikosti.front(),
                nejnizsi, nejvyssi);
}

TBeh NejlepsiZ(const std::vector<std::string>& argumenty)
{
    TBeh nejlepsi;
    for (int i = 0; i < OpakovaniKontroly; ++i) {
        const TBeh beh = Zmer(argumenty);
        nejlepsi.Uspech = nejlepsi.Uspech && beh.Uspech;
        nejlepsi.Sekund = std::min(nejlepsi.Sekund, beh.Sekund);
        nejlepsi.MaxKiB = nejlepsi.MaxKiB == 0 ? beh.MaxKiB : std::min(nejlepsi.MaxKiB, beh.MaxKiB);
    }
    return nejlepsi;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--validate") == 0)
        return Validuj(argv[2]);
    if (argc > 2 && std::strcmp(argv[1], "--measure") == 0)
        return Mer(argv + 2);

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string soubor = (std::filesystem::temp_directory_path() / "bench_jmhz.xml").string();
    // The program looks for the schema in its folder.
    SetProgramFolder(std::filesystem::path(Schema).parent_path().string());

    TMereni plnyBalik(ZamestnancuPlnehoBaliku, TCesta::Generator, soubor);
    for (int kolo = 0; kolo < Opakovani; ++kolo)
        plnyBalik.Kolo();
    const TCasy& balik = plnyBalik.Casy();
    const std::string xml = ReadFileBytes(soubor);
    std::size_t formularu = 0;
    for (std::size_t at = xml.find("<n1:formularOsoby>"); at != std::string::npos;
         at = xml.find("<n1:formularOsoby>", at + 1))
        ++formularu;
    std::printf("JMHZ: %d payroll rows, %d dependants, %zu person forms, %zu bytes of XML\n", balik.Mezd,
                balik.Deti, formularu, xml.size());
    std::printf("build and save to the file:                 %.3f s (best of %d), median %.3f s\n",
                Nejlepsi(balik.Generuj), Opakovani, Median(balik.Generuj));
    std::printf("baseline, libxml2 saving the built document: %.3f s, median %.3f s\n",
                Nejlepsi(balik.Zaklad), Median(balik.Zaklad));
    std::printf("ratio against libxml2 saving the built document: %.2f, median %.2f (aim: at most 2)\n",
                Nejlepsi(balik.Generuj) / Nejlepsi(balik.Zaklad),
                Median(balik.Generuj) / Median(balik.Zaklad));

    VypisNaRadek("the program's path (build, save, schema check), up to the authority's limit",
                 {500, 1000, ZamestnancuPlnehoBaliku}, TCesta::Program, soubor);
    VypisNaRadek("the generator alone (build and save), past the limit", {500, 5000, 50000},
                 TCesta::Generator, soubor);

    WriteFileAtomically(soubor, xml);
    if (Validuj(soubor) != 0) {
        std::printf("the document is NOT valid against %s\n", Schema);
        return 1;
    }
    std::printf("valid against %s\n", Schema);
    const TBeh program = NejlepsiZ({"/proc/self/exe", "--validate", soubor});
    const TBeh xmllint = NejlepsiZ({"xmllint", "--noout", "--schema", Schema, soubor});
    std::filesystem::remove(soubor);
    std::printf("schema check of %zu bytes, own process, best of %d:  program %.3f s, %ld KiB peak; xmllint "
                "%.3f s, %ld KiB peak\n",
                xml.size(), OpakovaniKontroly, program.Sekund, program.MaxKiB, xmllint.Sekund,
                xmllint.MaxKiB);
    if (!program.Uspech || !xmllint.Uspech)
        std::printf("a check FAILED (program: %s, xmllint: %s)\n", program.Uspech ? "ok" : "failed",
                    xmllint.Uspech ? "ok" : "failed");
    else
        std::printf("program / xmllint: %.2f of its time, %.3f of its memory\n",
                    program.Sekund / xmllint.Sekund,
                    static_cast<double>(program.MaxKiB) / static_cast<double>(xmllint.MaxKiB));
    std::printf("(aims: at most 0.6 of its time, 0.15 of its memory)\n");
    return 0;
}

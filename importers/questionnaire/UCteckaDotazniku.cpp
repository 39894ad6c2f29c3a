#include "importers/questionnaire/UCteckaDotazniku.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/process/TProcess.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The run's folders are "quenrith-" followed by the six characters mkdtemp chooses.
const std::string PredponaSlozky = "quenrith-";
constexpr std::size_t DelkaNazvuSlozky = 9 + 6;

std::filesystem::path NadrazenaSlozka(const std::string& nadrazena)
{
    return nadrazena.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(nadrazena);
}

// Whether the open folder is still the one at the path (not removed or replaced meanwhile).
bool JeToTaSlozka(int slozka, const std::string& cesta)
{
    struct stat otevrena = {};
    struct stat naCeste = {};
    return ::fstat(slozka, &otevrena) == 0 && ::lstat(cesta.c_str(), &naCeste) == 0 &&
           otevrena.st_dev == naCeste.st_dev && otevrena.st_ino == naCeste.st_ino;
}

int OtevriSlozku(const std::string& cesta)
{
    return ::open(cesta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The JSON is read whole: a file over the limit is refused before it can fill the memory.
std::string PrectiJSON(const std::string& cesta)
{
    const int soubor = OpenRegularFileForReading(cesta);
    if (soubor < 0)
        throw Exception("Soubor JSON dotazníku nelze otevřít");
    const std::string text = ReadOpenedFile(soubor, cesta, MaxVelikostJSON);
    if (text.size() > MaxVelikostJSON)
        throw Exception("Soubor JSON dotazníku je větší než 4 MB");
    return text;
}

std::string Duvod(const TProcessResult& vysledek, const TCteckaDotazniku& ctecka)
{
    if (!vysledek.Started)
        return "Program Pelmorix nelze spustit (" + vysledek.Error + ")";
    if (vysledek.TimedOut)
        return "Program Pelmorix neskončil do " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ctecka.Timeout).count()) +
               " s a byl ukončen";
    if (vysledek.Signaled)
        return "Program Pelmorix skončil signálem " + std::to_string(vysledek.Signal);
    if (vysledek.ExitCode != 0)
        return "Program Pelmorix skončil s kódem " + std::to_string(vysledek.ExitCode);
    return "Program Pelmorix skončil chybou";
}

// The first line the reader wrote to its error output: its own words on what went wrong.
std::string PrvniRadekChyb(const std::string& cesta)
{
    if (!FileExists(cesta))
        return {};
    const std::string text = ReadFileBytes(cesta);
    std::size_t zacatek = 0;
    while (zacatek < text.size()) {
        const std::size_t konec = std::min(text.find('\n', zacatek), text.size());
        std::string radek = text.substr(zacatek, konec - zacatek);
        while (!radek.empty() && static_cast<unsigned char>(radek.back()) <= ' ')
            radek.pop_back();
        radek.erase(0, std::min(radek.find_first_not_of(" \t"), radek.size()));
        if (!radek.empty())
            return radek.substr(0, 300);
        zacatek = konec + 1;
    }
    return {};
}

void SmazSoubor(const std::string& cesta)
{
    std::error_code chyba;
    std::filesystem::remove(cesta, chyba);
}

std::unique_ptr<TUdajeZamestnance> PrectiDotaznik(const TDTO_Zamestnanec& zamestnanec,
                                                  const std::string& cestaJSON,
                                                  const TCteckaDotazniku& ctecka)
{
    // Both paths absolute: a name starting with "-" cannot pass for an option, and the reader's own
    // working folder does not matter.
    const std::string pdf = std::filesystem::absolute(zamestnanec.DotaznikPDF).lexically_normal().string();
    TProcessOptions volby;
    volby.Timeout = ctecka.Timeout;
    volby.OwnProcessGroup = true;
    volby.ErrorOutputFile = cestaJSON + ".err";
    const TProcessResult vysledek = RunProcess(ctecka.Program, {pdf, cestaJSON}, volby);
    if (!vysledek.Succeeded()) {
        const std::string vlastni = PrvniRadekChyb(volby.ErrorOutputFile);
        throw Exception(Duvod(vysledek, ctecka) + (vlastni.empty() ? "" : ": " + vlastni));
    }
    if (!FileExists(cestaJSON))
        throw Exception("Program Pelmorix nevytvořil soubor JSON");
    const std::string text = PrectiJSON(cestaJSON);
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    NactiDotaznikZJSON(*dotaznik, text, cestaJSON);
    return std::make_unique<TUdajeZamestnance>(zamestnanec.CisPrac, std::move(dotaznik));
}

} // namespace

TCteckaDotazniku CteckaVeSlozceProgramu()
{
    TCteckaDotazniku ctecka;
#ifdef _WIN32
    ctecka.Program = ProgramFolder() + "Pelmorix.exe";
#else
    ctecka.Program = ProgramFolder() + "Pelmorix";
#endif
    return ctecka;
}

TDocasnaSlozka::TDocasnaSlozka(const std::string& nadrazena)
{
    // Another start's cleaning may take the folder between mkdtemp and the lock: then make a new one.
    for (int pokus = 0; pokus < 10; ++pokus) {
        std::string vzor = (NadrazenaSlozka(nadrazena) / (PredponaSlozky + "XXXXXX")).string();
        if (!::mkdtemp(vzor.data()))
            break;
        const int zamek = OtevriSlozku(vzor);
        if (zamek >= 0 && ::flock(zamek, LOCK_EX) == 0 && JeToTaSlozka(zamek, vzor)) {
            FZamek = zamek;
            FCesta = IncludeTrailingPathDelimiter(vzor);
            return;
        }
        if (zamek >= 0)
            ::close(zamek);
    }
    throw Exception("Dočasnou složku pro dotazníky nelze vytvořit");
}

TDocasnaSlozka::~TDocasnaSlozka()
{
    std::error_code chyba;
    std::filesystem::remove_all(FCesta, chyba);
    ::close(FZamek);
}

std::string TDocasnaSlozka::NovySouborJSON()
{
    return FCesta + "dotaznik" + std::to_string(++FPocetSouboru) + ".json";
}

void TDocasnaSlozka::SmazPozustatky(const std::string& nadrazena)
{
    std::vector<std::string> kandidati;
    std::error_code chyba;
    for (std::filesystem::directory_iterator polozka(NadrazenaSlozka(nadrazena), chyba), konec;
         !chyba && polozka != konec; polozka.increment(chyba)) {
        const std::string nazev = polozka->path().filename().string();
        if (nazev.size() == DelkaNazvuSlozky && nazev.starts_with(PredponaSlozky))
            kandidati.push_back(polozka->path().string());
    }
    for (const std::string& cesta : kandidati) {
        // Not a link, this user's own, and no living run holds it.
        const int slozka = OtevriSlozku(cesta);
        if (slozka < 0)
            continue;
        struct stat info = {};
        if (::fstat(slozka, &info) == 0 && info.st_uid == ::geteuid() &&
            ::flock(slozka, LOCK_EX | LOCK_NB) == 0 && JeToTaSlozka(slozka, cesta))
            std::filesystem::remove_all(cesta, chyba);
        ::close(slozka);
    }
}

std::unique_ptr<TUdajeZamestnance> ZpracujDotaznik(const TDTO_Zamestnanec& zamestnanec,
                                                   TDocasnaSlozka& slozka, const TCteckaDotazniku& ctecka)
{
    // A name of its own for every questionnaire: whatever a killed reader might still write cannot land
    // in the next employee's answers.
    const std::string cestaJSON = slozka.NovySouborJSON();
    try {
        auto udaje = PrectiDotaznik(zamestnanec, cestaJSON, ctecka);
        SmazSoubor(cestaJSON);
        SmazSoubor(cestaJSON + ".err");
        return udaje;
    } catch (const std::exception& e) {
        SmazSoubor(cestaJSON);
        SmazSoubor(cestaJSON + ".err");
        throw Exception("Dotazník zaměstnance " + std::to_string(zamestnanec.CisPrac) + " (" +
                        zamestnanec.DotaznikPDF + "): " + e.what());
    }
}

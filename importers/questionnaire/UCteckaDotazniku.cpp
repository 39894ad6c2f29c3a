#include "importers/questionnaire/UCteckaDotazniku.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/process/TProcess.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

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
    volby.ErrorOutputFile = cestaJSON + ".err";
    const TProcessResult vysledek = RunProcess(ctecka.Program, {pdf, cestaJSON}, volby);
    if (!vysledek.Succeeded()) {
        const std::string vlastni = PrvniRadekChyb(volby.ErrorOutputFile);
        throw Exception(Duvod(vysledek, ctecka) + (vlastni.empty() ? "" : ": " + vlastni));
    }
    if (!FileExists(cestaJSON))
        throw Exception("Program Pelmorix nevytvořil soubor JSON");
    const std::string text = ReadFileBytes(cestaJSON);
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    NactiDotaznikZJSON(*dotaznik, text);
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

TDocasnaSlozka::TDocasnaSlozka()
{
    std::string vzor = (std::filesystem::temp_directory_path() / "quenrith-XXXXXX").string();
    if (!::mkdtemp(vzor.data()))
        throw Exception("Dočasnou složku pro dotazníky nelze vytvořit");
    FCesta = IncludeTrailingPathDelimiter(vzor);
}

TDocasnaSlozka::~TDocasnaSlozka()
{
    std::error_code chyba;
    std::filesystem::remove_all(FCesta, chyba);
}

std::unique_ptr<TUdajeZamestnance> ZpracujDotaznik(const TDTO_Zamestnanec& zamestnanec,
                                                   const std::string& slozkaJSON,
                                                   const TCteckaDotazniku& ctecka)
{
    // One name reused for every employee, deleted before and after: no answer of the previous employee
    // can be read as this one's.
    const std::string cestaJSON = IncludeTrailingPathDelimiter(slozkaJSON) + "dotaznik.json";
    SmazSoubor(cestaJSON);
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

#include "importers/questionnaire/UCteckaDotazniku.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/process/TProcess.h"
#include "platform/core/types/Exception.h"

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
    const TProcessResult vysledek = RunProcess(ctecka.Program, {pdf, cestaJSON}, volby);
    if (!vysledek.Succeeded())
        throw Exception(Duvod(vysledek, ctecka));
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
        return udaje;
    } catch (const std::exception& e) {
        SmazSoubor(cestaJSON);
        throw Exception("Dotazník zaměstnance " + std::to_string(zamestnanec.CisPrac) + " (" +
                        zamestnanec.DotaznikPDF + "): " + e.what());
    }
}

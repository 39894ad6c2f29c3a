#pragma once
// The questionnaire reader run: the outside program Pelmorix turns a filled PDF form into a JSON file,
// which is read into the questionnaire model and mapped onto the employee's data. No Qt.
#include "importers/questionnaire/UDTO_Zamestnanec.h"
#include "importers/questionnaire/UUdajeZamestnance.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// Which reader runs and how long it may take.
struct TCteckaDotazniku
{
    /// Absolute path of the reader program.
    std::string Program;
    /// A reader still running after this is killed and reported.
    std::chrono::milliseconds Timeout{std::chrono::seconds(120)};
};

/// The reader installed with the program: "Pelmorix" in the program folder ("Pelmorix.exe" on Windows).
TCteckaDotazniku CteckaVeSlozceProgramu();

/// The largest JSON file a questionnaire may give: a filled form is a few kilobytes.
inline constexpr std::size_t MaxVelikostJSON = 4 * 1024 * 1024;

// A private folder (mode 0700) for the reader's JSON files, made for one run and removed with everything
// in it when the object goes: the answers hold birth numbers and bank accounts. The folder is locked while
// the object lives, so that a later start can tell the leftover of a killed run from a folder in use.
class TDocasnaSlozka
{
public:
    /// Makes the folder in nadrazena (the system's temporary folder when empty).
    explicit TDocasnaSlozka(const std::string& nadrazena = std::string());
    ~TDocasnaSlozka();
    TDocasnaSlozka(const TDocasnaSlozka&) = delete;
    TDocasnaSlozka& operator=(const TDocasnaSlozka&) = delete;
    /// The folder with a trailing '/'.
    const std::string& Cesta() const { return FCesta; }
    /// A JSON file name in the folder that no earlier call of this folder has given.
    std::string NovySouborJSON();

    /// Removes the folders that runs killed before they could remove their own: every folder of ours in
    /// nadrazena (the system's temporary folder when empty) that belongs to this user and no living run
    /// holds locked.
    static void SmazPozustatky(const std::string& nadrazena = std::string());

private:
    std::string FCesta;
    int FZamek = -1;
    int FPocetSouboru = 0;
};

/// Runs the reader on the employee's PDF with a new JSON file of slozka, reads the JSON and makes the
/// employee data. Every failure (reader not started, killed, crashed, ended with a code other than 0, no
/// JSON, a JSON over MaxVelikostJSON, bad JSON, an answer that does not convert) raises Exception naming
/// the employee and the PDF. The reader runs in a process group of its own, which is killed when it ends.
std::unique_ptr<TUdajeZamestnance> ZpracujDotaznik(const TDTO_Zamestnanec& zamestnanec,
                                                   TDocasnaSlozka& slozka, const TCteckaDotazniku& ctecka);

#pragma once
// The questionnaire reader run: the outside program Pelmorix turns a filled PDF form into a JSON file,
// which is read into the questionnaire model and mapped onto the employee's data. No Qt.
#include "importers/questionnaire/UDTO_Zamestnanec.h"
#include "importers/questionnaire/UUdajeZamestnance.h"

#include <chrono>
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

// A private folder (mode 0700) for the reader's JSON files, made for one run and removed with everything
// in it when the object goes: the answers hold birth numbers and bank accounts.
class TDocasnaSlozka
{
public:
    TDocasnaSlozka();
    ~TDocasnaSlozka();
    TDocasnaSlozka(const TDocasnaSlozka&) = delete;
    TDocasnaSlozka& operator=(const TDocasnaSlozka&) = delete;
    /// The folder with a trailing '/'.
    const std::string& Cesta() const { return FCesta; }

private:
    std::string FCesta;
};

/// Runs the reader on the employee's PDF with the JSON file in slozkaJSON, reads the JSON and makes the
/// employee data. Every failure (reader not started, killed, crashed, ended with a code other than 0, no
/// JSON, bad JSON, an answer that does not convert) raises Exception naming the employee and the PDF.
std::unique_ptr<TUdajeZamestnance> ZpracujDotaznik(const TDTO_Zamestnanec& zamestnanec,
                                                   const std::string& slozkaJSON,
                                                   const TCteckaDotazniku& ctecka);

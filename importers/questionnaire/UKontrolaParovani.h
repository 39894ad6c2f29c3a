#pragma once
// The pairing check before filing: each questionnaire's surname, first name and birth number against what
// the employee list holds of the employee it is attached to, and one PDF attached to several employees.
// Only what both sides hold is compared: an answer left empty proves nothing. No Qt.
#include "importers/questionnaire/UDTO_Zamestnanec.h"
#include "importers/questionnaire/UTransferUdajeZam.h"

#include <string>
#include <vector>

/// An employee whose questionnaire may be someone else's, with each reason as a Czech phrase.
struct TNesouladDotazniku
{
    int CisPrac = 0;
    std::string PriJmeno;
    std::string DotaznikPDF;
    std::vector<std::string> Rozdily;

    /// The question put to the clerk: the employee, the file, the reasons, whether to file it all the same.
    std::string Otazka() const;
    /// The line naming it among those left out: the employee, the file and the reasons.
    std::string Popis() const;
};

/// The list's "PriJmeno" ("Příjmení, Jméno", or the two parted by a blank) as surname and first name.
void RozdelPriJmeno(const std::string& PriJmeno, std::string& Prijmeni, std::string& Jmeno);
/// Whether two names are the same person's: blanks around and between words and letter case do not count
/// (Czech letters included).
bool StejneJmeno(const std::string& a, const std::string& b);

/// The employees of the run (in seznam) whose data made from the questionnaire (in udaje, matched by
/// employee number) disagree with the list, or whose PDF is also attached to another employee and names
/// neither their surname nor their birth number; in list order. The rightful holder of a file attached
/// twice (surname or birth number the same, nothing different) is not among them.
std::vector<TNesouladDotazniku> NajdiNesoulady(const TSeznamZamestnancu& seznam,
                                               const TSeznamUdajeZam& udaje);

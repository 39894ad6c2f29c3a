#pragma once
// TDTO_Zamestnanec: one employee of the list who has a questionnaire PDF, handed to the run.
#include <memory>
#include <string>
#include <vector>

class TDTO_Zamestnanec
{
public:
    int CisPrac = 0;
    /// The path as the list stores it (not trimmed).
    std::string DotaznikPDF;
    /// What the list holds of the person, for the pairing check: "PriJmeno" and, where the list has the
    /// field, "RodneCislo" (else empty).
    std::string PriJmeno;
    std::string RodneCislo;
};

using TSeznamZamestnancu = std::vector<std::unique_ptr<TDTO_Zamestnanec>>;

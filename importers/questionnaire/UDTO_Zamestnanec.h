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
};

using TSeznamZamestnancu = std::vector<std::unique_ptr<TDTO_Zamestnanec>>;

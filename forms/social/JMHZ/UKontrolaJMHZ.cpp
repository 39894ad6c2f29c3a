/*
 * Checks the summary's month and year and every payroll row's employee number before anything is
 * written. Each refusal goes through Odmitni, which appends NicNeulozenoJMHZ to the reason.
 */
#include "forms/social/JMHZ/UKontrolaJMHZ.h"

#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <string>

namespace {

[[noreturn]] void Odmitni(const std::string& Duvod)
{
    throw Exception(Duvod + " " + NicNeulozenoJMHZ);
}

} // namespace

// Moves both cursors: Souhrn stays on its first row, and on success Mzdy is rewound to its first
// row so later readers start at the top. On a refusal Mzdy is left on the offending row. With
// MaxCisPrac 9999, numbers 0 and 9999 pass, and 10000 and -1 are refused.
void ZkontrolujDataJMHZ(TClientDataSet& Souhrn, TClientDataSet& Mzdy, int MaxCisPrac)
{
    Souhrn.First();
    const int mesic = Souhrn.FieldByName("Mesic")->AsInteger();
    if (mesic < 1 || mesic > 12)
        Odmitni(PopisRadku(Souhrn) + ", pole „Mesic“: měsíc " + std::to_string(mesic) +
                " není měsíc roku (1 až 12).");
    const int rok = Souhrn.FieldByName("Rok")->AsInteger();
    if (rok < 1)
        Odmitni(PopisRadku(Souhrn) + ", pole „Rok“: rok " + std::to_string(rok) + " není rok.");
    // The list keeps four digits of each number: a longer one would pair an identifier with another employee.
    for (Mzdy.First(); !Mzdy.Eof(); Mzdy.Next()) {
        const int cisPrac = Mzdy.FieldByName("CisPrac")->AsInteger();
        if (cisPrac < 0 || cisPrac > MaxCisPrac)
            Odmitni(PopisRadku(Mzdy) + ", pole „CisPrac“: číslo pracovníka " + std::to_string(cisPrac) +
                    " se nevejde do seznamu identifikátorů (nejvýše " + std::to_string(MaxCisPrac) + ").");
    }
    Mzdy.First();
}

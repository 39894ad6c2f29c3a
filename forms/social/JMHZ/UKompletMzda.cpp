/*
 * Gathers one employee's payroll rows and dependants by pointer and derives the values the report
 * writes once per employee. There are three kinds of value: single values read from the first main
 * record (HlCisPrac 0), values read from the last record appended, and sums over every record.
 * Rows arrive through PridejMzdu and PridejDite, and the order of appending decides which record
 * is last. Missing records give a default value rather than an error. A sum whose addition raises
 * EConvertError is turned into a message naming the employee and the field.
 */
#include "forms/social/JMHZ/UKompletMzda.h"

#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <cstdint>

// Every row is appended, main or not. If several main records arrive, the last one sets FCisPrac
// and FPriJmeno, while HlavniMzda still returns the first. The name is Prijmeni, one space, then
// Jmeno.
void TKompletMzda::PridejMzdu(const TMzda* Mzda)
{
    FSeznamMezd.push_back(Mzda);
    if (Mzda->HlCisPrac == 0) {
        FCisPrac = Mzda->CisPrac;
        FPriJmeno = Mzda->Prijmeni + " " + Mzda->Jmeno;
    }
}

void TKompletMzda::PridejDite(const TDeti* Dite)
{
    FSeznamDeti.push_back(Dite);
}

// A linear scan in appending order; nullptr when no row is main, which Hlavni turns into a default
// value.
const TMzda* TKompletMzda::HlavniMzda() const
{
    for (const TMzda* mzda : FSeznamMezd)
        if (mzda->HlCisPrac == 0)
            return mzda;
    return nullptr;
}

// The last row appended, whatever its HlCisPrac, so the caller's appending order decides the
// Posledni values.
const TMzda* TKompletMzda::PosledniMzda() const
{
    return FSeznamMezd.empty() ? nullptr : FSeznamMezd.back();
}

// Reads the member through a pointer-to-member of type T. With no main record, T{} gives false for
// bool and a default amount for Currency.
template <typename T> T TKompletMzda::Hlavni(T TMzda::*Udaj) const
{
    const TMzda* mzda = HlavniMzda();
    return mzda ? mzda->*Udaj : T{};
}

Currency TKompletMzda::Posledni(Currency TMzda::*Udaj) const
{
    const TMzda* mzda = PosledniMzda();
    return mzda ? mzda->*Udaj : Currency();
}

// Adds the rows in appending order, starting from the default amount, so an employee with no rows
// gets that amount. The Currency addition raising EConvertError is rethrown as Exception with the
// employee number, Pole and the largest amount of INT64_MAX units.
Currency TKompletMzda::Soucet(Currency TMzda::*Udaj, const char* Pole) const
{
    Currency soucet;
    for (const TMzda* mzda : FSeznamMezd) {
        try {
            soucet += mzda->*Udaj;
        } catch (const EConvertError&) {
            throw Exception("Zaměstnanec číslo " + std::to_string(FCisPrac) + ", pole „" + Pole +
                            "“: součet za všechny mzdy zaměstnance přesahuje největší částku " +
                            CastkaVeZprave(Currency::FromUnits(INT64_MAX)) +
                            ". Zkontrolujte částky tohoto pole u mezd zaměstnance.");
        }
    }
    return soucet;
}

bool TKompletMzda::Prohlaseni() const
{
    return Hlavni(&TMzda::Prohlaseni);
}
bool TKompletMzda::Srazkova() const
{
    return Hlavni(&TMzda::Srazkova);
}
Currency TKompletMzda::ZakladZalohy() const
{
    return Hlavni(&TMzda::ZakladZalohy);
}
Currency TKompletMzda::GetDanZPrijmu() const
{
    return Hlavni(&TMzda::DanPrijmu);
}
Currency TKompletMzda::DanPoSleve() const
{
    return Hlavni(&TMzda::DanPoSleve);
}
Currency TKompletMzda::DanBonus() const
{
    return Hlavni(&TMzda::DanBonus);
}
Currency TKompletMzda::SlevaPopl() const
{
    return Hlavni(&TMzda::SlevaPopl);
}
Currency TKompletMzda::SlevaInval1() const
{
    return Hlavni(&TMzda::SlevaInval1);
}
Currency TKompletMzda::SlevaInval3() const
{
    return Hlavni(&TMzda::SlevaInval3);
}
Currency TKompletMzda::SlevaZTPP() const
{
    return Hlavni(&TMzda::SlevaZTPP);
}
Currency TKompletMzda::ZvyhodDeti() const
{
    return Hlavni(&TMzda::ZvyhodDeti);
}
Currency TKompletMzda::SlevaDeti() const
{
    return Hlavni(&TMzda::SlevaDeti);
}
Currency TKompletMzda::DanSrazkou() const
{
    return Hlavni(&TMzda::DanSrazkou);
}
Currency TKompletMzda::DanSrazkouNerez() const
{
    return Hlavni(&TMzda::DanSrazkouNerez);
}
bool TKompletMzda::Exekuce() const
{
    return Hlavni(&TMzda::Exekuce);
}

Currency TKompletMzda::UhrnPrijmu() const
{
    return Posledni(&TMzda::UhrnPrijmu);
}
Currency TKompletMzda::OdmenyNerezCel() const
{
    return Posledni(&TMzda::OdmenyNerezCel);
}
Currency TKompletMzda::OsvobozPrijmy() const
{
    return Posledni(&TMzda::OsvobozPrijmy);
}
Currency TKompletMzda::CistyPrijem() const
{
    return Posledni(&TMzda::CistyPrijem);
}

Currency TKompletMzda::ExekuceKc() const
{
    return Soucet(&TMzda::ExekuceKc, "ExekuceKc");
}
Currency TKompletMzda::ZdrPojPod() const
{
    return Soucet(&TMzda::ZdrPojPod, "ZdrPojPod");
}
Currency TKompletMzda::ZdrPoj() const
{
    return Soucet(&TMzda::ZdrPoj, "ZdrPoj");
}

// Static, so callers can test a code without an employee; an empty code is never a child.
bool TKompletMzda::JeDiteKod(const std::string& Kod)
{
    // Only the first character counts: "1x" is a first child as well.
    return !Kod.empty() && (Kod[0] == '1' || Kod[0] == '2' || Kod[0] == '3');
}

// Both conditions are needed: a dependant with Kod "2" but UplatSniz false is not counted.
int TKompletMzda::PocetZvyhodDeti() const
{
    int pocet = 0;
    for (const TDeti* dite : FSeznamDeti)
        if (JeDiteKod(dite->Kod) && dite->UplatSniz)
            ++pocet;
    return pocet;
}

// An exact comparison: "J1" or "j" is not counted.
int TKompletMzda::PocetJinaOsoba() const
{
    int pocet = 0;
    for (const TDeti* dite : FSeznamDeti)
        if (dite->Kod == "J")
            ++pocet;
    return pocet;
}

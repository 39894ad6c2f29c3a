#pragma once
// TKompletMzda: all payroll rows, dependants and the premium discount of one employee, and the values the
// monthly report writes once per employee: from the main record, from the last record, or summed.
// It refers to its rows and owns none of them.
#include "forms/social/JMHZ/UDeti.h"
#include "forms/social/JMHZ/UMzda.h"
#include "forms/social/JMHZ/USlevaSP.h"

#include <string>
#include <vector>

class TKompletMzda
{
public:
    /// Appends the record; a main record (HlCisPrac 0) also gives the employee its number and name.
    void PridejMzdu(const TMzda* Mzda);
    void PridejDite(const TDeti* Dite);

    // From the first main record; 0, false or no date when there is none.
    bool Prohlaseni() const;
    bool Srazkova() const;
    Currency ZakladZalohy() const;
    Currency DanPrijmu() const { return GetDanZPrijmu(); }
    Currency GetDanZPrijmu() const;
    Currency DanPoSleve() const;
    Currency DanBonus() const;
    Currency SlevaPopl() const;
    Currency SlevaInval1() const;
    Currency SlevaInval3() const;
    Currency SlevaZTPP() const;
    Currency ZvyhodDeti() const;
    Currency SlevaDeti() const;
    Currency DanSrazkou() const;
    Currency DanSrazkouNerez() const;
    bool Exekuce() const;

    // From the last record, main or secondary; 0 for no records.
    Currency UhrnPrijmu() const;
    Currency OdmenyNerezCel() const;
    Currency OsvobozPrijmy() const;
    Currency CistyPrijem() const;

    // Sums over all records.
    Currency ExekuceKc() const;
    Currency ZdrPojPod() const;
    Currency ZdrPoj() const;

    /// Dependants whose Kod starts with "1", "2" or "3" and who claim the allowance.
    int PocetZvyhodDeti() const;
    /// Dependants whose Kod is exactly "J".
    int PocetJinaOsoba() const;

    // Kept by the payroll system for other forms; this report never has values for them.
    bool MzdaHotove() const { return false; }
    bool SrazkaProFirmu() const { return false; }
    TDate DenUhradyUP() const { return 0; }
    Currency SrazkaProFaKc() const { return {}; }
    Currency SrazkaSkody() const { return {}; }
    Currency SrazkaStrava() const { return {}; }
    Currency OdmenyNerez() const { return {}; }
    Currency PrispDuchodCelk() const { return {}; }
    Currency PrispPenPrip() const { return {}; }
    Currency PrispDoplnPen() const { return {}; }
    Currency PrispPenPoj() const { return {}; }
    Currency PrispZivPoj() const { return {}; }
    Currency PrispDlInv() const { return {}; }
    Currency PrispPojPece() const { return {}; }

    int CisPrac() const { return FCisPrac; }
    const std::string& PriJmeno() const { return FPriJmeno; }
    const std::vector<const TMzda*>& SeznamMezd() const { return FSeznamMezd; }
    const std::vector<const TDeti*>& SeznamDeti() const { return FSeznamDeti; }
    const TSlevaSP* SlevaSP() const { return FSlevaSP; }
    void SetSlevaSP(const TSlevaSP* SlevaSP) { FSlevaSP = SlevaSP; }

    /// Whether a dependant's code makes it a child for the allowance (first character "1" to "3").
    static bool JeDiteKod(const std::string& Kod);

private:
    const TMzda* HlavniMzda() const;
    const TMzda* PosledniMzda() const;
    template <typename T> T Hlavni(T TMzda::*Udaj) const;
    Currency Posledni(Currency TMzda::*Udaj) const;
    /// The sum over every record; a sum beyond what an amount holds is refused naming the employee and Pole.
    Currency Soucet(Currency TMzda::*Udaj, const char* Pole) const;

    std::vector<const TMzda*> FSeznamMezd;
    std::vector<const TDeti*> FSeznamDeti;
    const TSlevaSP* FSlevaSP = nullptr;
    int FCisPrac = 0;
    std::string FPriJmeno;
};

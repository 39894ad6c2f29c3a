#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"

#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/TDateTime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string SloupecDne(int cislo)
{
    return "DatumPracoval" + std::to_string(cislo);
}

void PridejVypocteneSloupce(TClientDataSet& Hlaseni)
{
    TProceduryDataSet procedury(&Hlaseni);
    for (const char* krizek :
         {"KrizekHlasZamestnavatel", "KrizekHlasOsoby", "KrizekZacalPracovat", "KrizekNezacalPracovat"})
        procedury.PridejSloupecString(krizek, 1);
    for (int den = 1; den <= PocetDnuHZUPN; ++den)
        procedury.PridejSloupecDatum(SloupecDne(den));
    // Six ranges of "dd.mm.yyyy – dd.mm.yyyy" and the sentence before them.
    procedury.PridejSloupecString(SloupecDalsichDnuHZUPN, 250);
}

std::string Den(double den)
{
    return FormatDateTime("dd.mm.yyyy", den);
}

// Writes the days Od..Do (both rounded to whole days, halves to even) from column Sloupec on; returns the
// next free column.
int NastavDataVRozsahu(TClientDataSet& Hlaseni, int Sloupec, double Od, double Do)
{
    for (double den = std::nearbyint(Od); den <= std::nearbyint(Do) && Sloupec <= PocetDnuHZUPN; ++den)
        Hlaseni.FieldByName(SloupecDne(Sloupec++))->SetAsDateTime(den);
    return Sloupec;
}

void NastavDatumyPracoval(TClientDataSet& Hlaseni)
{
    for (int den = 1; den <= PocetDnuHZUPN; ++den)
        Hlaseni.FieldByName(SloupecDne(den))->Clear();
    int sloupec = 1;
    // The days the boxes have no room for, as ranges: the filing holds them, so the print names them too.
    double dalsichDnu = 0;
    std::string dalsiDny;
    for (int interval = 1; interval <= PocetIntervaluHZUPN; ++interval) {
        const TField& od = *Hlaseni.FieldByName("PracovalOd" + std::to_string(interval));
        const TField& konec = *Hlaseni.FieldByName("PracovalDo" + std::to_string(interval));
        if (od.IsNull() || JeDenNula(od))
            continue;
        // An empty end reads as the day zero, before every start: no day.
        const double zacatek = od.AsDateTime(), konecDne = konec.IsNull() ? 0 : konec.AsDateTime();
        const int volno = PocetDnuHZUPN + 1 - sloupec;
        sloupec = NastavDataVRozsahu(Hlaseni, sloupec, zacatek, konecDne);
        const double prvni = std::nearbyint(zacatek), posledni = std::nearbyint(konecDne);
        const double vRameccich = std::min<double>(std::max(0.0, posledni - prvni + 1), volno);
        const double zbytek = prvni + vRameccich;
        if (zbytek > posledni)
            continue;
        dalsichDnu += posledni - zbytek + 1;
        dalsiDny +=
            (dalsiDny.empty() ? "" : ", ") + Den(zbytek) + (zbytek < posledni ? " – " + Den(posledni) : "");
    }
    TField& dalsi = *Hlaseni.FieldByName(SloupecDalsichDnuHZUPN);
    if (dalsiDny.empty())
        dalsi.Clear();
    else
        dalsi.SetAsString("Další dny, kdy pojištěnec pracoval (" + FloatToStr(dalsichDnu) + "): " + dalsiDny);
}

void VypocetSloupcu(TClientDataSet& Hlaseni)
{
    const auto krizek = [&Hlaseni](const char* pole, bool podminka) {
        Hlaseni.FieldByName(pole)->SetAsString(podminka ? "X" : "");
    };
    const bool navrat = Hlaseni.FieldByName("IsNavratDoPrace")->AsBoolean();
    krizek("KrizekHlasZamestnavatel", true);
    krizek("KrizekHlasOsoby", false);
    krizek("KrizekZacalPracovat", navrat);
    krizek("KrizekNezacalPracovat", !navrat);
    NastavDatumyPracoval(Hlaseni);
}

} // namespace

const TTiskoveSloupce TiskoveSloupceHlasHZUPN{&PridejVypocteneSloupce, &VypocetSloupcu};

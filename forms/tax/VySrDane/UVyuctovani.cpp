/*
 * Helpers shared by both yearly settlements. They turn the settlement type into its schema letter
 * and write the monthly and yearly amount sentences from a table of attribute and quantity pairs.
 * Each amount's field is its quantity name plus a two-digit period.
 */
#include "forms/tax/VySrDane/UVyuctovani.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UZapisPole.h"
#include "frame/UFunkce.h"
#include "platform/core/types/Exception.h"

namespace {

// Writes one amount per table entry under Predpona plus the attribute, read from the quantity's
// field for Obdobi; with Predpona "s_" and Obdobi 13 this gives the year's totals.
void ZapisCastky(TZapisPole& Zapis, const std::vector<TCastkaObdobi>& Tabulka, int Obdobi,
                 const std::string& Predpona)
{
    for (const TCastkaObdobi& castka : Tabulka)
        Zapis.Castka(Predpona + castka.Atribut, PoleObdobi(castka.Velicina, Obdobi));
}

} // namespace

std::string UpravTypVyuctovani(const std::string& Typ, const std::string& Chyba)
{
    // An empty type is read as '\0', which matches no branch and so ends in the throw with Chyba.
    const char prvni = Typ.empty() ? '\0' : Typ[0];
    if (prvni == 'R')
        return "B";
    if (prvni == 'O' || prvni == 'D')
        return std::string(1, prvni);
    throw Exception(Chyba);
}

std::string PoleObdobi(const std::string& Velicina, int Obdobi)
{
    return Velicina + TFunkce::DoplnNulyZleva(Obdobi, 2);
}

void PridejVetyMesicu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings)
{
    for (int mesic = 1; mesic <= 12; ++mesic) {
        TZapisPole zapis(PridejVetu(Formular, "VetaO"), DataSet, AFormatSettings);
        ZapisCastky(zapis, Tabulka, mesic, "");
        zapis.Zapis().ZapisAtrNodeInteger("mesic", mesic);
    }
}

void PridejVetuSouctu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings)
{
    TZapisPole zapis(PridejVetu(Formular, "VetaS"), DataSet, AFormatSettings);
    ZapisCastky(zapis, Tabulka, 13, "s_");
}

/*
 * Writes period amounts and the settlement type for the settlement filings. Each TCastkaObdobi
 * pairs an attribute with a quantity name, and the field read is that name followed by the period
 * through PoleObdobi. PridejVetyMesicu adds twelve "VetaO" sentences for periods 1 to 12, and
 * PridejVetuSouctu adds one "VetaS" reading period 13 with attributes prefixed "s_".
 */
#include "forms/tax/UVyuctovani.h"

#include "forms/tax/UPisemnost.h"
#include "frame/UFunkce.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

namespace {

// Writes one currency attribute per table row, in table order, reading the field that PoleObdobi
// names for that period.
void ZapisCastky(TZapisDoXML& Zapis, const TClientDataSet& DataSet, const std::vector<TCastkaObdobi>& Tabulka,
                 int Obdobi, const std::string& Predpona)
{
    for (const TCastkaObdobi& castka : Tabulka)
        Zapis.ZapisAtrNodeCurrency(Predpona + castka.Atribut,
                                   DataSet.FieldByName(PoleObdobi(castka.Velicina, Obdobi))->AsCurrency());
}

} // namespace

std::string UpravTypVyuctovani(const std::string& Typ, const std::string& Chyba)
{
    // Only the first character decides: a type starting with 'R' becomes "B", one starting with
    // 'O' or 'D' keeps that letter, and an empty type or any other letter throws Chyba.
    const char prvni = Typ.empty() ? '\0' : Typ[0];
    if (prvni == 'R')
        return "B";
    if (prvni == 'O' || prvni == 'D')
        return std::string(1, prvni);
    throw Exception(Chyba);
}

std::string PoleObdobi(const std::string& Velicina, int Obdobi)
{
    // Appends the period, padded with DoplnNulyZleva to width 2, to the quantity name; callers
    // pass 1 to 12 and 13.
    return Velicina + TFunkce::DoplnNulyZleva(Obdobi, 2);
}

void PridejVetyMesicu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings)
{
    for (int mesic = 1; mesic <= 12; ++mesic) {
        // Each month gets a fresh "VetaO" and its own writer, with "mesic" written after that
        // month's amounts.
        TZapisDoXML zapis(PridejVetu(Formular, "VetaO"), AFormatSettings);
        ZapisCastky(zapis, DataSet, Tabulka, mesic, "");
        zapis.ZapisAtrNodeInteger("mesic", mesic);
    }
}

void PridejVetuSouctu(TXmlNode Formular, const TClientDataSet& DataSet,
                      const std::vector<TCastkaObdobi>& Tabulka, const TFormatSettings& AFormatSettings)
{
    TZapisDoXML zapis(PridejVetu(Formular, "VetaS"), AFormatSettings);
    // Period 13 holds the sums; with the "s_" prefix, the row "kc_dpsi01" is written as
    // "s_kc_dpsi01".
    ZapisCastky(zapis, DataSet, Tabulka, 13, "s_");
}

/*
 * Adds and fills the VAT header's print columns: three one-character crosses for the return type,
 * and the period columns without their zero placeholders. The cross and period helpers are
 * exported for other VAT headers. The columns are added to the closed data set and computed per
 * row.
 */
#include "forms/tax/DPH/UTiskoveSloupceDPH25.h"

#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

namespace {

void PridejVypSloupceHlava(TClientDataSet& HlavaDPH)
{
    TProceduryDataSet procedury(&HlavaDPH);
    procedury.PridejSloupecString("KrizekIsRadne", 1);
    procedury.PridejSloupecString("KrizekIsDodatecne", 1);
    procedury.PridejSloupecString("KrizekIsOpravne", 1);
    PridejSloupceObdobi(HlavaDPH);
}

void VypocetSloupcuHlava(TClientDataSet& HlavaDPH)
{
    // A Typ starting with "D" puts "X" in KrizekIsDodatecne and a blank in the other two.
    NastavKrizkyTypu(HlavaDPH, "Typ",
                     {{'R', "KrizekIsRadne"}, {'D', "KrizekIsDodatecne"}, {'O', "KrizekIsOpravne"}});
    VypocetSloupcuObdobi(HlavaDPH);
}

} // namespace

void NastavKrizkyTypu(TClientDataSet& Hlava, const std::string& PoleTypu,
                      std::initializer_list<std::pair<char, const char*>> Krizky)
{
    const std::string typ = TextPole(Hlava, PoleTypu);
    // Only the first character counts, untrimmed and case-sensitive, so "r" or " R" marks no
    // cross.
    for (const auto& [pismeno, sloupec] : Krizky)
        Hlava.FieldByName(sloupec)->SetAsString(!typ.empty() && typ[0] == pismeno ? "X" : " ");
}

void PridejSloupceObdobi(TClientDataSet& Hlava)
{
    TProceduryDataSet procedury(&Hlava);
    procedury.PridejSloupecString("TiskMesic", 2);
    procedury.PridejSloupecString("TiskCtvrtleti", 1);
    procedury.PridejSloupecString("TiskRok", 4);
}

void VypocetSloupcuObdobi(TClientDataSet& Hlava)
{
    const auto prepis = [&Hlava](const char* tiskovy, const char* pole, const char* nula) {
        const std::string text = TextPole(Hlava, pole);
        // The comparison with the placeholder is exact: Mesic "00" prints empty, while "03" prints
        // "03".
        Hlava.FieldByName(tiskovy)->SetAsString(text == nula ? std::string() : text);
    };
    prepis("TiskMesic", "Mesic", "00");
    prepis("TiskCtvrtleti", "Ctvrt", "0");
    prepis("TiskRok", "Rok", "0000");
}

const TTiskoveSloupce TiskoveSloupceDPH25Hlava{&PridejVypSloupceHlava, &VypocetSloupcuHlava};

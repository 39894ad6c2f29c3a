/*
 * Supplies the registration's computed print columns as a pair of functions: one adds the string
 * columns to the data set, the other fills them for the current row. Both walk the same Krizky
 * table, so a new check-box pair needs only a row there.
 */
#include "forms/social/Prihl/UTiskoveSloupcePrihl.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

// Each Boolean gets a pair of check boxes, "yes" then "no".
constexpr const char* Krizky[][3] = {{"MalyRozsah", "KrizekJeMalyRozsah", "KrizekNeniMalyRozsah"},
                                     {"Odstupne", "KrizekJeOdstupne", "KrizekNeniOdstupne"},
                                     {"OdstupneVypl", "KrizekJeVyplaceno", "KrizekNeniVyplaceno"}};

void PridejVypocteneSloupce(TClientDataSet& Prihl)
{
    TProceduryDataSet procedury(&Prihl);
    // "UprAkce" takes two characters; each check box takes one, enough for "X".
    procedury.PridejSloupecString("UprAkce", 2);
    for (const auto& krizek : Krizky) {
        procedury.PridejSloupecString(krizek[1], 1);
        procedury.PridejSloupecString(krizek[2], 1);
    }
}

void VypocetSloupcu(TClientDataSet& Prihl)
{
    for (const auto& krizek : Krizky) {
        // Exactly one box of each pair gets "X": "MalyRozsah" true gives KrizekJeMalyRozsah "X"
        // and KrizekNeniMalyRozsah empty.
        const bool hodnota = Prihl.FieldByName(krizek[0])->AsBoolean();
        Prihl.FieldByName(krizek[1])->SetAsString(hodnota ? "X" : "");
        Prihl.FieldByName(krizek[2])->SetAsString(hodnota ? "" : "X");
    }
    Prihl.FieldByName("UprAkce")->SetAsString(TFunkce::OdmazPocNuly(TextPole(Prihl, "Akce")));
}

} // namespace

const TTiskoveSloupce TiskoveSloupcePrihl{&PridejVypocteneSloupce, &VypocetSloupcu};

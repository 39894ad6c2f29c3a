/*
 * Adds six one-character check columns and a ten-character gender name to the report data set,
 * then fills them for each record from "Akce", "PrijemPoKonci" and "Pohlavi".
 */
#include "forms/social/HlasDPP/UTiskoveSloupceHlasDPP.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

namespace {

// The check boxes of the five action codes, in code order "1" to "5".
constexpr const char* KrizkyAkce[] = {"KrizekVykazPrijmu", "KrizekNastupDPP", "KrizekKonecDPP",
                                      "KrizekOprava", "KrizekStorno"};

void PridejVypocteneSloupce(TClientDataSet& HlasDPP)
{
    TProceduryDataSet procedury(&HlasDPP);
    for (const char* krizek : KrizkyAkce)
        procedury.PridejSloupecString(krizek, 1);
    procedury.PridejSloupecString("KrizekPrijemPo", 1);
    procedury.PridejSloupecString("NazevPohlavi", 10);
}

void VypocetSloupcu(TClientDataSet& HlasDPP)
{
    const auto krizek = [&HlasDPP](const char* pole, bool podminka) {
        HlasDPP.FieldByName(pole)->SetAsString(podminka ? "X" : "");
    };
    const bool prijemPo = HlasDPP.FieldByName("PrijemPoKonci")->AsBoolean();
    const std::string akce = TextPole(HlasDPP, "Akce");
    const std::string pohlavi = TextPole(HlasDPP, "Pohlavi");
    // A blank gender leaves "NazevPohlavi" untouched rather than clearing it; any first letter
    // other than "M" or "Z" writes an empty name.
    if (!TFunkce::Trim(pohlavi).empty())
        HlasDPP.FieldByName("NazevPohlavi")
            ->SetAsString(pohlavi[0] == 'M'   ? "muž"
                          : pohlavi[0] == 'Z' ? "žena"
                                              : "");
    // Code i+1 marks box i: "3" gives i = 2 and marks "KrizekKonecDPP". A code such as "03", " 3"
    // or "6" matches no box, so all five stay empty.
    for (int i = 0; i < 5; ++i)
        krizek(KrizkyAkce[i], akce == std::string(1, char('1' + i)));
    krizek("KrizekPrijemPo", prijemPo);
}

} // namespace

const TTiskoveSloupce TiskoveSloupceHlasDPP{&PridejVypocteneSloupce, &VypocetSloupcu};

/*
 * Adds computed string columns to the data set of the sickness-benefit attachment and fills them
 * from the current record, for the print to use. TTiskoveSloupcePrilohaND pairs the function that
 * adds the columns with the function that fills them. The adding function must run first, because
 * the filling function looks the new columns up with FieldByName. The filling function works on
 * one record and reads the "MesicNN" texts, the house numbers and the Boolean fields named in
 * Krizky. MesicObdobi, RokObdobi and CisloDomu are shared with the attachment's document.
 */
#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

// One check-box column. Sloupec is the column that gets "X" or "", Pole is the Boolean field it is
// read from, and Negace inverts the test. A field listed twice, once with each Negace, puts "X" in
// exactly one column of the pair.
struct TKrizek
{
    const char* Sloupec;
    const char* Pole;
    bool Negace; // "X" when the field is false
};

// In the order the columns are added.
constexpr TKrizek Krizky[] = {
    {"KrizekJeNemoc", "JeNemoc", false},
    {"KrizekJeOCR", "JeOCR", false},
    {"KrizekJePPM", "JePPM", false},
    {"KrizekJeDlOCR", "JeDlOCR", false},
    {"KrizekJePrispevek", "JePrispevek", false},
    {"KrizekJeOtcovska", "JeOtcovska", false},
    {"KrizekJeZahranicni", "JeZahranicni", false},
    {"KrizekDenVznikuPracoval", "Pracoval", false},
    {"KrizekDenVznikuNepracoval", "Pracoval", true},
    {"KrizekJeDuchod", "IsDuchod", false},
    {"KrizekNeniDuchod", "IsDuchod", true},
    {"KrizekJeStudent", "IsStudent", false},
    {"KrizekNeniStudent", "IsStudent", true},
    {"KrizekJeDovolena", "IsDovolena", false},
    {"KrizekNeniDovolena", "IsDovolena", true},
    {"KrizekJeVolno", "IsVolno", false},
    {"KrizekNeniVolno", "IsVolno", true},
    {"KrizekJeNastupPPM", "IsPPMDo4Let", false},
    {"KrizekNeniNastupPPM", "IsPPMDo4Let", true},
    {"KrizekJsouPrazdniny", "IsPrazdniny", false},
    {"KrizekNejsouPrazdniny", "IsPrazdniny", true},
    {"KrizekBylaPrevedena", "IsPrevodNaJinou", false},
    {"KrizekNebylaProvedena", "IsPrevodNaJinou", true},
    {"KrizekJeExekuce", "IsExekuce", false},
    {"KrizekNeniExekuce", "IsExekuce", true},
    {"KrizekJeInsolvence", "IsInsolvence", false},
    {"KrizekNeniInsolvence", "IsInsolvence", true},
    {"KrizekJeUcetCR", "IsUcetCR", false},
    {"KrizekJeUcetCizi", "IsUcetCizi", false},
    {"KrizekJePoukazka", "IsPoukazka", false},
    {"KrizekJeHotovost", "IsHotovost", false},
};

// Gives the suffix "01".."12" that the month and year column names use.
std::string CisloMesice(int Mesic)
{
    return TFunkce::DoplnNulyZleva(Mesic, 2);
}

// Widths match what the values can hold: a month is at most 2 characters (MesicObdobi) and a year
// at most 4 (RokObdobi). The check boxes are added in the order of Krizky, after the 24 period
// columns.
void PridejVypocteneSloupce(TClientDataSet& PrilohaND)
{
    TProceduryDataSet procedury(&PrilohaND);
    for (int mesic = 1; mesic <= 12; ++mesic)
        procedury.PridejSloupecString("VypUdajMesic" + CisloMesice(mesic), 2);
    for (int mesic = 1; mesic <= 12; ++mesic)
        procedury.PridejSloupecString("VypUdajRok" + CisloMesice(mesic), 4);
    for (const TKrizek& krizek : Krizky)
        procedury.PridejSloupecString(krizek.Sloupec, 1);
    procedury.PridejSloupecString("VypUdajCisloDomu", 10);
    procedury.PridejSloupecString("VypUdajCisloDomuBanka", 20);
}

void VypocetSloupcu(TClientDataSet& PrilohaND)
{
    // "X" when the field differs from Negace. For example, with Pracoval true,
    // KrizekDenVznikuPracoval gets "X" (true != false) and KrizekDenVznikuNepracoval gets "" (true
    // != true is false).
    for (const TKrizek& krizek : Krizky) {
        const bool hodnota = PrilohaND.FieldByName(krizek.Pole)->AsBoolean();
        PrilohaND.FieldByName(krizek.Sloupec)->SetAsString(hodnota != krizek.Negace ? "X" : "");
    }
    for (int mesic = 1; mesic <= 12; ++mesic) {
        // For example, "03/2024" gives "03" in VypUdajMesic03's row and "2024" in VypUdajRok03's.
        const std::string text = TextPole(PrilohaND, "Mesic" + CisloMesice(mesic));
        PrilohaND.FieldByName("VypUdajMesic" + CisloMesice(mesic))->SetAsString(MesicObdobi(text));
        PrilohaND.FieldByName("VypUdajRok" + CisloMesice(mesic))->SetAsString(RokObdobi(text));
    }
    PrilohaND.FieldByName("VypUdajCisloDomu")
        ->SetAsString(CisloDomu(TextPole(PrilohaND, "CisloPopisne"), TextPole(PrilohaND, "CisloOrientacni")));
    PrilohaND.FieldByName("VypUdajCisloDomuBanka")
        ->SetAsString(
            CisloDomu(TextPole(PrilohaND, "CisloPopisneBanky"), TextPole(PrilohaND, "CisloOrientacniBanky")));
}

} // namespace

// substr(0, 2) returns the whole text when it is shorter, so "" gives "" and "3" gives "3".
std::string MesicObdobi(const std::string& Text)
{
    return TFunkce::Trim(Text.substr(0, 2));
}

std::string RokObdobi(const std::string& Text)
{
    // substr throws std::out_of_range when its start is past the end. Texts of up to three
    // characters, such as "03/", therefore give "". A shorter year, as in "03/24", gives "24".
    return Text.size() > 3 ? TFunkce::Trim(Text.substr(3, 4)) : "";
}

std::string CisloDomu(const std::string& Popisne, const std::string& Orientacni)
{
    // When there is no orientation number, the descriptive number is returned untrimmed. Otherwise
    // both parts are trimmed, so " 12 " and "3a" give "12/3a".
    if (TFunkce::Trim(Orientacni).empty())
        return Popisne;
    return TFunkce::Trim(Popisne) + "/" + TFunkce::Trim(Orientacni);
}

const TTiskoveSloupce TiskoveSloupcePrilohaND{&PridejVypocteneSloupce, &VypocetSloupcu};

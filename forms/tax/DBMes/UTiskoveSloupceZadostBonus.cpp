/*
 * Adds the string print columns of the tax-bonus requests and fills them from the request row.
 * Names and widths come from one table, and the values from the row, through the representative
 * and seat helpers of the returns.
 */
#include "forms/tax/DBMes/UTiskoveSloupceZadostBonus.h"

#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

struct TSloupec
{
    const char* Nazev;
    int Delka;
};

// Each name here must also be in the value table of VypocetTiskovychSloupcuZadostBonus, which
// writes by name; a name that appears only there has no column to write into.
constexpr TSloupec Sloupce[] = {
    {"IdentZastupce", 70}, {"Zastupce", 70}, {"OpravOsoba", 50}, {"Sestavil", 70},  {"Platce", 50},
    {"Sidlo", 100},        {"Telefon", 20},  {"KodZastupce", 2}, {"Postaveni", 40}, {"TypBezna", 1},
    {"TypDodat", 1},       {"Akban", 4},     {"Abanka", 48},     {"Aucet", 20},     {"aspesym", 10},
};

void PridejTiskoveSloupceZadostBonus(TClientDataSet& Bonus)
{
    TProceduryDataSet procedury(&Bonus);
    for (const TSloupec& sloupec : Sloupce)
        procedury.PridejSloupecString(sloupec.Nazev, sloupec.Delka);
}

// A company name that is not blank is printed as read, untrimmed. Otherwise the person is printed:
// the title and a space only when the title is not blank, then first name, a space and surname, so
// title "Ing." puts "Ing. " before the name.
std::string Platce(const TClientDataSet& Bonus)
{
    if (!TFunkce::Trim(TextPole(Bonus, "Firma")).empty())
        return TextPole(Bonus, "Firma");
    const std::string titul = TextPole(Bonus, "TitulFO");
    return (TFunkce::Trim(titul).empty() ? "" : titul + " ") + TextPole(Bonus, "JmenoFO") + " " +
           TextPole(Bonus, "PrijmeniFO");
}

// A blank prefix, or the six zeros the bank fills in for none, is not printed before the account number.
std::string Ucet(const TClientDataSet& Bonus)
{
    const std::string predcisli = TextPole(Bonus, "APredcisliUctu");
    const std::string orezane = TFunkce::Trim(predcisli);
    const bool bezPredcisli = orezane.empty() || orezane == "000000";
    // The prefix is printed untrimmed and joined by " - ", so prefix "19" and number "123" give
    // "19 - 123".
    return (bezPredcisli ? "" : predcisli + " - ") + TextPole(Bonus, "ACisloUctu");
}

void VypocetTiskovychSloupcuZadostBonus(TClientDataSet& Bonus)
{
    // The type is compared untrimmed and case-sensitively: "B" crosses TypBezna, "D" crosses
    // TypDodat, and anything else leaves both empty. Every value is computed before the first is
    // written.
    const std::string typ = TextPole(Bonus, "TypZad");
    const std::pair<const char*, std::string> hodnoty[] = {
        {"IdentZastupce", TiskIdentZastupce(Bonus)},
        {"Zastupce", TiskZastupce(Bonus)},
        {"OpravOsoba", TiskOpravOsoba(Bonus)},
        {"Sestavil", TiskSestavil(Bonus)},
        {"Platce", Platce(Bonus)},
        {"Sidlo", TiskSidlo(Bonus)},
        {"Telefon", TextPole(Bonus, "SestTelefon")},
        {"KodZastupce", TextPole(Bonus, "ZastKod")},
        {"Postaveni", TextPole(Bonus, "OpravPostaveni")},
        {"TypBezna", typ == "B" ? "X" : ""},
        {"TypDodat", typ == "D" ? "X" : ""},
        {"Akban", TextPole(Bonus, "AKodBanky")},
        {"Abanka", TextPole(Bonus, "ANazevBanky")},
        {"Aucet", Ucet(Bonus)},
        {"aspesym", TextPole(Bonus, "ASpecSym")},
    };
    for (const auto& [sloupec, hodnota] : hodnoty)
        Bonus.FieldByName(sloupec)->SetAsString(hodnota);
}

} // namespace

// The pair the form descriptions take: one adds the columns, the other fills them from the current
// row.
const TTiskoveSloupce TiskoveSloupceZadostBonus{&PridejTiskoveSloupceZadostBonus,
                                                &VypocetTiskovychSloupcuZadostBonus};

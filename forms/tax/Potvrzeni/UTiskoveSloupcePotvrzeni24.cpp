/*
 * Adds and fills the print columns of the employee's confirmation: runs of x chosen by two
 * Booleans, the joined name and eighteen period texts. The add function creates the columns that
 * the calculation later sets by name, and both walk the same tables, Znacky and Obdobi, so a
 * column added to one place is filled in the other.
 */
#include "forms/tax/Potvrzeni/UTiskoveSloupcePotvrzeni24.h"

#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Column Sloupec gets Delka x when Boolean field Pole equals Kdy, else an empty text; the two
// entries on one field exclude each other.
struct TZnacka
{
    const char* Sloupec;
    const char* Pole;
    bool Kdy;  // the run is printed when the Boolean has this value
    int Delka; // number of x
};

// Each Delka fits the 15-character columns these runs get below; the longest is 14.
constexpr std::array<TZnacka, 4> Znacky = {{
    {"PomlckyPodepsal", "Podepsal", true, 14},
    {"PomlckyNepodepsal", "Podepsal", false, 10},
    {"PomlckyZuctProvedeno", "Vyuctovano", true, 8},
    {"PomlckyZuctNeprovedeno", "Vyuctovano", false, 8},
}};

// Period columns with the stems of their month fields, in the order the columns are added.
const std::vector<std::pair<std::string, std::string>>& Obdobi()
{
    // Built once on first call, with n outermost: "DiteZTPObd1" to "DiteTretiObd1", then the Obd2
    // columns and so on to Obd4, then "ZTPObd1" and "ZTPObd2", 18 entries in all.
    static const std::vector<std::pair<std::string, std::string>> obdobi = [] {
        std::vector<std::pair<std::string, std::string>> seznam;
        for (int n = 1; n <= 4; ++n)
            for (const char* skupina : {"DiteZTP", "DitePrvni", "DiteDruhe", "DiteTreti"})
                seznam.emplace_back(skupina + std::string("Obd") + std::to_string(n),
                                    skupina + std::string("%") + std::to_string(n));
        for (int n = 1; n <= 2; ++n)
            seznam.emplace_back("ZTPObd" + std::to_string(n), "ZTP%" + std::to_string(n));
        return seznam;
    }();
    return obdobi;
}

// The month field of a stem: "DitePrvni%3" with "Od" gives "DitePrvniOd3".
std::string PoleMesice(const std::string& kmen, const char* strana)
{
    // Every stem from Obdobi holds one '%'; without it find gives npos and replace throws
    // std::out_of_range.
    std::string pole = kmen;
    pole.replace(pole.find('%'), 1, strana);
    return pole;
}

void PridejTiskoveSloupcePotvrzeni24(TClientDataSet& Potvrzeni)
{
    TProceduryDataSet procedury(&Potvrzeni);
    // The name column takes 70 characters, each run column 15 and each period column 7.
    procedury.PridejSloupecString("TiskJmenoPrijmeni", 70);
    for (const TZnacka& znacka : Znacky)
        procedury.PridejSloupecString(znacka.Sloupec, 15);
    for (const auto& [sloupec, kmen] : Obdobi())
        procedury.PridejSloupecString(sloupec, 7);
}

// Joins the trimmed title, first name, surname and trailing title with single spaces, skipping
// blank parts, so a missing title leaves no leading or double space.
std::string JmenoPrijmeni(const TClientDataSet& Potvrzeni)
{
    std::string jmeno;
    for (const char* pole : {"TitulPred", "Jmeno", "Prijmeni", "TitulZa"}) {
        const std::string cast = TFunkce::Trim(TextPole(Potvrzeni, pole));
        if (cast.empty())
            continue;
        if (!jmeno.empty())
            jmeno += ' ';
        jmeno += cast;
    }
    return jmeno;
}

void VypocetTiskovychSloupcuPotvrzeni24(TClientDataSet& Potvrzeni)
{
    // Everything is read before any column is set.
    std::array<bool, Znacky.size()> znacky{};
    // Exactly one run of each pair is marked, since both entries read the same field with opposite
    // Kdy.
    for (std::size_t i = 0; i < Znacky.size(); ++i)
        znacky[i] = Potvrzeni.FieldByName(Znacky[i].Pole)->AsBoolean() == Znacky[i].Kdy;
    const std::string jmeno = JmenoPrijmeni(Potvrzeni);
    std::vector<std::string> obdobi;
    // The stem "ZTP%2", for example, reads the fields "ZTPOd2" and "ZTPDo2", and SlozObdobi forms
    // the period text from the two.
    for (const auto& [sloupec, kmen] : Obdobi())
        obdobi.push_back(TFunkce::SlozObdobi(TextPole(Potvrzeni, PoleMesice(kmen, "Od")),
                                             TextPole(Potvrzeni, PoleMesice(kmen, "Do"))));

    // An unmarked run is set to an empty text rather than blanks.
    for (std::size_t i = 0; i < Znacky.size(); ++i)
        Potvrzeni.FieldByName(Znacky[i].Sloupec)
            ->SetAsString(znacky[i] ? std::string(static_cast<std::size_t>(Znacky[i].Delka), 'x') : "");
    Potvrzeni.FieldByName("TiskJmenoPrijmeni")->SetAsString(jmeno);
    // obdobi holds one text for each Obdobi entry in the same order, so index i pairs each text
    // with its column.
    for (std::size_t i = 0; i < Obdobi().size(); ++i)
        Potvrzeni.FieldByName(Obdobi()[i].first)->SetAsString(obdobi[i]);
}

} // namespace

const TTiskoveSloupce TiskoveSloupcePotvrzeni24{&PridejTiskoveSloupcePotvrzeni24,
                                                &VypocetTiskovychSloupcuPotvrzeni24};

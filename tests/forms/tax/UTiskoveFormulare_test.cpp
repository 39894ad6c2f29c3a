// The print-only tax forms: their examples' packets and the print columns of the two confirmations.
#include "forms/tax/DataTiskove.h"
#include "forms/tax/PoSrDane/UTiskoveSloupcePotvrzeniSD.h"
#include "forms/tax/Potvrzeni/UTiskoveSloupcePotvrzeni24.h"
#include "forms/tax/Priklady.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Saved as a packet and opened again with the print columns, as the manager opens it.
std::unique_ptr<TClientDataSet> Otevri(const TTempFolder& folder, const std::vector<TPoleDef>& pole,
                                       const std::vector<THodnotyRadku>& radky,
                                       const TTiskoveSloupce& sloupce)
{
    const std::string soubor = folder.File("Potvrzeni.cds");
    VytvorDataSet(pole, radky)->SaveToFile(soubor);
    auto ds = std::make_unique<TClientDataSet>();
    // The print columns are attached to the empty dataset before it gets the file name and is
    // opened.
    NastavTiskoveSloupce(*ds, sloupce);
    ds->SetFileName(soubor);
    ds->Open();
    return ds;
}

// Reads a field of the current record as text, so the result depends on where the cursor stands.
std::string Text(TClientDataSet& ds, const char* pole)
{
    return ds.FieldByName(pole)->AsString();
}

// Builds an employee row with Podepsal and Vyuctovano prepended as false, then lets SMesici add
// the month fields with any values given.
THodnotyRadku Zamestnanec(THodnotyRadku hodnoty, const THodnotyRadku& mesice = {})
{
    hodnoty.insert(hodnoty.begin(), {{"Podepsal", false}, {"Vyuctovano", false}});
    return testtisk::SMesici(hodnoty, mesice);
}

} // namespace

TEST(UTiskoveFormulare, ExamplePacketsHoldTheExamples)
{
    using namespace testtisk;
    // Each example folder's packet must match a dataset built from the field list and example
    // values; the PrDPH packet reuses the VAT company fields with the empty-VAT example.
    testpriklady::ZkontrolujPaket("PrDPH", "UdFirmy.cds",
                                  *testdph::VytvorDataSet(testdph::PoleUdFirmy(), {PrikladPrazdneDPH()}));
    testpriklady::ZkontrolujPaket("PrilohaZD", "ParPril.cds",
                                  *VytvorDataSet(PoleParPril(), PrikladParPril()));
    testpriklady::ZkontrolujPaket("PrilohaZD", "TabPril.cds",
                                  *VytvorDataSet(PoleTabPril(), PrikladTabPril()));
    testpriklady::ZkontrolujPaket("PoSrDane", "Potvrzeni.cds",
                                  *VytvorDataSet(PolePotvrzeniSD(), PrikladPotvrzeniSD()));
    testpriklady::ZkontrolujPaket("Potvrzeni", "Potvrzeni.cds",
                                  *VytvorDataSet(PolePotvrzeni24(), PrikladPotvrzeni24()));
}

TEST(UTiskoveSloupcePotvrzeniSD, ResidenceCrossIsXOrOneBlankPerRecord)
{
    TTempFolder folder;
    // Three records: Czech resident, EU resident, and neither.
    auto ds = Otevri(folder, testtisk::PolePotvrzeniSD(),
                     {{{"IsRezidentCR", true}, {"IsRezidentEU", false}},
                      {{"IsRezidentCR", false}, {"IsRezidentEU", true}},
                      {{"IsRezidentCR", false}, {"IsRezidentEU", false}}},
                     TiskoveSloupcePotvrzeniSD);
    // A ticked flag prints "X" and an unticked one a single blank, never an empty string.
    const std::pair<const char*, const char*> ocekavane[] = {{"X", " "}, {" ", "X"}, {" ", " "}};
    for (const auto& [cr, eu] : ocekavane) {
        EXPECT_EQ(Text(*ds, "KrizekIsRezidentCR"), cr);
        EXPECT_EQ(Text(*ds, "KrizekIsRezidentEU"), eu);
        // Moves to the next record, whose calculated columns are computed from its own flags.
        ds->Next();
    }
}

TEST(UTiskoveSloupcePotvrzeni24, MarksStrikeTheUnusedAlternative)
{
    struct Case
    {
        bool podepsal, vyuctovano;
        const char *pomlckyPodepsal, *pomlckyNepodepsal, *provedeno, *neprovedeno;
    };
    // A signed record fills PomlckyPodepsal and leaves PomlckyNepodepsal empty, and an unsigned
    // one fills the other with a shorter run; Vyuctovano does the same for the settlement pair.
    const Case cases[] = {
        {true, true, "xxxxxxxxxxxxxx", "", "xxxxxxxx", ""},
        {true, false, "xxxxxxxxxxxxxx", "", "", "xxxxxxxx"},
        {false, true, "", "xxxxxxxxxx", "xxxxxxxx", ""},
        {false, false, "", "xxxxxxxxxx", "", "xxxxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.podepsal) + std::to_string(c.vyuctovano));
        // A fresh folder for each case, because Otevri always writes the same file name.
        TTempFolder folder;
        auto ds = Otevri(folder, testtisk::PolePotvrzeni24(),
                         {testtisk::SMesici({{"Podepsal", c.podepsal}, {"Vyuctovano", c.vyuctovano}}, {})},
                         TiskoveSloupcePotvrzeni24);
        EXPECT_EQ(Text(*ds, "PomlckyPodepsal"), c.pomlckyPodepsal);
        EXPECT_EQ(Text(*ds, "PomlckyNepodepsal"), c.pomlckyNepodepsal);
        EXPECT_EQ(Text(*ds, "PomlckyZuctProvedeno"), c.provedeno);
        EXPECT_EQ(Text(*ds, "PomlckyZuctNeprovedeno"), c.neprovedeno);
    }
}

TEST(UTiskoveSloupcePotvrzeni24, NameJoinsTheTrimmedPartsThatAreThere)
{
    struct Case
    {
        THodnotyRadku jmeno;
        const char* tisk;
    };
    // Parts are trimmed and joined with single blanks, and blank parts are left out: a " " title
    // and " Eva " give "Eva Nová DiS.", and no parts give "".
    const Case cases[] = {
        {{{"Jmeno", "Lucie"}, {"Prijmeni", "Marková"}}, "Lucie Marková"},
        {{{"TitulPred", "Ing."}, {"Jmeno", "Martin"}, {"Prijmeni", "Horák"}, {"TitulZa", "Ph.D."}},
         "Ing. Martin Horák Ph.D."},
        {{{"TitulPred", " "}, {"Jmeno", " Eva "}, {"Prijmeni", "Nová"}, {"TitulZa", "DiS."}},
         "Eva Nová DiS."},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tisk);
        TTempFolder folder;
        auto ds =
            Otevri(folder, testtisk::PolePotvrzeni24(), {Zamestnanec(c.jmeno)}, TiskoveSloupcePotvrzeni24);
        EXPECT_EQ(Text(*ds, "TiskJmenoPrijmeni"), c.tisk);
    }
}

TEST(UTiskoveSloupcePotvrzeni24, PeriodsJoinTheirMonthsUnlessBothAreZero)
{
    TTempFolder folder;
    auto ds = Otevri(folder, testtisk::PolePotvrzeni24(),
                     {Zamestnanec({}, {{"DiteZTPOd1", "01"},
                                       {"DiteZTPDo1", "12"},
                                       {"DitePrvniOd2", "00"},
                                       {"DitePrvniDo2", "05"},
                                       {"DiteTretiOd4", "03"},
                                       {"DiteTretiDo4", "00"},
                                       {"ZTPOd2", "07"},
                                       {"ZTPDo2", "09"}}),
                      Zamestnanec({}, {{"DiteDruheOd3", "02"}, {"DiteDruheDo3", "04"}})},
                     TiskoveSloupcePotvrzeni24);
    // A period prints "Od - Do" even when one month is "00", as "00 - 05" and "03 - 00" show; a
    // period whose months were not given prints empty.
    const std::vector<std::pair<const char*, const char*>> prvni = {
        {"DiteZTPObd1", "01 - 12"}, {"DitePrvniObd2", "00 - 05"}, {"DiteTretiObd4", "03 - 00"},
        {"ZTPObd2", "07 - 09"},     {"DiteDruheObd3", ""},        {"ZTPObd1", ""}};
    for (const auto& [sloupec, text] : prvni)
        EXPECT_EQ(Text(*ds, sloupec), text) << sloupec;
    // The next record computes its own periods.
    ds->Next();
    // DiteDruheObd3 fills on the second record while the first record's periods are empty here, so
    // nothing carries over between records.
    EXPECT_EQ(Text(*ds, "DiteDruheObd3"), "02 - 04");
    EXPECT_EQ(Text(*ds, "DiteZTPObd1"), "");
    EXPECT_EQ(Text(*ds, "ZTPObd2"), "");
}

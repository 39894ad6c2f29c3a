/*
 * Tests the four calculated print columns added to the "UdFirmy" dataset. Each case saves one
 * company row as a packet, reopens it with TiskoveSloupceFirmy and reads the columns from that
 * single record. The columns fall back through several source fields in a fixed order and join
 * name parts with fixed separators, so the cases cover filled, blank and empty sources.
 */
#include "forms/tax/UTiskoveSloupceFirmy.h"

#include "forms/tax/DPH/DataDPH.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// "UdFirmy" saved as a packet and opened again with the print columns, as the manager opens it.
std::unique_ptr<TClientDataSet> OtevriFirmu(const TTempFolder& folder, const testdph::THodnoty& hodnoty)
{
    const std::string soubor = folder.File("UdFirmy.cds");
    testdph::VytvorDataSet(testdph::PoleUdFirmy(), {hodnoty})->SaveToFile(soubor);
    auto firma = std::make_unique<TClientDataSet>();
    NastavTiskoveSloupce(*firma, TiskoveSloupceFirmy);
    firma->SetFileName(soubor);
    firma->Open();
    return firma;
}

} // namespace

TEST(UTiskoveSloupceFirmy, RepresentativeIdentificationFallsBackInOrder)
{
    struct Case
    {
        const char* evCislo;
        const char* ic;
        const char* datNar;
        const char* identifikace;
    };
    // The first non-blank of registration number, company ID and birth date wins; the number keeps
    // its trailing blank, "0025596641" prints as "25596641" and " 0012" as "0012", and an ID of
    // only zeros counts as missing.
    const Case cases[] = {
        {"KDP 471 ", "0025596641", "03.04.1970", "KDP 471 "},
        {"  ", "0025596641", "03.04.1970", "25596641"},
        {"", "0000000000", "03.04.1970", "03.04.1970"},
        {"", "", "", ""},
        {"", " 0012", "", "0012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifikace);
        TTempFolder folder;
        auto firma =
            OtevriFirmu(folder, {{"ZastEvCislo", c.evCislo}, {"ZastIC", c.ic}, {"ZastDatNar", c.datNar}});
        EXPECT_EQ(firma->FieldByName("IdentifikaceZast")->AsString(), c.identifikace);
    }
}

TEST(UTiskoveSloupceFirmy, NamesOfRepresentativeAuthorisedPersonAndContact)
{
    struct Case
    {
        testdph::THodnoty hodnoty;
        const char* jmenoNeboFirma;
        const char* opravnena;
        const char* kontakt;
    };
    // A non-blank company name beats the person's name, a blank one falls back to first and last
    // name, and a first name alone prints nothing; the authorised person and the contact keep
    // their separators even when empty, giving "  / " and " ".
    const Case cases[] = {
        {{{"ZastNazev", "Daňová kancelář s.r.o."}, {"ZastJmeno", "Eva"}, {"ZastPrijmeni", "Nová"}},
         "Daňová kancelář s.r.o.",
         "  / ",
         " "},
        {{{"ZastNazev", " "}, {"ZastJmeno", "Eva"}, {"ZastPrijmeni", "Nová"}}, "Eva Nová", "  / ", " "},
        {{{"ZastJmeno", "Eva"}}, "", "  / ", " "},
        {{{"OpravJmeno", "Jana"},
          {"OpravPrijmeni", "Dvořáková"},
          {"Postaveni", "jednatelka"},
          {"SestJmeno", "Petr"},
          {"SestPrijmeni", "Svoboda"}},
         "",
         "Jana Dvořáková / jednatelka",
         "Petr Svoboda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opravnena);
        TTempFolder folder;
        auto firma = OtevriFirmu(folder, c.hodnoty);
        EXPECT_EQ(firma->FieldByName("TiskJmenoNeboFirma")->AsString(), c.jmenoNeboFirma);
        EXPECT_EQ(firma->FieldByName("TiskOpravnenaOsoba")->AsString(), c.opravnena);
        EXPECT_EQ(firma->FieldByName("TiskKontakt")->AsString(), c.kontakt);
    }
}

TEST(UTiskoveSloupceFirmy, ColumnsAreCalculatedStringsOfTheirSizes)
{
    TTempFolder folder;
    auto firma = OtevriFirmu(folder, {});
    struct Case
    {
        const char* nazev;
        int delka;
    };
    for (const Case& c : {Case{"IdentifikaceZast", 70}, Case{"TiskJmenoNeboFirma", 100},
                          Case{"TiskOpravnenaOsoba", 100}, Case{"TiskKontakt", 100}}) {
        SCOPED_TRACE(c.nazev);
        const TField* pole = firma->FieldByName(c.nazev);
        EXPECT_TRUE(pole->Calculated());
        EXPECT_EQ(pole->DataType(), TFieldType::ftString);
        EXPECT_EQ(pole->Size(), c.delka);
    }
    // Exactly four columns are added to the stored fields.
    EXPECT_EQ(firma->FieldCount(), static_cast<int>(testdph::PoleUdFirmy().size()) + 4);
}

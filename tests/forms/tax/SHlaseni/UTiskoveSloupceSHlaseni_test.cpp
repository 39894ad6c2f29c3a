/*
 * Checks the representative's print columns over the company data set: each case saves one company
 * row, reopens it with TiskoveSloupceSHlaseniFirma and reads IdentifikaceZast and NazevZast. A
 * non-blank ZastEvCislo prints as is. Otherwise ZastIC prints, trimmed and cut to its last eight
 * characters, unless it is blank or zeros, where ZastDatNar prints instead. The name is a
 * non-blank ZastNazev, else first and last name, and is blank when either is missing.
 */
#include "forms/tax/SHlaseni/UTiskoveSloupceSHlaseni.h"

#include "forms/tax/SHlaseni/DataSHlaseni.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(UTiskoveSloupceSHlaseni, RepresentativeIdentificationAndName)
{
    struct Case
    {
        testdph::THodnoty firma;
        const char* identifikace;
        const char* nazev;
    };
    const Case cases[] = {
        {{{"ZastEvCislo", "KDP 471 "}, {"ZastIC", "0025596641"}, {"ZastNazev", "Kancelář s.r.o."}},
         "KDP 471 ",
         "Kancelář s.r.o."},
        {{{"ZastEvCislo", " "}, {"ZastIC", "0025596641"}, {"ZastJmeno", "Eva"}, {"ZastPrijmeni", "Malá"}},
         "25596641",
         "Eva Malá"},
        {{{"ZastIC", "1234567890"}, {"ZastJmeno", "Eva"}}, "34567890", ""},
        {{{"ZastIC", "0000000000"}, {"ZastDatNar", "03.04.1970"}, {"ZastNazev", "  "}}, "03.04.1970", ""},
        {{{"ZastIC", ""}, {"ZastDatNar", "03.04.1970"}}, "03.04.1970", ""},
        {{{"ZastIC", " 4711 "}, {"ZastDatNar", "03.04.1970"}}, "4711", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifikace);
        TTempFolder folder;
        const std::string soubor = folder.File("UdFirmy.cds");
        testdph::VytvorDataSet(testdph::PoleUdFirmySHl(), {c.firma})->SaveToFile(soubor);
        TClientDataSet firma;
        NastavTiskoveSloupce(firma, TiskoveSloupceSHlaseniFirma);
        firma.SetFileName(soubor);
        firma.Open();
        EXPECT_EQ(firma.FieldByName("IdentifikaceZast")->AsString(), c.identifikace);
        EXPECT_EQ(firma.FieldByName("NazevZast")->AsString(), c.nazev);
    }
}

// The pairing check before filing: a questionnaire attached to the wrong employee, or one PDF attached to
// two, is found from what the list holds of each employee.
#include "importers/questionnaire/UKontrolaParovani.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TDTO_Zamestnanec> Zamestnanec(int cisPrac, const std::string& priJmeno,
                                              const std::string& pdf, const std::string& rodneCislo = "")
{
    auto z = std::make_unique<TDTO_Zamestnanec>();
    z->CisPrac = cisPrac;
    z->PriJmeno = priJmeno;
    z->DotaznikPDF = pdf;
    z->RodneCislo = rodneCislo;
    return z;
}

std::unique_ptr<TUdajeZamestnance> Udaje(int cisPrac, const std::string& clenove)
{
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    NactiDotaznikZJSON(*dotaznik, "{\"KodMistaPrace\": \"1\", " + clenove + "}");
    return std::make_unique<TUdajeZamestnance>(cisPrac, std::move(dotaznik));
}

} // namespace

TEST(NajdiNesoulady, FindsQuestionnairesOfAnotherPersonAndFilesAttachedTwice)
{
    TTempFolder data;
    WriteFile(data.File("novakova.pdf"), "x");
    WriteFile(data.File("svoboda.pdf"), "y");
    struct Case
    {
        const char* nazev;
        std::string priJmeno; // the list's
        std::string rodneCislo;
        std::string clenove;    // the questionnaire's answers
        bool druhyStejnySoubor; // employee 8 has the same PDF attached
        std::vector<std::string> rozdily;
    };
    const Case cases[] = {
        {"match",
         "Nováková, Jana",
         "8551011234",
         R"("Prijmeni": "Nováková", "Jmeno": "Jana", "RodneCislo": "855101/1234")",
         false,
         {}},
        {"match whatever the case and blanks",
         "NOVÁKOVÁ ,  JANA",
         "",
         R"("Prijmeni": " nováková ", "Jmeno": "Jana")",
         false,
         {}},
        {"match without a comma in the list",
         "Nováková Jana",
         "",
         R"("Prijmeni": "Nováková", "Jmeno": "Jana")",
         false,
         {}},
        {"unanswered fields prove nothing",
         "Nováková, Jana",
         "8551011234",
         R"("Prijmeni": "Nováková")",
         false,
         {}},
        {"other surname",
         "Nováková, Jana",
         "",
         R"("Prijmeni": "Svobodová", "Jmeno": "Jana")",
         false,
         {"příjmení v dotazníku je \"Svobodová\", v seznamu \"Nováková\""}},
        {"other first name",
         "Nováková, Jana",
         "",
         R"("Prijmeni": "Nováková", "Jmeno": "Eva")",
         false,
         {"jméno v dotazníku je \"Eva\", v seznamu \"Jana\""}},
        {"other birth number",
         "Nováková, Jana",
         "8551011234",
         R"("Prijmeni": "Nováková", "Jmeno": "Jana", "RodneCislo": "8001011234")",
         false,
         {"rodné číslo v dotazníku je 8001011234, v seznamu 8551011234"}},
        {"the same PDF twice",
         "Nováková, Jana",
         "",
         R"("Prijmeni": "Nováková", "Jmeno": "Jana")",
         true,
         {"stejný soubor je připojen i k zaměstnanci 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TSeznamZamestnancu seznam;
        seznam.push_back(Zamestnanec(12, c.priJmeno, data.File("novakova.pdf"), c.rodneCislo));
        // The same file by another path: one file for all that.
        seznam.push_back(
            Zamestnanec(8, "Svoboda, Petr",
                        c.druhyStejnySoubor ? data.Path() + "./novakova.pdf" : data.File("svoboda.pdf")));
        TSeznamUdajeZam udaje;
        udaje.push_back(Udaje(12, c.clenove));
        udaje.push_back(Udaje(8, R"("Prijmeni": "Svoboda", "Jmeno": "Petr")"));
        const auto nesoulady = NajdiNesoulady(seznam, udaje);
        std::vector<std::string> rozdily12;
        for (const auto& n : nesoulady)
            if (n.CisPrac == 12)
                rozdily12 = n.Rozdily;
        EXPECT_EQ(rozdily12, c.rozdily);
        EXPECT_EQ(nesoulady.size(), c.rozdily.empty() ? 0u : c.druhyStejnySoubor ? 2u : 1u);
    }
}

TEST(NajdiNesoulady, TheQuestionNamesTheEmployeeTheFileAndEveryReason)
{
    TNesouladDotazniku n{12,
                         "Nováková, Jana",
                         "/data/a.pdf",
                         {"příjmení v dotazníku je \"Svobodová\", v seznamu \"Nováková\"",
                          "stejný soubor je připojen i k zaměstnanci 8"}};
    EXPECT_EQ(n.Otazka(),
              "Dotazník zaměstnance 12 (Nováková, Jana, soubor /data/a.pdf) možná patří jinému "
              "zaměstnanci: příjmení v dotazníku je \"Svobodová\", v seznamu \"Nováková\"; stejný "
              "soubor je připojen i k zaměstnanci 8. Zapsat jej přesto?");
}

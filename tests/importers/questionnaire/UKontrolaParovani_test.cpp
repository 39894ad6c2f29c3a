// The pairing check before filing: a questionnaire attached to the wrong employee, or one PDF attached to
// two, is found from what the list holds of each employee.
#include "importers/questionnaire/UKontrolaParovani.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one entry of the employee list: its number, the list's name text, the attached PDF path
// and an optional birth number.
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

// Reads the given members into a questionnaire, always preceded by KodMistaPrace "1". It then
// hands the questionnaire with the employee number to TUdajeZamestnance, which takes ownership of
// it.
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
    // What the cases pin: the list's 8551011234 matches the answer 855101/1234 once the slash is
    // dropped. Letter case, including accented letters, and blanks around the comma or the names
    // are ignored, and a list name without a comma still matches. An answer left out proves
    // nothing, so a matching surname alone is enough. A differing birth number is reported without
    // its slash.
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
        {"the same PDF twice, named after this employee",
         "Nováková, Jana",
         "",
         R"("Prijmeni": "Nováková", "Jmeno": "Jana")",
         true,
         {}},
        {"the same PDF twice, naming nobody",
         "Nováková, Jana",
         "",
         R"("Telefon": "123")",
         true,
         {"stejný soubor je připojen i k zaměstnanci 8"}},
        {"the same PDF twice, of another surname",
         "Nováková, Jana",
         "",
         R"("Prijmeni": "Svobodová")",
         true,
         {"příjmení v dotazníku je \"Svobodová\", v seznamu \"Nováková\"",
          "stejný soubor je připojen i k zaměstnanci 8"}},
    };
    // Each case builds a fresh pair: employee 12 under test and employee 8, whose questionnaire
    // names him. A shared PDF is a reason only when 12's questionnaire does not name 12. Matching
    // surname and first name raise nothing, a phone number alone does, and another surname lists
    // the shared-file reason after the surname one.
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
        // Keeps only employee 12's reasons. When NajdiNesoulady reports nothing for 12 they stay
        // empty, which is what the matching cases expect.
        for (const auto& n : nesoulady)
            if (n.CisPrac == 12)
                rozdily12 = n.Rozdily;
        EXPECT_EQ(rozdily12, c.rozdily);
        // Employee 8's own answers name him: he is never asked.
        EXPECT_EQ(nesoulady.size(), c.rozdily.empty() ? 0u : 1u);
    }
}

TEST(NajdiNesoulady, TheQuestionNamesTheEmployeeTheFileAndEveryReason)
{
    // Built directly from the employee number, list name, file and reasons. Otazka puts the first
    // three in the opening, joins the reasons with semicolons and ends by asking whether to write
    // it anyway.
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

// One questionnaire attached to two employees: each holder is asked unless the questionnaire names him, with
// his surname and first name and his birth number where the list holds one, and nothing of it differs.
TEST(NajdiNesoulady, AsksAboutAFileAttachedTwiceOnlyTheHoldersItDoesNotName)
{
    TTempFolder data;
    WriteFile(data.File("svoboda.pdf"), "x");
    enum TUdaj
    {
        Shoda, // the list holds what the questionnaire says
        Jine,  // the list holds something else
        Nic,   // the list holds nothing
    };
    struct TDrzitel
    {
        TUdaj Jmeno, RodneCislo;
    };
    struct Case
    {
        TDrzitel prvni, druhy; // employees 8 and 12, both holding Svoboda's questionnaire
        bool prvniDotaz, druhyDotaz;
    };
    // Each row reads {8's name, 8's birth number}, {12's name, 12's birth number}, then whether 8
    // and 12 are asked. A holder is left out only when at least one item is held and every held
    // item matches. So {Shoda, Nic} and {Nic, Shoda} are not asked, {Nic, Nic} is, and one
    // differing item, such as a namesake's birth number, is enough to ask.
    const Case cases[] = {
        // Every combination of name and birth number, both held by the list.
        {{Shoda, Shoda}, {Shoda, Shoda}, false, false}, // one person listed twice (two contracts)
        {{Shoda, Shoda}, {Shoda, Jine}, false, true},   // a namesake
        {{Shoda, Shoda}, {Jine, Shoda}, false, true},
        {{Shoda, Shoda}, {Jine, Jine}, false, true}, // Svoboda and Nováková
        {{Shoda, Jine}, {Shoda, Shoda}, true, false},
        {{Shoda, Jine}, {Shoda, Jine}, true, true},
        {{Shoda, Jine}, {Jine, Shoda}, true, true},
        {{Shoda, Jine}, {Jine, Jine}, true, true},
        {{Jine, Shoda}, {Shoda, Shoda}, true, false},
        {{Jine, Shoda}, {Shoda, Jine}, true, true},
        {{Jine, Shoda}, {Jine, Shoda}, true, true},
        {{Jine, Shoda}, {Jine, Jine}, true, true},
        {{Jine, Jine}, {Shoda, Shoda}, true, false},
        {{Jine, Jine}, {Shoda, Jine}, true, true},
        {{Jine, Jine}, {Jine, Shoda}, true, true},
        {{Jine, Jine}, {Jine, Jine}, true, true},
        // What the list does not hold proves nothing either way.
        {{Shoda, Nic}, {Jine, Nic}, false, true},
        {{Nic, Shoda}, {Nic, Jine}, false, true},
        {{Shoda, Nic}, {Shoda, Nic}, false, false},
        {{Nic, Nic}, {Jine, Nic}, true, true},
        {{Nic, Nic}, {Nic, Nic}, true, true},
    };
    // Nic becomes an empty string, so the list holds no name or no birth number for that employee.
    const auto jmeno = [](TUdaj u) {
        return u == Shoda ? "Svoboda, Petr" : u == Jine ? "Nováková, Jana" : "";
    };
    const auto rodneCislo = [](TUdaj u) { return u == Shoda ? "8001011234" : u == Jine ? "8551011234" : ""; };
    // Indexed by TUdaj value for the trace, which relies on Shoda, Jine and Nic being 0, 1 and 2.
    const char* const udaje[] = {"shoda", "jiné", "nic"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("8: ") + udaje[c.prvni.Jmeno] + "/" + udaje[c.prvni.RodneCislo] +
                     ", 12: " + udaje[c.druhy.Jmeno] + "/" + udaje[c.druhy.RodneCislo]);
        TSeznamZamestnancu seznam;
        seznam.push_back(
            Zamestnanec(8, jmeno(c.prvni.Jmeno), data.File("svoboda.pdf"), rodneCislo(c.prvni.RodneCislo)));
        seznam.push_back(
            Zamestnanec(12, jmeno(c.druhy.Jmeno), data.File("svoboda.pdf"), rodneCislo(c.druhy.RodneCislo)));
        TSeznamUdajeZam zDotazniku;
        // Both employees carry the same answers. 800101/1234 equals the Shoda birth number
        // 8001011234 once the slash is dropped, and the names equal the Shoda name.
        const std::string svoboda = R"("Prijmeni": "Svoboda", "Jmeno": "Petr", "RodneCislo": "800101/1234")";
        zDotazniku.push_back(Udaje(8, svoboda));
        zDotazniku.push_back(Udaje(12, svoboda));
        std::vector<int> dotazy;
        for (const auto& n : NajdiNesoulady(seznam, zDotazniku)) {
            dotazy.push_back(n.CisPrac);
            // The shared-file reason comes last and names the other holder of the PDF.
            EXPECT_EQ(n.Rozdily.back(),
                      "stejný soubor je připojen i k zaměstnanci " + std::to_string(n.CisPrac == 8 ? 12 : 8));
        }
        std::vector<int> ocekavane;
        if (c.prvniDotaz)
            ocekavane.push_back(8);
        if (c.druhyDotaz)
            ocekavane.push_back(12);
        // Questions come in list order, 8 before 12.
        EXPECT_EQ(dotazy, ocekavane);
    }
}

#include "importers/questionnaire/UCteckaDotazniku.h"

#include "importers/questionnaire/QuestionnaireTestSupport.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Only the employee number and the PDF path are set; the rest keeps its defaults.
TDTO_Zamestnanec Zamestnanec(int cisPrac, const std::string& pdf)
{
    TDTO_Zamestnanec zamestnanec;
    zamestnanec.CisPrac = cisPrac;
    zamestnanec.DotaznikPDF = pdf;
    return zamestnanec;
}

// Returns the message, or "(no error)", so an unexpected success shows up as a text mismatch in
// EXPECT_EQ.
std::string Chyba(const TDTO_Zamestnanec& zamestnanec, TDocasnaSlozka& slozka, const TCteckaDotazniku& ctecka)
{
    try {
        ZpracujDotaznik(zamestnanec, slozka, ctecka);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(ZpracujDotaznik, RunsTheReaderFromTheProgramFolderAndMapsItsJson)
{
    TInstalovanaCtecka ctecka;
    TTempFolder data;
    TDocasnaSlozka slozka;
    // The surname's blanks must be trimmed, and the text "42" must become the integer 42.
    WriteFile(data.File("novak.pdf"), "JSON\n{\"Prijmeni\": \" Novák \", \"KodMistaPrace\": \"42\"}");
    const auto udaje =
        ZpracujDotaznik(Zamestnanec(5, data.File("novak.pdf")), slozka, CteckaVeSlozceProgramu());
    EXPECT_EQ(udaje->CisPrac, 5);
    EXPECT_EQ(udaje->Prijmeni, "Novák");
    EXPECT_EQ(udaje->KodMistaPrace, 42);
    const auto behy = ctecka.Behy();
    ASSERT_EQ(behy.size(), 1u);
    // The reader gets exactly two arguments: the PDF, and a JSON path in the private folder
    // numbered from 1 per run.
    EXPECT_EQ(behy[0], (std::vector<std::string>{data.File("novak.pdf"), slozka.Cesta() + "dotaznik1.json"}));
    // No answer is left behind in the private folder, and nothing is written beside the PDF.
    EXPECT_TRUE(std::filesystem::is_empty(slozka.Cesta()));
    EXPECT_FALSE(FileExists(data.File("novak.json")));
}

TEST(ZpracujDotaznik, ReportsEveryReaderFailureNamingEmployeeAndFile)
{
    TInstalovanaCtecka instalace;
    TTempFolder data;
    TDocasnaSlozka slozka;
    // Only the hanging reader gets a short time limit: a loaded machine may start the others slowly.
    struct Case
    {
        std::string obsah;
        int limitSekund;
        const char* zprava;
    };
    const Case cases[] = {
        {"JSON\n{\"Jmeno\": \"" + std::string(MaxVelikostJSON, 'x') + "\"}", 120,
         "Soubor JSON dotazníku je větší než 4 MB"},
        {"EXIT 3\n", 120, "Program Pelmorix skončil s kódem 3"},
        {"EXIT 2\n\n  Formulář není vyplněn: chybí pole RodneCislo \nDalší řádek\n", 120,
         "Program Pelmorix skončil s kódem 2: Formulář není vyplněn: chybí pole RodneCislo"},
        {"NOTHING\n", 120, "Program Pelmorix nevytvořil soubor JSON"},
        {"HANG\n", 2, "Program Pelmorix neskončil do 2 s a byl ukončen"},
        {"CRASH\n", 120, "Program Pelmorix skončil signálem 6"},
        {"JSON\n[1]", 120, "Text dotazníku není objekt JSON"},
        {"JSON\n{\"KodMistaPrace\": \"x\"}", 120, "'x' není platné celé číslo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zprava);
        TCteckaDotazniku ctecka = CteckaVeSlozceProgramu();
        ctecka.Timeout = std::chrono::seconds(c.limitSekund);
        const std::string pdf = data.File("dotaznik.pdf");
        WriteFile(pdf, c.obsah);
        EXPECT_EQ(Chyba(Zamestnanec(31, pdf), slozka, ctecka),
                  "Dotazník zaměstnance 31 (" + pdf + "): " + c.zprava);
        // No JSON answer may be left in the private folder, whichever way the run failed.
        EXPECT_TRUE(std::filesystem::is_empty(slozka.Cesta()));
    }
}

TEST(ZpracujDotaznik, AJsonOfTooManyKeysIsRefusedNamingItsFile)
{
    TInstalovanaCtecka instalace;
    TTempFolder data;
    TDocasnaSlozka slozka;
    std::string json = "{";
    // The loop writes MaxPolozekJSON + 1 keys (k0 up to kMaxPolozekJSON), and "Jmeno" adds one
    // more, so the count exceeds the limit.
    for (std::size_t i = 0; i <= MaxPolozekJSON; ++i)
        json += "\"k" + std::to_string(i) + "\":0,";
    json += "\"Jmeno\":\"Jan\"}";
    const std::string pdf = data.File("dotaznik.pdf");
    WriteFile(pdf, "JSON\n" + json);
    // This message names the JSON file, the first one in this folder.
    EXPECT_EQ(Chyba(Zamestnanec(31, pdf), slozka, CteckaVeSlozceProgramu()),
              "Dotazník zaměstnance 31 (" + pdf + "): Soubor JSON dotazníku " + slozka.Cesta() +
                  "dotaznik1.json má víc než " + std::to_string(MaxPolozekJSON) + " položek");
    EXPECT_TRUE(std::filesystem::is_empty(slozka.Cesta()));
}

TEST(ZpracujDotaznik, MissingReaderIsReportedAndPathSearchIsNotUsed)
{
    TTempFolder prazdna;
    // An empty program folder holds no reader to start.
    SetProgramFolder(prazdna.Path());
    TTempFolder data;
    TDocasnaSlozka slozka;
    WriteFile(data.File("a.pdf"), "JSON\n{}");
    const std::string zprava = Chyba(Zamestnanec(8, data.File("a.pdf")), slozka, CteckaVeSlozceProgramu());
    // The program folder is reset before the check.
    SetProgramFolder("");
    // rfind from position 0 tests only that the message starts with this text; the system's reason
    // may follow.
    EXPECT_EQ(zprava.rfind(
                  "Dotazník zaměstnance 8 (" + data.File("a.pdf") + "): Program Pelmorix nelze spustit", 0),
              0u)
        << zprava;
}

TEST(ZpracujDotaznik, AwkwardFileNamesArriveAsExactlyTwoAbsolutePaths)
{
    TInstalovanaCtecka ctecka;
    TTempFolder data;
    TDocasnaSlozka slozka;
    // Blanks, quotes, shell syntax, a leading dash, diacritics and a missing extension must each
    // still arrive as one plain argument.
    const char* nazvy[] = {
        "s mezerou.pdf",   "uvozovka\" a 'apostrof'.pdf", "$(touch nebezpeci).pdf",
        "a; rm -rf x.pdf", "-vypadam-jako-volba.pdf",     "Příliš žluťoučký kůň.pdf",
        "bez přípony",
    };
    for (const char* nazev : nazvy) {
        SCOPED_TRACE(nazev);
        WriteFile(data.File(nazev), "JSON\n{\"KodMistaPrace\": \"1\"}");
        EXPECT_NO_THROW(ZpracujDotaznik(Zamestnanec(1, data.File(nazev)), slozka, CteckaVeSlozceProgramu()));
    }
    // A relative path is made absolute against the current folder.
    const std::filesystem::path predtim = std::filesystem::current_path();
    // Inside the data folder, the bare name must reach the reader as data.File's absolute path,
    // not as something that looks like an option.
    std::filesystem::current_path(data.Path());
    EXPECT_NO_THROW(
        ZpracujDotaznik(Zamestnanec(1, "-vypadam-jako-volba.pdf"), slozka, CteckaVeSlozceProgramu()));
    std::filesystem::current_path(predtim);

    const auto behy = ctecka.Behy();
    // One run per name plus the relative one. The JSON numbers keep counting across calls on the
    // same folder, so run i gets dotaznik(i+1).json.
    ASSERT_EQ(behy.size(), std::size(nazvy) + 1);
    for (std::size_t i = 0; i < behy.size(); ++i) {
        const std::string pdf = data.File(i < std::size(nazvy) ? nazvy[i] : "-vypadam-jako-volba.pdf");
        EXPECT_EQ(behy[i], (std::vector<std::string>{pdf, slozka.Cesta() + "dotaznik" +
                                                              std::to_string(i + 1) + ".json"}));
    }
    EXPECT_FALSE(FileExists(data.File("nebezpeci")));
    // The "$(touch nebezpeci)" name never ran as a command, neither in the data folder nor in the
    // current one.
    EXPECT_FALSE(FileExists("nebezpeci"));
}

TEST(ZpracujDotaznik, TakesAJsonOfExactlyTheLargestSize)
{
    TInstalovanaCtecka ctecka;
    TTempFolder data;
    TDocasnaSlozka slozka;
    const std::string zacatek = "{\"KodMistaPrace\": \"3\", \"Jmeno\": \"";
    // The prefix, MaxVelikostJSON − prefix − 2 'x' characters and the closing two characters add
    // up to exactly MaxVelikostJSON.
    const std::string json = zacatek + std::string(MaxVelikostJSON - zacatek.size() - 2, 'x') + "\"}";
    ASSERT_EQ(json.size(), MaxVelikostJSON);
    WriteFile(data.File("velky.pdf"), "JSON\n" + json);
    EXPECT_EQ(ZpracujDotaznik(Zamestnanec(2, data.File("velky.pdf")), slozka, CteckaVeSlozceProgramu())
                  ->KodMistaPrace,
              3);
}

// A reader killed at its time-out leaves a child that goes on writing its JSON file: the next employee's
// answers must still be that employee's own.
TEST(ZpracujDotaznik, AKilledReadersLateWriteCannotReachTheNextEmployee)
{
    TInstalovanaCtecka instalace;
    TTempFolder data;
    TDocasnaSlozka slozka;
    WriteFile(data.File("prvni.pdf"), "LATE\n{\"Prijmeni\": \"Cizí\", \"KodMistaPrace\": \"111\"}");
    WriteFile(data.File("druhy.pdf"), "SLOW 300\n{\"Prijmeni\": \"Vlastní\", \"KodMistaPrace\": \"222\"}");
    TCteckaDotazniku kratce = CteckaVeSlozceProgramu();
    // Only the first employee gets the short limit; the second runs with the default.
    kratce.Timeout = std::chrono::seconds(2);
    EXPECT_EQ(Chyba(Zamestnanec(1, data.File("prvni.pdf")), slozka, kratce),
              "Dotazník zaměstnance 1 (" + data.File("prvni.pdf") +
                  "): Program Pelmorix neskončil do 2 s a byl ukončen");
    const auto udaje =
        ZpracujDotaznik(Zamestnanec(2, data.File("druhy.pdf")), slozka, CteckaVeSlozceProgramu());
    EXPECT_EQ(udaje->Prijmeni, "Vlastní");
    EXPECT_EQ(udaje->KodMistaPrace, 222);
    const auto behy = instalace.Behy();
    ASSERT_EQ(behy.size(), 2u);
    // The two runs were given different JSON paths, so the late write cannot land in the second
    // employee's file.
    EXPECT_NE(behy[0][1], behy[1][1]);
    EXPECT_TRUE(std::filesystem::is_empty(slozka.Cesta()));
}

TEST(TDocasnaSlozka, IsPrivateAndRemovedWithItsFiles)
{
    std::string cesta;
    {
        TDocasnaSlozka slozka;
        cesta = slozka.Cesta();
        const auto prava = std::filesystem::status(cesta).permissions();
        // Only the owner has any rights on the folder: read, write and execute.
        EXPECT_EQ(prava & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        WriteFile(cesta + "zbytek.json", "{}");
    }
    // Removing the object removes the folder along with the file left in it.
    EXPECT_FALSE(std::filesystem::exists(cesta));
}

TEST(TDocasnaSlozka, LeftoversOfKilledRunsAreRemovedButNotAFolderInUse)
{
    TTempFolder tmp;
    TTempFolder jinde;
    // A folder in use, created under tmp, whose file must survive the sweep.
    TDocasnaSlozka vUzivani(tmp.Path());
    WriteFile(vUzivani.Cesta() + "dotaznik1.json", "{}");
    // A "quenrith-" folder nobody uses counts as a leftover. The "cizi-" folder has another
    // prefix, and the "quenrith-" link points elsewhere; both must be kept.
    std::filesystem::create_directory(tmp.File("quenrith-Ab12Cd"));
    WriteFile(tmp.File("quenrith-Ab12Cd/dotaznik3.json"), "{\"RodneCislo\": \"8001011234\"}");
    std::filesystem::create_directory(tmp.File("cizi-Ab12Cd"));
    WriteFile(jinde.File("cil.txt"), "zustane");
    std::filesystem::create_directory_symlink(jinde.Path(), tmp.File("quenrith-odkaz"));

    TDocasnaSlozka::SmazPozustatky(tmp.Path());

    EXPECT_FALSE(std::filesystem::exists(tmp.File("quenrith-Ab12Cd")));
    EXPECT_TRUE(FileExists(vUzivani.Cesta() + "dotaznik1.json"));
    EXPECT_TRUE(std::filesystem::exists(tmp.File("cizi-Ab12Cd")));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.File("quenrith-odkaz")));
    // The link itself stays, and the file in its target is not touched.
    EXPECT_EQ(ReadFile(jinde.File("cil.txt")), "zustane");
}

/*
 * Drives the PDF questionnaire import window end to end. Each test builds a program folder holding
 * an installed reader and the hand-off file, plus a data folder holding a parameter file and an
 * employee list saved as a client data set. It then clicks the window's buttons. It checks the
 * dialogs shown, the reader's recorded runs, the legacy file Brasenol.000, the paths saved back
 * into the list and the hand-off file's bytes. File choice, mismatch confirmation and the quit
 * question go through replaceable hooks, set to lambdas so no real dialog opens. The screen test
 * reruns itself in child processes with a given screen size and scale.
 */
#include "importers/questionnaire/frmProgram.h"

#include "frame/TScriptedRun.h"
#include "importers/questionnaire/QuestionnaireTestSupport.h"
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UdmData.h"
#include "legacydb/THandOffCloseGuard.h"
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "platform/core/files/FileSystem.h"
#include "support/TParamWinStandIn.h"
#include "support/TestFiles.h"
#include "support/qt/ScreenCase.h"
#include "support/qt/TFakeUserDialogs.h"
#include "support/qt/WaitForEvents.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One row of the employee list as ZapisSeznam writes it.
struct TZamestnanecSeznamu
{
    int CisPrac;
    std::string PriJmeno;
    std::string DotaznikPDF;
};

// The employee list as the legacy application writes it: a binary data packet.
void ZapisSeznam(const std::string& cesta, const std::vector<TZamestnanecSeznamu>& zamestnanci)
{
    TClientDataSet cds;
    // The list's columns, with field sizes 60 and 255 limiting the texts.
    cds.FieldDefs().Add("CisPrac", TFieldType::ftInteger);
    cds.FieldDefs().Add("PriJmeno", TFieldType::ftString, 60);
    cds.FieldDefs().Add("DotaznikPDF", TFieldType::ftString, 255);
    cds.CreateDataSet();
    for (const auto& z : zamestnanci) {
        cds.Append();
        cds.FieldByName("CisPrac")->SetAsInteger(z.CisPrac);
        cds.FieldByName("PriJmeno")->SetAsString(z.PriJmeno);
        cds.FieldByName("DotaznikPDF")->SetAsString(z.DotaznikPDF);
        cds.Post();
    }
    // Tests write the list at the path that param.ini names, so the data module finds it.
    cds.SaveToFile(cesta);
}

// Reads the list back after a run to see which PDF paths the window saved. The map is keyed by
// employee number, so the grid's sort order does not affect the comparison.
std::map<int, std::string> CestyZeSeznamu(const std::string& cesta)
{
    TClientDataSet cds;
    cds.LoadFromFile(cesta);
    std::map<int, std::string> cesty;
    for (cds.First(); !cds.Eof(); cds.Next())
        cesty[cds.FieldByName("CisPrac")->AsInteger()] = cds.FieldByName("DotaznikPDF")->AsString();
    return cesty;
}

// "Brasenol.000" read back through the record's declaration: employee number and surname of each record.
std::vector<std::pair<std::int64_t, std::string>> VetyBrasenolu(const std::string& cesta)
{
    // Records are read through the TDralExportUdajeZam declaration, so the check covers the field
    // layout and not just raw bytes.
    const auto deklarace = TDeklaraceDralVety<TDralExportUdajeZam>().CreateStreamDeklarace();
    TDralSoubor dral(cesta, *deklarace, fsIndexAno, false);
    dral.Open(true, fsPrazdnyNe);
    std::vector<std::pair<std::int64_t, std::string>> vety;
    // Record numbers run from 1 to GetPocetVet inclusive.
    for (int i = 1; i <= dral.GetPocetVet(); ++i) {
        const auto veta = dral.PrectiVetu(i);
        std::string prijmeni = veta->GetAsString("Prijmeni");
        prijmeni.erase(prijmeni.find_last_not_of(' ') + 1); // the field's padding
        vety.emplace_back(veta->GetAsInteger("CisPrac"), prijmeni);
    }
    dral.Close();
    return vety;
}

bool CekejNaZavreni(const QWidget& okno)
{
    // Returns whether the window got hidden before WaitUntil's limit. Runs that file something
    // close the window on their own, so tests wait instead of checking at once.
    return WaitUntil([&] { return !okno.isVisible(); }, 20000);
}

// A program folder with the stand-in reader and the hand-off file of the legacy application (one record,
// neither flag set), and a data folder with a parameter file naming the employee list.
class TInstalace
{
public:
    TInstalace()
    {
        // Points the list entry at seznam.cds in the data folder, where the tests write it with
        // ZapisSeznam.
        WriteFile(Data.File("param.ini"), "[Start]\nSeznamZam=" + Data.File("seznam.cds") + "\n");
    }

    // Members are built in declaration order. ParamWin takes a path from Program, so Program must
    // stay declared before it.
    TVlastniTMPDIR Tmp;
    TInstalovanaCtecka Program;
    TParamWinStandIn ParamWin{Program.File("paramwin.000")};
    TTempFolder Data;
};

// The current folder for the object's life: without a parameter file the list is found there.
class TPracovniSlozka
{
public:
    // Records the current folder before changing it, so the destructor can restore it even when an
    // assertion leaves the scope early.
    explicit TPracovniSlozka(const std::string& slozka) : FPredtim(std::filesystem::current_path())
    {
        std::filesystem::current_path(slozka);
    }
    ~TPracovniSlozka() { std::filesystem::current_path(FPredtim); }
    // Copying is deleted, so the folder is restored exactly once.
    TPracovniSlozka(const TPracovniSlozka&) = delete;
    TPracovniSlozka& operator=(const TPracovniSlozka&) = delete;

private:
    std::filesystem::path FPredtim;
};

} // namespace

TEST(TformImportDotaznikPDF, ImportsTheGoodQuestionnairesAndReportsTheRest)
{
    TInstalace instalace;
    // Creates the hand-off file; the exact bytes after the run are checked at the end.
    instalace.ParamWin.Create(1);
    TTempFolder& data = instalace.Data;
    // The file name holds a quote, a command substitution, a semicolon and a dash-led word. It
    // checks that the path reaches the reader as one argument and that nothing in it is executed.
    const std::string divne = data.File("Příliš \"divný\" $(touch x); -a.pdf");
    WriteFile(data.File("dobry.pdf"), "JSON\n{\"Prijmeni\": \"Nováková\", \"KodMistaPrace\": \"582786\"}");
    WriteFile(data.File("ctecka-selze.pdf"), "EXIT 2\n");
    // An empty place-of-work code fails conversion, as in the record tests.
    WriteFile(data.File("spatne-cislo.pdf"), "JSON\n{\"KodMistaPrace\": \"\"}");
    WriteFile(divne, "JSON\n{\"Prijmeni\": \"Svoboda\", \"KodMistaPrace\": \"1\"}");
    // Employee 40 has only blanks and employee 7 no path, so 40 is never read, and 7 gets its file
    // from the dialog below.
    ZapisSeznam(data.File("seznam.cds"), {
                                             {40, "Dvořák, Tomáš", "   "},
                                             {12, "Nováková, Jana", data.File("dobry.pdf")},
                                             {31, "Černý, Jan", data.File("ctecka-selze.pdf")},
                                             {7, "Svoboda, Petr", ""},
                                             {25, "Malý, Karel", data.File("spatne-cislo.pdf")},
                                         });
    TInstalledDialogs dialogy;
    TdmData dm({data.File("param.ini")});
    // Opens the list; the window's grid shows what this loads.
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.show();
    EXPECT_EQ(okno.windowTitle().toStdString(), "Import dotazníků PDF");

    // Sort by the employee number through the column title, then choose two files for Svoboda (7): only
    // the first is kept.
    okno.dbgSeznamZamestnancuTitleClick(0);
    okno.dbgSeznamZamestnancu->selectRow(0);
    EXPECT_EQ(okno.edCisPrac->text().toStdString(), "7");
    EXPECT_EQ(okno.edPriJmeno->text().toStdString(), "Svoboda, Petr");
    // Returns two paths; edSouborPDF shows that only the first becomes the row's questionnaire.
    okno.dlgNactiPDF = [&](QWidget*) {
        return QStringList{QString::fromStdString(divne), QString::fromStdString(data.File("dobry.pdf"))};
    };
    okno.btnVyberPDF->click();
    EXPECT_EQ(okno.edSouborPDF->text().toStdString(), divne);

    okno.btnZpracujDotazniky->click();
    // Both buttons are disabled while the run is under way, so a second run or a change of file
    // cannot start.
    EXPECT_FALSE(okno.btnZpracujDotazniky->isEnabled());
    EXPECT_FALSE(okno.btnVyberPDF->isEnabled());
    // The window closes by itself because at least one questionnaire was filed.
    ASSERT_TRUE(CekejNaZavreni(okno));

    // Every failure names the employee and the file, in the order of the sorted list.
    EXPECT_EQ(
        dialogy->Messages,
        (std::vector<std::string>{
            "Dotazník zaměstnance 25 (" + data.File("spatne-cislo.pdf") + "): '' není platné celé číslo",
            "Dotazník zaměstnance 31 (" + data.File("ctecka-selze.pdf") +
                "): Program Pelmorix skončil s kódem 2",
            "Zpracování dotazníků skončeno\nNezpracované dotazníky (2):\n"
            "Dotazník zaměstnance 25 (" +
                data.File("spatne-cislo.pdf") +
                "): '' není platné celé číslo\n"
                "Dotazník zaměstnance 31 (" +
                data.File("ctecka-selze.pdf") + "): Program Pelmorix skončil s kódem 2"}));
    EXPECT_TRUE(dialogy->Exceptions.empty());

    // The reader ran once per employee with a file, with exactly two absolute paths and no shell: the awkward
    // name arrives whole and its "$(touch x)" runs nowhere.
    const auto behy = instalace.Program.Behy();
    // Four runs, for employees 7, 12, 25 and 31 in the sorted order; the blank path of 40 is
    // skipped without a run.
    ASSERT_EQ(behy.size(), 4u);
    const std::string pdfy[] = {divne, data.File("dobry.pdf"), data.File("spatne-cislo.pdf"),
                                data.File("ctecka-selze.pdf")};
    for (std::size_t i = 0; i < behy.size(); ++i) {
        SCOPED_TRACE(pdfy[i]);
        ASSERT_EQ(behy[i].size(), 2u);
        EXPECT_EQ(behy[i][0], pdfy[i]);
        // The second argument is where the reader leaves its answers. It must be absolute and gone
        // after the run.
        EXPECT_TRUE(std::filesystem::path(behy[i][1]).is_absolute());
        EXPECT_FALSE(FileExists(behy[i][1])) << "the answers are not left behind";
    }
    // Neither the data folder nor the current folder may hold the file the embedded "$(touch x)"
    // would create.
    EXPECT_FALSE(FileExists(data.File("x")));
    EXPECT_FALSE(FileExists("x"));

    // Records in the list's order at the time of the run: 7, then 12.
    const std::string brasenol = ReadFile(instalace.Program.File("Brasenol.000"));
    // A six-byte start followed by two records of 2496 bytes, one per filed questionnaire.
    // Employees 25 and 31 failed and add nothing.
    ASSERT_EQ(brasenol.size(), 6u + 2 * 2496u);
    EXPECT_EQ(brasenol.substr(0, 6), ZHex("FE FF FF FF C0 09"));
    // Each record begins with the employee number, and the surname sits 83 bytes into it.
    EXPECT_EQ(brasenol.substr(6, 3), ZHex("00 00 07"));
    EXPECT_EQ(brasenol.substr(6 + 83, 8), "Svoboda ");
    EXPECT_EQ(brasenol.substr(6 + 2496, 3), ZHex("00 00 12"));
    EXPECT_EQ(brasenol.substr(6 + 2496 + 83, 9), ZHex("4E 6F 76 A0 6B 6F 76 A0 20")); // "Nováková " in 852
    EXPECT_EQ(brasenol.substr(6 + 2496 + 1841, 3), ZHex("58 27 86"));
    // The same file read through its declaration, with the surname's padding removed.
    EXPECT_EQ(VetyBrasenolu(instalace.Program.File("Brasenol.000")),
              (std::vector<std::pair<std::int64_t, std::string>>{{7, "Svoboda"}, {12, "Nováková"}}));

    // Employee 7's row now holds the path chosen in the dialog, while employee 40's blanks are
    // saved unchanged.
    EXPECT_EQ(CestyZeSeznamu(data.File("seznam.cds")),
              (std::map<int, std::string>{{40, "   "},
                                          {12, data.File("dobry.pdf")},
                                          {31, data.File("ctecka-selze.pdf")},
                                          {7, divne},
                                          {25, data.File("spatne-cislo.pdf")}}));
    // The hand-off file as left after a run that filed records.
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 01 01"));
}

TEST(TformImportDotaznikPDF, AQuestionnaireOfAnotherPersonIsFiledOnlyWhenTheClerkConfirmsIt)
{
    // The same mismatch is run once answered "Ne" and once "Ano", each in a fresh installation.
    for (const bool potvrdit : {false, true}) {
        SCOPED_TRACE(potvrdit ? "Ano" : "Ne");
        TInstalace instalace;
        instalace.ParamWin.Create(1);
        TTempFolder& data = instalace.Data;
        WriteFile(data.File("svoboda.pdf"), "JSON\n{\"Prijmeni\": \"Svoboda\", \"KodMistaPrace\": \"1\"}");
        WriteFile(data.File("cerny.pdf"), "JSON\n{\"Prijmeni\": \"Černý\", \"KodMistaPrace\": \"1\"}");
        // Nováková's line holds Svoboda's questionnaire.
        ZapisSeznam(data.File("seznam.cds"), {
                                                 {12, "Nováková, Jana", data.File("svoboda.pdf")},
                                                 {31, "Černý, Jan", data.File("cerny.pdf")},
                                             });
        TInstalledDialogs dialogy;
        TdmData dm({data.File("param.ini")});
        dm.DataModuleCreate();
        TformImportDotaznikPDF okno(dm);
        std::vector<std::string> otazky;
        // Collects each question and gives the answer under test.
        okno.dlgPotvrditNesoulad = [&](const std::string& otazka) {
            otazky.push_back(otazka);
            return potvrdit;
        };
        okno.show();
        okno.btnZpracujDotazniky->click();
        ASSERT_TRUE(CekejNaZavreni(okno));
        // Only employee 12 is asked; employee 31's surname matches its file, so no question is
        // shown.
        EXPECT_EQ(otazky, std::vector<std::string>{
                              "Dotazník zaměstnance 12 (Nováková, Jana, soubor " + data.File("svoboda.pdf") +
                              ") možná patří jinému zaměstnanci: příjmení v dotazníku je "
                              "\"Svoboda\", v seznamu \"Nováková\". Zapsat jej přesto?"});
        const auto vety = VetyBrasenolu(instalace.Program.File("Brasenol.000"));
        using TVety = std::vector<std::pair<std::int64_t, std::string>>;
        // Declining files only 31. Confirming also files 12, under the surname from the
        // questionnaire and ahead of 31 in list order.
        EXPECT_EQ(vety, (potvrdit ? TVety{{12, "Svoboda"}, {31, "Černý"}} : TVety{{31, "Černý"}}));
    }
}

// Svoboda's questionnaire attached to Svoboda and to Nováková: Svoboda's own is filed without a question, the
// clerk is asked about Nováková's alone, and the end box names the one declined.
TEST(TformImportDotaznikPDF, AFileAttachedTwiceGoesToItsOwnerAndTheEndBoxNamesWhatWasDeclined)
{
    TInstalace instalace;
    instalace.ParamWin.Create(1);
    TTempFolder& data = instalace.Data;
    const std::string pdf = data.File("svoboda.pdf");
    WriteFile(pdf, "JSON\n{\"Prijmeni\": \"Svoboda\", \"Jmeno\": \"Petr\", \"KodMistaPrace\": \"1\"}");
    // One file attached to two employees: 8, whose names match it, and 12, whose names do not.
    ZapisSeznam(data.File("seznam.cds"), {{8, "Svoboda, Petr", pdf}, {12, "Nováková, Jana", pdf}});
    TInstalledDialogs dialogy;
    TdmData dm({data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    std::vector<std::string> otazky;
    okno.dlgPotvrditNesoulad = [&](const std::string& otazka) {
        otazky.push_back(otazka);
        return false; // the default button, "Ne"
    };
    okno.show();
    okno.btnZpracujDotazniky->click();
    ASSERT_TRUE(CekejNaZavreni(okno));
    // The reasons are joined with "; ": the surname, then the first name, then the other employee
    // holding the same file.
    const std::string duvody =
        "příjmení v dotazníku je \"Svoboda\", v seznamu \"Nováková\"; jméno v dotazníku "
        "je \"Petr\", v seznamu \"Jana\"; stejný soubor je připojen i k zaměstnanci 8";
    // Employee 8 is filed without a question; only employee 12 is asked.
    EXPECT_EQ(otazky, std::vector<std::string>{"Dotazník zaměstnance 12 (Nováková, Jana, soubor " + pdf +
                                               ") možná patří jinému zaměstnanci: " + duvody +
                                               ". Zapsat jej přesto?"});
    EXPECT_EQ(VetyBrasenolu(instalace.Program.File("Brasenol.000")),
              (std::vector<std::pair<std::int64_t, std::string>>{{8, "Svoboda"}}));
    // The end box lists the declined questionnaire with its reasons, but without the closing
    // question.
    EXPECT_EQ(dialogy->Messages,
              std::vector<std::string>{"Zpracování dotazníků skončeno\nOdmítnuté dotazníky (1):\n"
                                       "Dotazník zaměstnance 12 (Nováková, Jana, soubor " +
                                       pdf + "): " + duvody});
}

TEST(TformImportDotaznikPDF, ClosingWithoutRunHandsOffWithoutImport)
{
    TInstalace instalace;
    instalace.ParamWin.Create(1);
    ZapisSeznam(instalace.Data.File("seznam.cds"), {{1, "Novák, Jan", ""}});
    TInstalledDialogs dialogy;
    TdmData dm({instalace.Data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.show();
    // Closing before any run still starts the hand-off.
    okno.close();
    ASSERT_TRUE(CekejNaZavreni(okno));
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 01 00"));
    // No legacy file is written and the reader never runs.
    EXPECT_FALSE(FileExists(instalace.Program.File("Brasenol.000")));
    EXPECT_TRUE(instalace.Program.Behy().empty());
    EXPECT_TRUE(dialogy->Messages.empty());
    EXPECT_TRUE(dialogy->Exceptions.empty());
}

// Nothing to file leaves the legacy file byte for byte and says so; the run does not count as an import, so
// the hand-off, started by the close, tells the legacy application that nothing was imported. While the
// legacy application holds its file the window waits; a further close asks whether to leave.
TEST(TformImportDotaznikPDF, ARunThatFilesNothingLeavesTheFileAndHandsOffWithoutImport)
{
    struct Case
    {
        const char* popis;
        std::vector<std::pair<std::string, std::string>> dotazniky; // file name and its content; "" none
        std::string zprava;
    };
    // A preset legacy file made of a header and one record of 'S' bytes, so any rewrite would show
    // in the byte comparison.
    const std::string brasenol = ZHex("FF FF FF FF C0 09") + std::string(2496, 'S');
    const Case cases[] = {
        {"no questionnaire chosen",
         {{"", ""}, {" ", ""}},
         "Žádný zaměstnanec nemá vybraný dotazník PDF; soubor Brasenol.000 se nemění"},
        {"every questionnaire failed",
         {{"ctecka-selze.pdf", "EXIT 2\n"}, {"nesmysl.pdf", "JSON\nnesmysl"}},
         "Žádný dotazník se nepodařilo zpracovat; soubor Brasenol.000 se nemění\nNezpracované dotazníky "
         "(2):\n"
         "Dotazník zaměstnance 1 ("},
        {"every questionnaire declined as another person's",
         {{"cizi.pdf", "JSON\n{\"Prijmeni\": \"Svoboda\", \"KodMistaPrace\": \"1\"}"}},
         "Žádný dotazník nebyl zapsán; soubor Brasenol.000 se nemění\nOdmítnuté dotazníky (1):\n"
         "Dotazník zaměstnance 1 (Zaměstnanec 1, soubor "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popis);
        TInstalace instalace;
        instalace.ParamWin.Create(1);
        // The hand-off file is held, which makes the window wait at close until Release below.
        instalace.ParamWin.Hold();
        WriteFile(instalace.Program.File("Brasenol.000"), brasenol);
        std::vector<TZamestnanecSeznamu> seznam;
        int cislo = 0;
        // An entry with empty content keeps its name as the path unchanged, so "" and " " give
        // employees without a questionnaire. Employee numbers run from 1 in entry order.
        for (const auto& [soubor, obsah] : c.dotazniky) {
            std::string cesta = soubor;
            if (!obsah.empty()) {
                cesta = instalace.Data.File(soubor);
                WriteFile(cesta, obsah);
            }
            seznam.push_back({++cislo, "Zaměstnanec " + std::to_string(cislo), cesta});
        }
        ZapisSeznam(instalace.Data.File("seznam.cds"), seznam);
        TInstalledDialogs dialogy;
        TdmData dm({instalace.Data.File("param.ini")});
        dm.DataModuleCreate();
        TformImportDotaznikPDF okno(dm);
        std::vector<std::string> otazky;
        okno.dlgUkoncit = [&](const std::string& otazka) {
            otazky.push_back(otazka);
            return false;
        };
        // Declines every mismatch, so the third case files nothing.
        okno.dlgPotvrditNesoulad = [](const std::string&) { return false; };
        okno.show();
        okno.btnZpracujDotazniky->click();
        ASSERT_FALSE(dialogy->Messages.empty());
        // rfind at position 0 is a prefix test, since the failing file paths follow the expected
        // text.
        EXPECT_EQ(dialogy->Messages.back().rfind(c.zprava, 0), 0u) << dialogy->Messages.back();
        EXPECT_EQ(ReadFile(instalace.Program.File("Brasenol.000")), brasenol);
        EXPECT_TRUE(dialogy->Exceptions.empty());
        // The clerk may mend the questionnaires and run again.
        EXPECT_TRUE(okno.btnZpracujDotazniky->isEnabled());
        // Gives the window time to close if it wrongly would.
        PumpEvents(200);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 00 00")) << "no hand-off by the run";

        // The first close only waits on the held file without asking. The second asks dlgUkoncit
        // once, which answers false, so the window stays.
        okno.close();
        EXPECT_TRUE(okno.isVisible());
        okno.close();
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(otazky, std::vector<std::string>{THandOffCloseGuard::Otazka});
        // Once the file is released, the pending close completes and the hand-off is written.
        instalace.ParamWin.Release();
        ASSERT_TRUE(CekejNaZavreni(okno));
        EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 01 00"));
        // The legacy file is still unchanged after the hand-off.
        EXPECT_EQ(ReadFile(instalace.Program.File("Brasenol.000")), brasenol);
    }
}

// The bundled example, run as a newcomer would: no argument, the list in the current folder, the example's
// own reader script. The program closes after the run and leaves "paramwin.000" alone.
TEST(TformImportDotaznikPDF, StartedByHandRunsTheExampleAndClosesAtOnce)
{
    const std::filesystem::path priklad = std::filesystem::path(KALVEX_SOURCE_DIR) / "examples" / "Quenrith";
    const TVlastniTMPDIR tmp;
    TTempFolder program;
    TTempFolder data;
    // The example folder becomes the data folder, and its reader script is copied into the program
    // folder.
    std::filesystem::copy(priklad, data.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(priklad / "Pelmorix", program.File("Pelmorix"));
    // Written with the bytes checked at the end, to show this run leaves the file untouched.
    WriteFile(program.File("paramwin.000"), ZHex("01 00 00 00 02 00 00 00"));
    SetProgramFolder(program.Path());
    {
        // Without a parameter file the list is looked up in the current folder, which is set only
        // for this scope and restored before the checks below.
        const TPracovniSlozka slozka(data.Path());
        TInstalledDialogs dialogy;
        TdmData dm({});
        dm.DataModuleCreate();
        TformImportDotaznikPDF okno(dm);
        okno.show();
        okno.btnZpracujDotazniky->click();
        // No waiting is needed: the window is already hidden when the click returns.
        EXPECT_FALSE(okno.isVisible());
        EXPECT_EQ(dialogy->Messages, std::vector<std::string>{"Zpracování dotazníků skončeno"});
        EXPECT_TRUE(dialogy->Exceptions.empty());
    }
    SetProgramFolder("");
    // Records follow the example list's own order, 12 then 7, since nobody sorted the grid.
    EXPECT_EQ(VetyBrasenolu(program.File("Brasenol.000")),
              (std::vector<std::pair<std::int64_t, std::string>>{{12, "Nováková"}, {7, "Svoboda"}}));
    EXPECT_EQ(ReadFile(program.File("paramwin.000")), ZHex("01 00 00 00 02 00 00 00"));
}

// A list that cannot be opened leaves the window empty; the run then fails with the data set's error and
// writes nothing, and the close hands off without an import.
TEST(TformImportDotaznikPDF, MissingListFailsTheRunAndTheCloseHandsOffWithoutImport)
{
    TInstalace instalace;
    instalace.ParamWin.Create(1);
    TInstalledDialogs dialogy;
    TdmData dm({instalace.Data.File("param.ini")});
    // The list file was never written, so opening it throws. The window is still built on the data
    // module afterwards.
    EXPECT_THROW(dm.DataModuleCreate(), std::exception);
    TformImportDotaznikPDF okno(dm);
    okno.show();
    EXPECT_EQ(okno.dbgSeznamZamestnancu->model()->rowCount(), 0);
    okno.btnZpracujDotazniky->click();
    // The run's error goes to the exception dialog only, with no end message.
    ASSERT_EQ(dialogy->Exceptions.size(), 1u);
    EXPECT_TRUE(dialogy->Messages.empty());
    EXPECT_FALSE(FileExists(instalace.Program.File("Brasenol.000")));
    EXPECT_TRUE(okno.isVisible());
    // The file is unchanged until the close, which then starts the hand-off.
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 00 00"));
    okno.close();
    ASSERT_TRUE(CekejNaZavreni(okno));
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 01 00"));
}

// A legacy file that cannot be written stops the run before the end message and the hand-off; the chosen
// paths are still saved when the window closes, which hands off without an import.
TEST(TformImportDotaznikPDF, WriteFailureIsShownAndTheCloseHandsOffWithoutImport)
{
    TInstalace instalace;
    instalace.ParamWin.Create(1);
    // A folder where the legacy file should be, so writing it fails.
    std::filesystem::create_directory(instalace.Program.File("Brasenol.000"));
    WriteFile(instalace.Program.File("Brasenol.000/obsah"), "not a data file");
    WriteFile(instalace.Data.File("dobry.pdf"), "JSON\n{\"KodMistaPrace\": \"1\"}");
    // The row starts with no path; the file dialog below supplies it.
    ZapisSeznam(instalace.Data.File("seznam.cds"), {{3, "Novák, Jan", ""}});
    TInstalledDialogs dialogy;
    TdmData dm({instalace.Data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.dlgNactiPDF = [&](QWidget*) {
        return QStringList{QString::fromStdString(instalace.Data.File("dobry.pdf"))};
    };
    okno.show();
    okno.btnVyberPDF->click();
    okno.btnZpracujDotazniky->click();
    ASSERT_EQ(dialogy->Exceptions.size(), 1u);
    // The error is reported under the click handler's name.
    EXPECT_EQ(dialogy->Exceptions[0].Operation, "btnZpracujDotaznikyClick");
    EXPECT_TRUE(dialogy->Messages.empty());
    // The reader ran for the single questionnaire before the write failed.
    EXPECT_EQ(instalace.Program.Behy().size(), 1u);
    PumpEvents(300);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 00 00"));

    okno.close();
    ASSERT_TRUE(CekejNaZavreni(okno));
    EXPECT_EQ(instalace.ParamWin.Bytes(), ZHex("01 00 00 00 02 00 01 00"));
    // The path chosen before the failed write is still saved at close.
    EXPECT_EQ(CestyZeSeznamu(instalace.Data.File("seznam.cds")),
              (std::map<int, std::string>{{3, instalace.Data.File("dobry.pdf")}}));
}

TEST(TformImportDotaznikPDF, StartRemovesTheAnswersThatAKilledRunLeftBehind)
{
    TInstalace instalace;
    // A leftover answers folder under the test's own TMPDIR, holding a personal-number answer.
    std::filesystem::create_directory(instalace.Tmp.File("quenrith-x1Y2z3"));
    WriteFile(instalace.Tmp.File("quenrith-x1Y2z3/dotaznik1.json"), "{\"RodneCislo\": \"8001011234\"}");
    TdmData dm({instalace.Data.File("param.ini")});
    // Building the window is enough to remove it; DataModuleCreate is not even called.
    TformImportDotaznikPDF okno(dm);
    EXPECT_FALSE(std::filesystem::exists(instalace.Tmp.File("quenrith-x1Y2z3")));
}

TEST(TformImportDotaznikPDF, TheGridHasCzechColumnTitlesThatFit)
{
    TInstalace instalace;
    ZapisSeznam(instalace.Data.File("seznam.cds"), {{12, "Nováková, Jana", ""}});
    TdmData dm({instalace.Data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.show();
    const QHeaderView* hlavicka = okno.dbgSeznamZamestnancu->horizontalHeader();
    const QAbstractItemModel* model = okno.dbgSeznamZamestnancu->model();
    ASSERT_EQ(model->columnCount(), 3);
    const char* titulky[] = {"Č. prac.", "Příjmení, jméno", "Dotazník PDF"};
    for (int sloupec = 0; sloupec < 3; ++sloupec) {
        SCOPED_TRACE(titulky[sloupec]);
        const QString titulek = model->headerData(sloupec, Qt::Horizontal).toString();
        EXPECT_EQ(titulek.toStdString(), titulky[sloupec]);
        // Each column is at least as wide as its title text in the header font, so no title is
        // cut.
        EXPECT_GE(hlavicka->sectionSize(sloupec), hlavicka->fontMetrics().horizontalAdvance(titulek));
    }
}

// Run by TheMainButtonIsReachableOnSmallAndScaledScreens in a process of its own with the screen of a case.
TEST(TformImportDotaznikPDFScreen, FitsTheScreen)
{
    // Skips unless the environment variable set by the parent test is present.
    if (!std::getenv("QUENRITH_SCREEN_CASE"))
        GTEST_SKIP() << "run by TheMainButtonIsReachableOnSmallAndScaledScreens";
    TInstalace instalace;
    TdmData dm({instalace.Data.File("param.ini")});
    TformImportDotaznikPDF okno(dm);
    okno.show();
    PumpEvents(50);
    const QRect obrazovka = okno.screen()->availableGeometry();
    // The whole frame, title bar included, must lie within the screen's available area.
    EXPECT_TRUE(obrazovka.contains(okno.frameGeometry()))
        << okno.frameGeometry().width() << "x" << okno.frameGeometry().height();
    const QRect tlacitko(okno.btnZpracujDotazniky->mapToGlobal(QPoint(0, 0)),
                         okno.btnZpracujDotazniky->size());
    EXPECT_TRUE(obrazovka.contains(tlacitko));
    // The button's visible region must equal its full rectangle, so no parent clips it.
    EXPECT_EQ(okno.btnZpracujDotazniky->visibleRegion().boundingRect(), okno.btnZpracujDotazniky->rect())
        << "the button is cut by its panel";
    EXPECT_GE(okno.btnZpracujDotazniky->width(), okno.btnZpracujDotazniky->sizeHint().width());
}

TEST(TformImportDotaznikPDF, TheMainButtonIsReachableOnSmallAndScaledScreens)
{
    struct Case
    {
        int width;
        int height;
        const char* scale;
    };
    // A small screen at scale 1 and a full-HD screen at scale 1.5.
    const Case cases[] = {{1366, 768, "1"}, {1920, 1080, "1.5"}};
    for (const auto& c : cases)
        RunOnScreen(c.width, c.height, c.scale, "QUENRITH_SCREEN_CASE",
                    "TformImportDotaznikPDFScreen.FitsTheScreen");
}

// The unattended run's time limit ends the progress window while the worker still waits for a hanging
// reader; the reader's failure then reaches the window, and the program ends instead of waiting for ever.
TEST(TformImportDotaznikPDF, AnUnattendedRunOutOfTimeEndsWhileTheWorkerReportsAnError)
{
    TInstalace instalace;
    TTempFolder& data = instalace.Data;
    // The first questionnaire makes the reader hang; the second would file normally.
    WriteFile(data.File("visi.pdf"), "HANG\n");
    WriteFile(data.File("dalsi.pdf"), "JSON\n{\"Prijmeni\": \"Svoboda\", \"KodMistaPrace\": \"1\"}");
    ZapisSeznam(data.File("seznam.cds"), {{12, "Nováková, Jana", data.File("visi.pdf")},
                                          {7, "Svoboda, Petr", data.File("dalsi.pdf")}});
    TInstalledDialogs dialogy;
    TdmData dm({data.File("param.ini")});
    dm.DataModuleCreate();
    TDosBoxOptions predani;
    // The test leaves IsDosBox false in the hand-off options.
    predani.IsDosBox = false;
    TformImportDotaznikPDF okno(dm, predani);
    TCteckaDotazniku ctecka = CteckaVeSlozceProgramu();
    // The reader gets 3 seconds, longer than the scripted run's 1000 limit, so the window's time
    // limit ends first.
    ctecka.Timeout = std::chrono::seconds(3);
    okno.SetCtecka(ctecka);
    okno.show();

    TScriptedRunSettings nastaveni;
    nastaveni.Screenshot = QString::fromStdString(data.File("okno.png"));
    nastaveni.Clicks = {"btnZpracujDotazniky"};
    nastaveni.TimeoutMs = 1000;
    int kod = -1;
    {
        // Clicks btnZpracujDotazniky, saves a screenshot and ends the event loop when the limit
        // passes. The exit code comes from the loop's result.
        TScriptedRun beh(nastaveni, &okno, [] { return true; });
        kod = beh.ExitCode(QApplication::exec());
    }
    // A nonzero exit code marks the unfinished unattended run.
    EXPECT_NE(kod, 0);
    ASSERT_FALSE(dialogy->Messages.empty());
    // The reader's failure for employee 12 still reaches a message after the window's time limit.
    EXPECT_NE(dialogy->Messages[0].find("Dotazník zaměstnance 12"), std::string::npos)
        << dialogy->Messages[0];
    // Employee 7's questionnaire is never read.
    EXPECT_EQ(instalace.Program.Behy().size(), 1u) << "the run stops after the questionnaire under way";
}

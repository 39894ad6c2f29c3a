// The pension record sheets through the main window, offscreen, beyond what every form's test checks: the
// print saves "reldp.xml" and starts the form filler of "cssz.ini" on a copy of its template, both in a fresh
// folder of the clerk's own, and shows what fails.
#include "forms/social/RELDP/USpravaFormReldp.h"

#include "forms/social/DataCSSZ.h"
#include "platform/core/dataset/TDataPacket.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/TOtherUser.h"
#include "support/TPrivateCache.h"
#include "support/TZaznamVolani.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class TSpravaFormReldpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSvet.FRegistr.Add("RELDP", &VytvorSpravu<TSpravaFormReldp>);
        FSvet.InstalujPriklad("RELDP");
        Instaluj("Mzdy a 'platy'");
    }

    // The program installed in a folder of that name, with the filler and its template; cssz.ini is read
    // once per program folder.
    void Instaluj(const std::string& slozka)
    {
        FSlozka = FSvet.FProgram.File(slozka);
        std::filesystem::create_directory(FSlozka);
        SetProgramFolder(FSlozka);
        // The stand-in filler records its call: "filler" and the two paths it was given.
        StandIn(Program("filler"), "filler");
        WriteFile(Program("RELDP.zfo"), "template");
    }
    // A stand-in program that records its call under the name.
    void StandIn(const std::string& soubor, const std::string& kdo)
    {
        WriteFile(soubor, "#!/bin/sh\n" + FZaznam.Zapis(kdo) + "\n");
        std::filesystem::permissions(soubor, std::filesystem::perms::owner_all);
    }

    std::string Program(const std::string& soubor) const { return FSlozka + "/" + soubor; }

    // The next call recorded: who was started, as the first word of the line.
    std::string KdoSpusten()
    {
        const auto zaznam = FZaznam.Dalsi();
        return zaznam ? zaznam->substr(0, zaznam->find('\t')) : "none";
    }
    // The arguments of the filler's call, one a line, as soon as it has recorded it.
    std::string ArgumentyFilleru()
    {
        const auto zaznam = FZaznam.Dalsi();
        if (!zaznam)
            return "not started";
        std::string argumenty;
        std::size_t od = zaznam->find('\t');
        if (zaznam->substr(0, od) != "filler")
            return "started " + *zaznam;
        while (od != std::string::npos) {
            const std::size_t dalsi = zaznam->find('\t', od + 1);
            argumenty +=
                zaznam->substr(od + 1, dalsi == std::string::npos ? std::string::npos : dalsi - od - 1) +
                "\n";
            od = dalsi;
        }
        return argumenty;
    }
    // Who was started after a print that was to start nothing: a print that does start its filler comes
    // next, so the first call recorded after it is that print's, unless the print before started one too.
    // The earlier print's window must be gone: a second window on the same data is refused.
    std::string SpustenPredKontrolou()
    {
        Instaluj("kontrola " + std::to_string(++FKontrol));
        StandIn(Program("filler"), "kontrola");
        WriteFile(Program("cssz.ini"),
                  "[FormFiller]\nCesta=" + Program("filler") + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
        auto okno = FSvet.Okno("RELDP.ini");
        okno->btnTisk->click();
        const std::string prvni = KdoSpusten();
        if (prvni == "none")
            return "no call recorded, not even the control print's: " +
                   (FSvet.FDialogs->Messages.empty() ? std::string() : FSvet.FDialogs->Messages.back());
        return prvni == "kontrola" ? "none" : prvni;
    }

    // The print folders in the cache area, in no particular order.
    std::vector<std::string> SlozkyTisku() const
    {
        std::vector<std::string> slozky;
        if (std::filesystem::exists(FCache.Programs()))
            for (const auto& f : std::filesystem::directory_iterator(FCache.Programs()))
                if (f.path().filename().string().rfind("reldp-", 0) == 0)
                    slozky.push_back(f.path().string() + "/");
        return slozky;
    }
    // The one folder the last print made, beside those it was given.
    std::string NovaSlozka(const std::vector<std::string>& predtim) const
    {
        std::string nova;
        for (const std::string& slozka : SlozkyTisku())
            if (std::find(predtim.begin(), predtim.end(), slozka) == predtim.end()) {
                EXPECT_TRUE(nova.empty()) << "two new folders for one print";
                nova = slozka;
            }
        EXPECT_FALSE(nova.empty()) << "the print made no folder";
        return nova;
    }

    TPrivateCache FCache;
    TZaznamVolani FZaznam;
    TOknoFormulare FSvet;
    std::string FSlozka;
    int FKontrol = 0;
};

} // namespace

TEST_F(TSpravaFormReldpTest, PrintStartsTheFillerOnTheCopiedTemplateAndTheDocument)
{
    struct Case
    {
        const char* nazev;
        bool absolutni;
    };
    for (const Case c : {Case{"relative template", false}, Case{"absolute template", true}}) {
        SCOPED_TRACE(c.nazev);
        Instaluj(std::string("Mzdy a 'platy' ") + c.nazev);
        const std::string sablona = c.absolutni ? FSvet.FProgram.File("jinde.zfo") : std::string("RELDP.zfo");
        WriteFile(FSvet.FProgram.File("jinde.zfo"), "elsewhere");
        WriteFile(Program("cssz.ini"),
                  "[FormFiller]\nCesta=" + Program("filler") + "\n[CSSZ]\nRELDP=" + sablona + "\n");
        auto okno = FSvet.Okno("RELDP.ini");
        auto& dialogy = *FSvet.FDialogs;
        ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        const auto predtim = SlozkyTisku();
        okno->btnTisk->click();
        EXPECT_TRUE(dialogy.Exceptions.empty());
        EXPECT_TRUE(dialogy.Messages.empty()) << dialogy.Messages[0];
        const std::string slozka = NovaSlozka(predtim);
        EXPECT_TRUE(FCache.IsHandOver(slozka + "reldp.xml", "reldp", "reldp.xml")) << slozka;
        EXPECT_EQ(ArgumentyFilleru(), slozka + "pracreldp.zfo\n" + slozka + "reldp.xml\n");
        EXPECT_EQ(ReadFile(slozka + "pracreldp.zfo"), c.absolutni ? "elsewhere" : "template");
        EXPECT_NE(ReadFile(slozka + "reldp.xml").find("<eldp09 sqnr=\"1\""), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Program("reldp.xml")))
            << "nothing is left in the program folder";
        dialogy.Messages.clear();
    }
}

TEST_F(TSpravaFormReldpTest, WithoutCsszIniTheDocumentIsSavedAndTheFailuresShown)
{
    const std::string nastaveni = " s cestou k programu pro vyplnění formuláře a k jeho šabloně ";
    struct Case
    {
        const char* nazev;
        std::function<void(const std::string& cssz)> vytvor; // what stands at the name
        std::string zprava;                                  // after the file's path
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, nastaveni + "nebyl nalezen"},
        // Something stands there, only no file: "not found" would send the clerk looking for one.
        {"a FIFO", [](const std::string& cssz) { ASSERT_EQ(::mkfifo(cssz.c_str(), 0644), 0); },
         nastaveni + "nelze přečíst: není to obyčejný soubor. Požádejte správce programu, aby jej nahradil "
                     "souborem s nastavením."},
        {"a folder", [](const std::string& cssz) { std::filesystem::create_directory(cssz); },
         nastaveni + "nelze přečíst: není to obyčejný soubor. Požádejte správce programu, aby jej nahradil "
                     "souborem s nastavením."},
    };
    int cislo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // cssz.ini is read once per program folder: each case installs the program afresh.
        Instaluj("bez nastaveni " + std::to_string(++cislo));
        c.vytvor(Program("cssz.ini"));
        auto& dialogy = *FSvet.FDialogs;
        dialogy.Messages.clear();
        const auto predtim = SlozkyTisku();
        {
            auto okno = FSvet.Okno("RELDP.ini");
            ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
            okno->btnTisk->click();
        }
        EXPECT_TRUE(dialogy.Exceptions.empty());
        EXPECT_EQ(dialogy.Messages, std::vector<std::string>{"Soubor " + Program("cssz.ini") + c.zprava});
        const std::string slozka = NovaSlozka(predtim);
        EXPECT_NE(ReadFile(slozka + "reldp.xml").find("</RELDP>"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(slozka + "pracreldp.zfo"));
        EXPECT_EQ(SpustenPredKontrolou(), "none") << "the filler was started";
    }
}

TEST_F(TSpravaFormReldpTest, AFillerThatIsNotThereIsShown)
{
    WriteFile(Program("cssz.ini"), "[FormFiller]\nCesta=" + Program("chybi") + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
    auto okno = FSvet.Okno("RELDP.ini");
    auto& dialogy = *FSvet.FDialogs;
    okno->btnTisk->click();
    EXPECT_EQ(dialogy.Messages, std::vector<std::string>{"Nelze spustit program pro vyplnění formuláře \"" +
                                                         Program("chybi") + "\""});
    EXPECT_EQ(ReadFile(NovaSlozka({}) + "pracreldp.zfo"), "template");
}

TEST_F(TSpravaFormReldpTest, MissingKeysAreNamed)
{
    WriteFile(Program("cssz.ini"), "[FormFiller]\n[CSSZ]\n");
    auto okno = FSvet.Okno("RELDP.ini");
    auto& dialogy = *FSvet.FDialogs;
    okno->btnTisk->click();
    EXPECT_EQ(dialogy.Messages,
              (std::vector<std::string>{
                  "V souboru " + Program("cssz.ini") + " chybí klíč \"RELDP\" v sekci \"CSSZ\"",
                  "V souboru " + Program("cssz.ini") + " chybí klíč \"Cesta\" v sekci \"FormFiller\""}));
}

TEST_F(TSpravaFormReldpTest, SettingsOrAFillerAnotherUserCouldHaveWrittenStartNothingAndAreNamed)
{
    // A made-up user: no account has it, so only the owner's number can be shown.
    constexpr uid_t Jiny = 54321;
    struct Case
    {
        const char* nazev;
        const char* soubor; // the file refused: "cssz.ini" or "filler"
        bool jenProRoot;    // chown needs root
        std::function<void(const std::string& soubor)> pokazit;
        const char* duvod;
    };
    const Case cases[] = {
        {"settings of another user", "cssz.ini", true,
         [](const std::string& soubor) { ASSERT_EQ(::chown(soubor.c_str(), Jiny, Jiny), 0); },
         "soubor patří jinému uživateli, uid 54321"},
        {"settings the group may write", "cssz.ini", false,
         [](const std::string& soubor) { ASSERT_EQ(::chmod(soubor.c_str(), 0664), 0); },
         "mohou jej měnit i jiní uživatelé (práva 0664)"},
        {"settings anyone may write", "cssz.ini", false,
         [](const std::string& soubor) { ASSERT_EQ(::chmod(soubor.c_str(), 0646), 0); },
         "mohou jej měnit i jiní uživatelé (práva 0646)"},
        {"a link of another user in the settings' place", "cssz.ini", true,
         [](const std::string& soubor) {
             std::filesystem::rename(soubor, soubor + ".skutecny");
             std::filesystem::create_symlink(soubor + ".skutecny", soubor);
             ASSERT_EQ(::lchown(soubor.c_str(), Jiny, Jiny), 0);
         },
         "odkaz na jeho místě patří jinému uživateli, uid 54321"},
        {"a filler of another user", "filler", true,
         [](const std::string& soubor) { ASSERT_EQ(::chown(soubor.c_str(), Jiny, Jiny), 0); },
         "soubor patří jinému uživateli, uid 54321"},
        {"a filler the group may write", "filler", false,
         [](const std::string& soubor) { ASSERT_EQ(::chmod(soubor.c_str(), 0770), 0); },
         "mohou jej měnit i jiní uživatelé (práva 0770)"},
    };
    int cislo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        if (c.jenProRoot && ::geteuid() != 0) {
            std::cout << "skipped (gives a file to another user, which needs root): " << c.nazev << "\n";
            continue;
        }
        // cssz.ini is read once per program folder: each case installs the program afresh.
        Instaluj("duvera " + std::to_string(++cislo));
        WriteFile(Program("cssz.ini"),
                  "[FormFiller]\nCesta=" + Program("filler") + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
        ::chmod(Program("cssz.ini").c_str(), 0644);
        c.pokazit(Program(c.soubor));
        auto& dialogy = *FSvet.FDialogs;
        dialogy.Messages.clear();
        FSvet.Okno("RELDP.ini")->btnTisk->click();
        ASSERT_EQ(dialogy.Messages.size(), 1u);
        EXPECT_EQ(
            dialogy.Messages[0].rfind("Soubor " + Program(c.soubor) + " nelze použít: " + c.duvod + ". ", 0),
            0u)
            << dialogy.Messages[0];
        EXPECT_EQ(SpustenPredKontrolou(), "none") << "the filler was started";
    }
}

TEST_F(TSpravaFormReldpTest, RootsFillerRunsOnlyFromAFolderNoOtherUserMayChange)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives folders to another user, which needs root";
    TTempFolder koren;
    ASSERT_EQ(::chmod(koren.Path().c_str(), 0755), 0);
    struct Case
    {
        const char* slozka;
        mode_t mod;
        uid_t vlastnik;
        std::string duvod; // "" when the filler runs
    };
    const Case cases[] = {
        {"spravce", 0755, 0, ""},
        {"tmp", 01777, 0, ""}, // as /tmp: nobody else may rename root's filler there
        {"sdilena", 0777, 0,
         "do složky " + koren.File("sdilena") + " mohou zapisovat i jiní uživatelé (práva 0777)"},
        {"kolegyne", 0755, TOtherUser::Uid,
         "složka " + koren.File("kolegyne") + " patří jinému uživateli, uid 54321"},
        {"tmp-kolegyne", 01777, TOtherUser::Uid,
         "složka " + koren.File("tmp-kolegyne") + " patří jinému uživateli, uid 54321"},
    };
    int cislo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slozka);
        // cssz.ini is read once per program folder: each case installs the program afresh.
        Instaluj("slozky " + std::to_string(++cislo));
        const std::string slozka = koren.File(c.slozka);
        std::filesystem::create_directory(slozka);
        const std::string filler = slozka + "/filler";
        std::filesystem::copy_file(Program("filler"), filler);
        ASSERT_EQ(::chmod(filler.c_str(), 0755), 0);
        ASSERT_EQ(::chown(slozka.c_str(), c.vlastnik, c.vlastnik), 0);
        ASSERT_EQ(::chmod(slozka.c_str(), c.mod), 0);
        WriteFile(Program("cssz.ini"), "[FormFiller]\nCesta=" + filler + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
        auto okno = FSvet.Okno("RELDP.ini");
        auto& dialogy = *FSvet.FDialogs;
        dialogy.Messages.clear();
        const auto predtim = SlozkyTisku();
        okno->btnTisk->click();
        const std::string tisk = NovaSlozka(predtim);
        if (c.duvod.empty()) {
            EXPECT_TRUE(dialogy.Messages.empty()) << dialogy.Messages[0];
            EXPECT_EQ(ArgumentyFilleru(), tisk + "pracreldp.zfo\n" + tisk + "reldp.xml\n");
        } else {
            ASSERT_EQ(dialogy.Messages.size(), 1u);
            EXPECT_EQ(
                dialogy.Messages[0],
                "Program " + filler + " nelze spustit: " + c.duvod +
                    ". Program smí ležet jen ve složkách, které patří správci (root) nebo Vám a do kterých "
                    "nikdo jiný nesmí zapisovat; přesuňte jej do takové složky, nebo o to požádejte "
                    "správce.");
            okno.reset();
            EXPECT_EQ(SpustenPredKontrolou(), "none") << "the filler was started";
        }
    }
}

TEST_F(TSpravaFormReldpTest, EachPrintHasAFolderOfItsOwnAndLeavesTheEarlierPrintsFiles)
{
    WriteFile(Program("cssz.ini"),
              "[FormFiller]\nCesta=" + Program("filler") + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
    // Names planted in the program folder, as the files used to lie there, are no longer touched.
    WriteFile(FSvet.FProgram.File("obet.txt"), "victim");
    std::filesystem::create_symlink(FSvet.FProgram.File("obet.txt"), Program("pracreldp.zfo"));
    auto okno = FSvet.Okno("RELDP.ini");
    okno->btnTisk->click();
    const std::string prvni = NovaSlozka({});
    EXPECT_EQ(ArgumentyFilleru(), prvni + "pracreldp.zfo\n" + prvni + "reldp.xml\n");
    // The filler has not read them yet when the second print comes.
    WriteFile(prvni + "reldp.xml", "prvni");
    okno->btnTisk->click();
    EXPECT_TRUE(FSvet.FDialogs->Messages.empty()) << FSvet.FDialogs->Messages[0];
    const std::string druha = NovaSlozka({prvni});
    EXPECT_EQ(ArgumentyFilleru(), druha + "pracreldp.zfo\n" + druha + "reldp.xml\n");
    EXPECT_EQ(ReadFile(prvni + "reldp.xml"), "prvni");
    EXPECT_TRUE(std::filesystem::is_symlink(Program("pracreldp.zfo")));
    EXPECT_EQ(ReadFile(FSvet.FProgram.File("obet.txt")), "victim");
}

TEST_F(TSpravaFormReldpTest, TheFillerIsTakenFromTheProgramFolderOrPathNeverFromTheWorkingFolder)
{
    TTempFolder naCeste;
    const char* puvodniPath = std::getenv("PATH");
    const std::string puvodni = puvodniPath ? puvodniPath : "";
    struct Case
    {
        const char* cesta; // as cssz.ini gives it; "@" stands for the program folder
        bool veSlozceProgramu;
        bool naprazdnoVPath; // PATH with an empty entry (the working folder) before the real one
        const char* spustil;
    };
    const Case cases[] = {
        {"./f", true, false, "program"}, {"./f", false, false, "none"},   {"f", true, false, "path"},
        {"f", false, true, "path"},      {"@/f", true, false, "program"}, {"@/f", false, false, "none"},
    };
    int cislo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cesta) + (c.veSlozceProgramu ? " with" : " without") +
                     " the script in the program folder");
        // cssz.ini is read once per program folder: each case installs the program afresh.
        Instaluj("program " + std::to_string(++cislo));
        // Each candidate records its own name, so the test sees which ran.
        if (c.veSlozceProgramu)
            StandIn(Program("f"), "program");
        StandIn(FSvet.FProgram.File("f"), "decoy"); // the working folder, where the data lie
        StandIn(naCeste.File("f"), "path");
        const std::string path = (c.naprazdnoVPath ? ":" : "") + naCeste.Path() + ":" + puvodni;
        ::setenv("PATH", path.c_str(), 1);
        std::string cesta = c.cesta;
        if (cesta.front() == '@')
            cesta = FSlozka + cesta.substr(1);
        WriteFile(Program("cssz.ini"), "[FormFiller]\nCesta=" + cesta + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
        {
            auto okno = FSvet.Okno("RELDP.ini");
            okno->btnTisk->click();
        }
        ::setenv("PATH", puvodni.c_str(), 1);
        if (std::string(c.spustil) != "none") {
            EXPECT_EQ(KdoSpusten(), c.spustil);
        }
        // Nothing else ran: no other candidate, nor a second start.
        EXPECT_EQ(SpustenPredKontrolou(), "none");
        FSvet.FDialogs->Messages.clear();
    }
}

TEST_F(TSpravaFormReldpTest, TitleButtonsMailAndCopiesOfBothDataSets)
{
    TFakeMailClient mail;
    auto okno = FSvet.Okno("RELDP.ini");
    auto& dialogy = *FSvet.FDialogs;
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), "Evidenční list");
    EXPECT_TRUE(okno->btnTisk->isEnabled());
    EXPECT_TRUE(okno->btnUlozit->isEnabled());
    EXPECT_TRUE(okno->btnEMail->isEnabled());
    EXPECT_TRUE(okno->btnKopie->isHidden());

    okno->btnEMail->click();
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    const std::string priloha = volani->back();
    EXPECT_TRUE(mail.IsAttachment(priloha, "RELDP.xml")) << priloha;
    EXPECT_EQ(CompareWithGolden(ReadFile(priloha), "forms/social/RELDP-priklad.xml"), "");
    EXPECT_EQ(*volani, (std::vector<std::string>{"--subject", "Evidenční list důchodového pojištění",
                                                 "--body", "V příloze posílám RELDP v elektronické podobě",
                                                 "--attach", priloha}));

    okno->btnKopieClick();
    EXPECT_TRUE(dialogy.Exceptions.empty());
    for (const char* kopie : {"KopieEVLISTY.CDS", "KopieRADKYEL.CDS"})
        EXPECT_TRUE(std::filesystem::exists(FSvet.FProgram.File(kopie))) << kopie;
    // The lines of both sheets, not just those of the sheet the window stands on.
    const TDataPacket radky = ReadDataPacket(ReadFile(FSvet.FProgram.File("RADKYEL.CDS")), "RADKYEL.CDS");
    const TDataPacket kopie = ReadDataPacket(ReadFile(FSvet.FProgram.File("KopieRADKYEL.CDS")), "kopie");
    EXPECT_EQ(radky.Rows.size(), 5u);
    EXPECT_EQ(kopie.Rows.size(), radky.Rows.size());
}

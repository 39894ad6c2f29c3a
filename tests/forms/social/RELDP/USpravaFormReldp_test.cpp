// The pension record sheets through the main window, offscreen, beyond what every form's test checks: the
// print saves "reldp.xml" and starts the form filler of "cssz.ini" on a copy of its template, and shows what
// fails.
#include "forms/social/RELDP/USpravaFormReldp.h"

#include "forms/social/DataCSSZ.h"
#include "platform/core/dataset/TDataPacket.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <thread>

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
        // The stand-in filler writes its arguments, one a line, beside itself; the file appears whole.
        WriteFile(Program("filler"),
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && "
                  "mv \"$0.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(Program("filler"), std::filesystem::perms::owner_all);
        WriteFile(Program("RELDP.zfo"), "template");
    }

    std::string Program(const std::string& soubor) const { return FSlozka + "/" + soubor; }

    // The arguments the filler was started with, waiting for the detached process to write them.
    std::string ArgumentyFilleru() const
    {
        const std::string soubor = Program("filler.args");
        for (int pokus = 0; pokus < 500 && !std::filesystem::exists(soubor); ++pokus)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(soubor) ? ReadFile(soubor) : "not started";
    }

    TOknoFormulare FSvet;
    std::string FSlozka;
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
        okno->btnTisk->click();
        EXPECT_TRUE(dialogy.Exceptions.empty());
        EXPECT_TRUE(dialogy.Messages.empty()) << dialogy.Messages[0];
        EXPECT_EQ(ArgumentyFilleru(), Program("pracreldp.zfo") + "\n" + Program("reldp.xml") + "\n");
        EXPECT_EQ(ReadFile(Program("pracreldp.zfo")), c.absolutni ? "elsewhere" : "template");
        EXPECT_NE(ReadFile(Program("reldp.xml")).find("<eldp09 sqnr=\"1\""), std::string::npos);
        dialogy.Messages.clear();
    }
}

TEST_F(TSpravaFormReldpTest, WithoutCsszIniTheDocumentIsSavedAndTheFailuresShown)
{
    auto okno = FSvet.Okno("RELDP.ini");
    auto& dialogy = *FSvet.FDialogs;
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    okno->btnTisk->click();
    EXPECT_TRUE(dialogy.Exceptions.empty());
    const std::vector<std::string> zpravy{"Nelze zkopírovat šablonu formuláře \"" + FSlozka + "/\" do \"" +
                                              Program("pracreldp.zfo") + "\"",
                                          "Nelze spustit program pro vyplnění formuláře \"\""};
    EXPECT_EQ(dialogy.Messages, zpravy);
    EXPECT_NE(ReadFile(Program("reldp.xml")).find("</RELDP>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Program("pracreldp.zfo")));
}

TEST_F(TSpravaFormReldpTest, AFillerThatIsNotThereIsShown)
{
    WriteFile(Program("cssz.ini"), "[FormFiller]\nCesta=" + Program("chybi") + "\n[CSSZ]\nRELDP=RELDP.zfo\n");
    auto okno = FSvet.Okno("RELDP.ini");
    auto& dialogy = *FSvet.FDialogs;
    okno->btnTisk->click();
    EXPECT_EQ(dialogy.Messages, std::vector<std::string>{"Nelze spustit program pro vyplnění formuláře \"" +
                                                         Program("chybi") + "\""});
    EXPECT_EQ(ReadFile(Program("pracreldp.zfo")), "template");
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
    const std::string priloha = Program("RELDP.xml");
    EXPECT_EQ(CompareWithGolden(ReadFile(priloha), "forms/social/RELDP-priklad.xml"), "");
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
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

// The agreements report through the main window, offscreen, beyond what every form's test checks: a row the
// document refuses stops the save and the mail before any file is written.
#include "forms/social/HlasDPP/USpravaFormHlasDPP.h"

#include "forms/social/DataCSSZ.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(USpravaFormHlasDPP, ARefusedRowWritesNoFileOnSaveOrMail)
{
    TOknoFormulare svet;
    svet.FRegistr.Add("HlasDPP", &VytvorSpravu<TSpravaFormHlasDPP>);
    svet.InstalujPriklad("HlasDPP");
    auto hlaseni = testcssz::OtevriPaket(svet.FProgram.File("HlasDPP.cds"));
    hlaseni->Last();
    hlaseni->Edit();
    hlaseni->FieldByName("Nastup")->Clear();
    hlaseni->Post();
    hlaseni->SaveToFile(svet.FProgram.File("HlasDPP.cds"));

    auto okno = svet.Okno("HlasDPP.ini");
    auto& dialogy = *svet.FDialogs;
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    const std::string ulozeny = svet.FProgram.File("ulozeny.xml");
    WriteFile(ulozeny, "old");
    dialogy.QueueSave(ulozeny);
    okno->btnUlozit->click();
    okno->btnEMail->click();
    ASSERT_EQ(dialogy.Exceptions.size(), 2u);
    for (const auto& chyba : dialogy.Exceptions)
        EXPECT_EQ(chyba.Message, "Řádek 3: pole \"Nastup\" neobsahuje datum");
    EXPECT_EQ(ReadFile(ulozeny), "old");
    EXPECT_FALSE(std::filesystem::exists(svet.FProgram.File("HlasDPP.xml")));
    EXPECT_TRUE(dialogy.Messages.empty());
}

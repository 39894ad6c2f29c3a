// The registration for the monthly-report scheme through the main window, offscreen, beyond what every form's
// test checks: each saved file is checked against the authority's schema, and a refused one is reported and
// kept. A bad action code that stops the save is a row of the all-forms test.
#include "forms/social/RegZec/USpravaFormRegZec25.h"

#include "forms/social/DataCSSZ.h"
#include "support/TFakeMailClient.h"
#include "support/TPrivateCache.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TSpravaFormRegZec25Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSvet.FRegistr.Add("RegZec", &VytvorSpravu<TSpravaFormRegzec25>);
        FSvet.InstalujPriklad("RegZec");
    }

    // Changes the field of the example's first row.
    void ZmenPrvniRadek(const std::string& pole, const std::string& hodnota)
    {
        auto data = testcssz::OtevriPaket(FSvet.FProgram.File("RegZec.cds"));
        data->First();
        data->Edit();
        data->FieldByName(pole)->SetAsString(hodnota);
        data->Post();
        data->SaveToFile(FSvet.FProgram.File("RegZec.cds"));
    }

    TOknoFormulare FSvet;
};

} // namespace

TEST_F(TSpravaFormRegZec25Test, AValidFileIsSavedWithoutAMessage)
{
    auto okno = FSvet.Okno("RegZec.ini");
    auto& dialogy = *FSvet.FDialogs;
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    const std::string ulozeny = FSvet.FProgram.File("ulozeny.xml");
    dialogy.QueueSave(ulozeny);
    okno->btnUlozit->click();
    EXPECT_TRUE(dialogy.Exceptions.empty());
    EXPECT_EQ(dialogy.Messages, std::vector<std::string>{"HOTOVO"});
    EXPECT_NE(ReadFile(ulozeny).find("<REGZEC"), std::string::npos);
}

TEST_F(TSpravaFormRegZec25Test, ARefusedFileIsReportedKeptSavedAndMailedOnlyAfterAsking)
{
    // The district code is required by the schema.
    ZmenPrvniRadek("OkresSoc", "");
    TFakeMailClient mail;
    auto okno = FSvet.Okno("RegZec.ini");
    auto& dialogy = *FSvet.FDialogs;
    ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    const std::string ulozeny = FSvet.FProgram.File("ulozeny.xml");
    dialogy.QueueSave(ulozeny);
    okno->btnUlozit->click();
    // The refusal is the last word: no "HOTOVO" after it.
    ASSERT_EQ(dialogy.Messages.size(), 1u);
    // The clerk reads first which row and field to fix, then the file, then the validator.
    EXPECT_EQ(
        dialogy.Messages[0].rfind("Řádek 1 souboru RegZec.cds, pole „OkresSoc“: chybí povinný údaj.\n", 0),
        0u)
        << dialogy.Messages[0];
    EXPECT_NE(dialogy.Messages[0].find("\nSoubor " + ulozeny +
                                       " neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! Chyba na řádku 4"),
              std::string::npos)
        << dialogy.Messages[0];
    EXPECT_NE(ReadFile(ulozeny).find("</REGZEC>"), std::string::npos);

    dialogy.QueueAnswer(true);
    okno->btnEMail->click();
    EXPECT_TRUE(dialogy.Exceptions.empty());
    ASSERT_EQ(dialogy.Messages.size(), 2u);
    EXPECT_NE(dialogy.Messages[1].find("\nXML je NEVALIDNÍ! "), std::string::npos);
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    EXPECT_TRUE(mail.IsAttachment(volani->back(), "RegZec.xml")) << volani->back();
    ASSERT_EQ(dialogy.Questions.size(), 1u);
    EXPECT_EQ(dialogy.Questions[0],
              "Soubor " + volani->back() +
                  " neprošel kontrolou podle schématu úřadu. Přesto jej odeslat e-mailem?");
}

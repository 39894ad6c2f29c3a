// The VAT control statement through the main window, offscreen: the example's packets in a temporary
// program folder, each button pressed as a user would.
#include "forms/tax/USpravaFormKonHlaseni25.h"

#include "DataKHlaseni.h"
#include "frame/USpravaFormOstatni.h"
#include "frame/UValidaceXML.h"
#include "frame/UfrmZorvanik.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QLabel>
#include <QPushButton>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The three packets the control statement reads; SetUp copies each from the example folder into
// the program folder, and the copy test looks for a "Kopie" counterpart of each.
const char* const Pakety[] = {"UdFirmy.cds", "HlavaDPH.cds", "RadkyKHl.cds"};

class TSpravaFormKonHlaseni25Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both managers are registered so the window can find the one named by the ini's Parametr.
        FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
        FRegistr.Add("KHlaseni", &VytvorSpravu<TSpravaFormKonHlaseni25>);
        for (const char* paket : Pakety)
            std::filesystem::copy_file(testdph::SlozkaPrikladuKHlaseni() + paket, FProgram.File(paket));
    }

    // Writes a start ini naming the manager and its three packets with CRLF line ends, then builds
    // and activates the window so it loads them; a test may pass another rows packet or "1" for
    // Editovat.
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& editovat = "0",
                                       const std::string& radky = "RadkyKHl.cds")
    {
        const std::string ini = FData.File("KHlaseni.ini");
        WriteFile(
            ini, "[Start]\r\nParametr=KHlaseni\r\nUdFirmy=UdFirmy.cds\r\nHlavaDPH=HlavaDPH.cds\r\nRadkyKHl=" +
                     radky + "\r\nEditovat=" + editovat + "\r\n");
        auto okno = std::make_unique<TfrmZorvanik>(ini);
        okno->FormActivate();
        return okno;
    }

    // Declared before FRegistr because members are built in declaration order, and the registry
    // scope takes this folder's path.
    TTempFolder FProgram;
    TRegistrSpravScope FRegistr{FProgram.Path()};
    TTempFolder FData;
    // Dialogs are recorded instead of shown: save prompts are answered from a queue, and messages
    // and exceptions are collected for the asserts.
    TInstalledDialogs FDialogs;
};

} // namespace

TEST_F(TSpravaFormKonHlaseni25Test, SetsUpTheWindowWithoutPrint)
{
    auto okno = Okno();
    ASSERT_TRUE(FDialogs->Exceptions.empty());
    auto* sprava = dynamic_cast<TSpravaFormKonHlaseni25*>(okno->SpravaForm());
    ASSERT_NE(sprava, nullptr);
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), "Kontrolní hlášení DPH");
    EXPECT_FALSE(okno->btnTisk->isEnabled());
    EXPECT_TRUE(okno->btnUlozit->isEnabled());
    EXPECT_TRUE(okno->btnEMail->isEnabled());
    EXPECT_TRUE(okno->btnKopie->isHidden());
    // The example rows packet holds ten rows and its header marks a regular filing, "R".
    EXPECT_EQ(sprava->XMLRadkyHlaseni()->RecordCount(), 10);
    EXPECT_EQ(sprava->XMLHlavaDPH()->FieldByName("TypKHl")->AsString(), "R");
}

TEST_F(TSpravaFormKonHlaseni25Test, UlozitWritesTheExampleValidAgainstTheSchema)
{
    auto okno = Okno();
    const std::string soubor = FData.File("khlaseni.xml");
    // The save dialog will answer with this path when Uloz asks where to write.
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    // The streamed Exceptions[0] is evaluated only when the assertion fails, that is only when the
    // list is not empty.
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
    // An empty result from the comparison means the written file matches the stored expected file.
    EXPECT_EQ(CompareWithGolden(ReadFile(soubor), "forms/tax/KHlaseni-priklad.xml"), "");
    const std::string xsd = SharedFixture("authority/xsd/epo/dphkh1_epo2.xsd");
    // Schema validation runs only where the shared schema fixture is present; otherwise the test
    // ends here as skipped.
    SKIP_WITHOUT_SHARED(xsd);
    std::string chyba;
    EXPECT_TRUE(ZvalidujXML(soubor, xsd, "", chyba)) << chyba;
}

TEST_F(TSpravaFormKonHlaseni25Test, EmailSavesKHlaseniXmlAndHandsItToTheMailClient)
{
    TFakeMailClient mail;
    auto okno = Okno();
    okno->btnEMail->click();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    // E-mail asks for no path: it writes KHlaseni.xml into the program folder and attaches that
    // file.
    const std::string priloha = FProgram.File("KHlaseni.xml");
    EXPECT_EQ(CompareWithGolden(ReadFile(priloha), "forms/tax/KHlaseni-priklad.xml"), "");
    // The test waits for the mail client call, and the recorded arguments must be exactly subject,
    // body and attachment in this order.
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    EXPECT_EQ(*volani,
              (std::vector<std::string>{"--subject", "Kontrolní hlášení DPH", "--body",
                                        "V příloze posílám kontrolní hlášení DPH v elektronické podobě",
                                        "--attach", priloha}));
}

TEST_F(TSpravaFormKonHlaseni25Test, EditovatShowsTheCopyButtonAndCopiesTheThreeDataSets)
{
    auto okno = Okno("1");
    EXPECT_FALSE(okno->btnKopie->isHidden());
    okno->btnKopie->click();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
    // Each packet must have a "Kopie" file beside it with the same record and field counts.
    for (const char* paket : Pakety) {
        SCOPED_TRACE(paket);
        auto kopie = testdph::OtevriPaket(FProgram.File(std::string("Kopie") + paket));
        auto puvodni = testdph::OtevriPaket(FProgram.File(paket));
        EXPECT_EQ(kopie->RecordCount(), puvodni->RecordCount());
        EXPECT_EQ(kopie->FieldCount(), puvodni->FieldCount());
    }
}

TEST_F(TSpravaFormKonHlaseni25Test, RefusedRowLeavesTheEarlierFileAndSendsNoMail)
{
    std::vector<testdph::THodnoty> radky = testdph::PrikladRadkyKHl();
    // Appends an eleventh row with the bad code "x"; the error message names it as row 11 with its
    // section and document.
    radky.push_back({{"OddilDPH", "A1"}, {"DokladKH", "FV9"}, {"KodDPH", "x"}});
    testdph::VytvorDataSet(testdph::PoleRadkyKHl(), radky)->SaveToFile(FProgram.File("Spatne.cds"));
    TFakeMailClient mail;
    auto okno = Okno("0", "Spatne.cds");
    const std::string soubor = FData.File("khlaseni.xml");
    // Both targets hold "earlier" before the buttons are pressed, so the test can see that the
    // refused run left them untouched.
    WriteFile(soubor, "earlier");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    WriteFile(FProgram.File("KHlaseni.xml"), "earlier");
    okno->btnEMail->click();
    // Saving and e-mail each report the same refused row once, giving exactly two exceptions.
    ASSERT_EQ(FDialogs->Exceptions.size(), 2u);
    for (const auto& chyba : FDialogs->Exceptions)
        EXPECT_EQ(chyba.Message, "Neplatný kód předmětu plnění \"x\" na řádku 11 (oddíl A1, doklad FV9)");
    EXPECT_EQ(ReadFile(soubor), "earlier");
    EXPECT_EQ(ReadFile(FProgram.File("KHlaseni.xml")), "earlier");
    // The short wait stands for no call at all: the e-mail path stops before the mail client is
    // reached.
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(300)));
}

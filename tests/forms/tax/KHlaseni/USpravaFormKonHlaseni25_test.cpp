// The VAT control statement through the main window, offscreen, beyond what every form's row checks: a
// refused row stops "Uložit" and "Email" before anything is written or mailed.
#include "forms/tax/KHlaseni/USpravaFormKonHlaseni25.h"

#include "forms/tax/KHlaseni/DataKHlaseni.h"
#include "support/TFakeMailClient.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(USpravaFormKonHlaseni25, RefusedRowLeavesTheEarlierFilesAndSendsNoMail)
{
    TOknoFormulare svet;
    // Registers the control statement's manager under "KHlaseni" before the example is installed,
    // so that the window is built by this manager.
    svet.FRegistr.Add("KHlaseni", &VytvorSpravu<TSpravaFormKonHlaseni25>);
    svet.InstalujPriklad("KHlaseni");
    std::vector<testdph::THodnoty> radky = testdph::PrikladRadkyKHl();
    radky.push_back({{"OddilDPH", "A1"}, {"DokladKH", "FV9"}, {"KodDPH", "x"}});
    // Replaces the example's rows file before the window opens, so the window loads the extra row
    // with the code "x".
    testdph::VytvorDataSet(testdph::PoleRadkyKHl(), radky)->SaveToFile(svet.FProgram.File("RadkyKHl.cds"));
    TFakeMailClient mail;
    auto okno = svet.Okno("KHlaseni.ini");
    // Opening the window must not fail by itself. The two exceptions checked below come only from
    // the buttons.
    ASSERT_TRUE(svet.FDialogs->Exceptions.empty());

    const std::string soubor = svet.FProgram.File("khlaseni.xml");
    // Both spellings of the file name hold "earlier", so a write to either target would show. The
    // save dialog is answered with the lowercase name.
    WriteFile(soubor, "earlier");
    WriteFile(svet.FProgram.File("KHlaseni.xml"), "earlier");
    svet.FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    okno->btnEMail->click();
    // Each button raises one exception with the same row message.
    ASSERT_EQ(svet.FDialogs->Exceptions.size(), 2u);
    for (const auto& chyba : svet.FDialogs->Exceptions)
        EXPECT_EQ(chyba.Message, "Neplatný kód předmětu plnění \"x\" na řádku 11 (oddíl A1, doklad FV9)");
    EXPECT_EQ(ReadFile(soubor), "earlier");
    EXPECT_EQ(ReadFile(svet.FProgram.File("KHlaseni.xml")), "earlier");
    EXPECT_TRUE(mail.Cache().Files("posta").empty());
    // No mail call arrives within 200 ms, so nothing was sent in the background either.
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(200)));
}

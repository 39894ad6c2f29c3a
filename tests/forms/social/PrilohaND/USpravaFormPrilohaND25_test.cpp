// The sickness-benefit attachment through the main window, offscreen, beyond what every form's test checks:
// print only for a first sickness claim, the designer with "Editovat", a maternity claim named after the
// save. A refused row that writes nothing is a row of the all-forms test.
#include "forms/social/PrilohaND/USpravaFormPrilohaND25.h"

#include "forms/social/DataCSSZ.h"
#include "support/ZmenaPole.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The example installed with its packet changed by the edit, then the window over it.
struct TSvetPrilohy
{
    // The order matters: the example is installed, the edit is applied to its packet and saved,
    // and only then is the window opened. The window reads PrilohaND.cds as it stands at that
    // moment.
    explicit TSvetPrilohy(const std::function<void(TClientDataSet&)>& zmena = {},
                          const std::string& editovat = "0")
    {
        svet.FRegistr.Add("PrilohaND", &VytvorSpravu<TSpravaFormPrilohaND25>);
        svet.InstalujPriklad("PrilohaND");
        // With no edit the installed packet is used unchanged.
        if (zmena) {
            auto priloha = testcssz::OtevriPaket(svet.FProgram.File("PrilohaND.cds"));
            zmena(*priloha);
            priloha->SaveToFile(svet.FProgram.File("PrilohaND.cds"));
        }
        // The window is configured by ini text naming the form and its packet; Editovat is passed
        // through as given, "0" by default.
        okno = svet.OknoZTextu(
            "[Start]\nParametr=PrilohaND\nPrilohaND=./PrilohaND.cds\nEditovat=" + editovat + "\n");
    }
    TFakeUserDialogs& dialogy() { return *svet.FDialogs; }

    TOknoFormulare svet;
    std::unique_ptr<TfrmZorvanik> okno;
};

} // namespace

TEST(USpravaFormPrilohaND25, PrintIsEnabledOnlyForAFirstSicknessClaim)
{
    struct Case
    {
        const char* nazev;
        std::function<void(TClientDataSet&)> zmena;
        bool tisk;
    };
    // Row numbers of ZmenPole count from 1. In the second case the first row becomes a care claim
    // and the second row is both care and sickness, yet print stays off.
    const Case cases[] = {
        {"sickness first", {}, true},
        {"care first, sickness second",
         [](TClientDataSet& d) {
             ZmenPole(d, 1, "JeNemoc", Variant(false));
             ZmenPole(d, 1, "JeOCR", Variant(true));
             ZmenPole(d, 2, "JeNemoc", Variant(true));
         },
         false},
        {"no claims",
         [](TClientDataSet& d) {
             while (!d.IsEmpty()) {
                 d.First();
                 d.Delete();
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TSvetPrilohy s(c.zmena);
        // The window must open without any reported exception, even when no rows remain.
        ASSERT_TRUE(s.dialogy().Exceptions.empty()) << s.dialogy().Exceptions[0].Message;
        EXPECT_EQ(s.okno->btnTisk->isEnabled(), c.tisk);
        EXPECT_TRUE(s.okno->btnUlozit->isEnabled());
        EXPECT_TRUE(s.okno->btnEMail->isEnabled());
    }
}

TEST(USpravaFormPrilohaND25, MaternityClaimIsRefusedWithOneMessageAndNoFile)
{
    TSvetPrilohy s([](TClientDataSet& d) { ZmenPole(d, 1, "JePPM", Variant(true)); });
    const std::string soubor = s.svet.FProgram.File("ulozeny.xml");
    s.dialogy().QueueSave(soubor);
    s.okno->btnUlozit->click();
    // Refused before anything is written: one message, the claim's row, no schema finding, no "HOTOVO".
    ASSERT_EQ(s.dialogy().Exceptions.size(), 1u);
    // rfind with position 0 tests only that the message begins with this text.
    EXPECT_EQ(s.dialogy().Exceptions[0].Message.rfind("Řádek 1: dávka PPM (číslo rozhodnutí ", 0), 0u)
        << s.dialogy().Exceptions[0].Message;
    EXPECT_TRUE(s.dialogy().Messages.empty()) << s.dialogy().Messages.at(0);
    EXPECT_FALSE(std::filesystem::exists(soubor));
}

TEST(USpravaFormPrilohaND25, PrintsOnePagePerClaimAndEditovatOpensTheDesigner)
{
    for (const char* editovat : {"0", "1"}) {
        SCOPED_TRACE(editovat);
        TSvetPrilohy s({}, editovat);
        s.svet.InstalujSablonu("PrilND.fr3");
        // The copies button is hidden for Editovat=0 and shown for Editovat=1.
        EXPECT_EQ(s.okno->btnKopie->isHidden(), std::string(editovat) == "0");
        s.okno->btnTisk->click();
        ASSERT_TRUE(s.dialogy().Exceptions.empty()) << s.dialogy().Exceptions[0].Message;
        ASSERT_EQ(s.dialogy().Reports.size(), 1u);
        const TShownReport& report = s.dialogy().Reports[0];
        EXPECT_EQ(std::filesystem::path(report.FileName).filename(), "PrilND.fr3");
        EXPECT_EQ(report.Links, std::vector<std::string>{"PrilohaND"});
        EXPECT_EQ(report.Designer, std::string(editovat) == "1");
        if (report.Designer)
            continue;
        // Four pages, one for each example claim. The texts come from the sickness row, its first
        // base printed with a non-breaking space and a comma, and the allowance row's address.
        EXPECT_EQ(report.Pages, 4);
        EXPECT_EQ(report.Warnings, std::vector<std::string>{});
        for (const char* text : {"Novák", "32\u00A0150,75", "Husova 12/5a"})
            EXPECT_NE(report.Text.find(text), std::string::npos) << text;
    }
}

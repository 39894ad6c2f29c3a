// The financial statements through the main window, offscreen, from the example of decree 500 with its
// company record changed: a refused save and a save after "Kopie dat".
#include "forms/tax/Vykazy/USpravaVykazyPU21.h"

#include "forms/tax/DataVykazy.h"
#include "frame/USpravaFormOstatni.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Fixture with the "Ostatni" manager registered (extra argument true), then the decree 500
// manager, and the "Vykazy" example installed.
class TSpravaVykazyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSvet.FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
        FSvet.FRegistr.Add("Vykazy", &VytvorSpravu<TSpravaVykazyPU21>);
        FSvet.InstalujPriklad("Vykazy");
    }

    // The example with these company records in its "UdFirmy" packet.
    std::unique_ptr<TfrmZorvanik> Okno(const std::vector<THodnotyRadku>& firmy, const char* editovat = "0")
    {
        // Overwrites the example's UdFirmy.cds with the given records, then opens the window from
        // parameter text that points at the ./ packets. editovat is passed as text, "0" or "1".
        VytvorDataSet(testvykazy::PoleUdFirmy(), firmy)->SaveToFile(FSvet.FProgram.File("UdFirmy.cds"));
        return FSvet.OknoZTextu(std::string("[Start]\nParametr=Vykazy\nUdFirmy=./UdFirmy.cds\n"
                                            "Vysledovka=./Vysledovka.cds\nAktiva=./Aktiva.cds\n"
                                            "Pasiva=./Pasiva.cds\nEditovat=") +
                                editovat + "\n");
    }

    TOknoFormulare FSvet;
};

} // namespace

TEST_F(TSpravaVykazyTest, RefusedSaveShowsTheFaultAndLeavesTheOldFile)
{
    THodnotyRadku firma = testvykazy::Priklad500().UdFirmy;
    // An empty CUFO; the message quotes it as ''.
    firma.emplace_back("CUFO", "");
    auto okno = Okno({firma});
    ASSERT_TRUE(FSvet.FDialogs->Exceptions.empty());
    const std::string soubor = FSvet.FProgram.File("ulozeny.xml");
    WriteFile(soubor, "puvodni");
    FSvet.FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    // Exactly one exception, and the old file must be untouched.
    ASSERT_EQ(FSvet.FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FSvet.FDialogs->Exceptions[0].Message,
              "Číslo finančního úřadu (pole CUFO v sadě UdFirmy) musí mít 1 až 4 číslice: ''");
    EXPECT_EQ(ReadFile(soubor), "puvodni");
}

// Two records in edit mode. After "Kopie dat" the saved filing must still name the first record's
// taxpayer, and nothing of the second, which differs only in FirmaPO.
TEST_F(TSpravaVykazyTest, SaveAfterACopyFilesTheFirstCompanyRecord)
{
    THodnotyRadku jina = testvykazy::Priklad500().UdFirmy;
    jina.emplace_back("FirmaPO", "Jiná firma a.s.");
    auto okno = Okno({testvykazy::Priklad500().UdFirmy, jina}, "1");
    okno->btnKopie->click();
    const std::string soubor = FSvet.FProgram.File("ulozeny.xml");
    FSvet.FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    ASSERT_TRUE(FSvet.FDialogs->Exceptions.empty()) << FSvet.FDialogs->Exceptions[0].Message;
    const std::string xml = ReadFile(soubor);
    EXPECT_NE(xml.find("zkrobchjm=\"Strojírna Jizera a.s.\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("Jiná firma"), std::string::npos);
}

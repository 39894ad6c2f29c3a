// The VAT return through the main window, offscreen: the example's packets and the template "installed" in
// a temporary program folder, each button pressed as a user would.
#include "forms/tax/DPH/USpravaFormDPH25.h"

#include "forms/tax/DPH/DataDPH.h"
#include "frame/TZamekDatFormulare.h"
#include "frame/USpravaFormOstatni.h"
#include "frame/UValidaceXML.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/files/FileSystem.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/TestFiles.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The example's three packets, copied into the program folder in SetUp and again into a folder of
// their own for another firm's data.
const char* const Pakety[] = {"UdFirmy.cds", "HlavaDPH.cds", "TabDPH.cds"};

class TSpravaFormDPH25Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both managers are registered by name; the parameter file's "Parametr=DPH" is what picks
        // the VAT one.
        FSvet.FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
        FSvet.FRegistr.Add("DPH", &VytvorSpravu<TSpravaFormDPH25>);
        // The template and the packets go into the temporary program folder, where a parameter
        // file's bare data-file names are looked up.
        FSvet.InstalujSablonu("DPH.fr3");
        for (const char* paket : Pakety)
            std::filesystem::copy_file(testdph::SlozkaPrikladu() + paket, FProgram.File(paket));
    }

    // The window over a parameter file whose data files are bare names, taken from the program folder.
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& editovat = "0",
                                       const std::string& hlava = "HlavaDPH.cds")
    {
        const std::string ini = FData.File("DPH.ini");
        // Editovat goes in as text, and the header's file name can be swapped, as the missing-file
        // test does with "Chybi.cds".
        WriteFile(ini, "[Start]\r\nParametr=DPH\r\nUdFirmy=UdFirmy.cds\r\nHlavaDPH=" + hlava +
                           "\r\nTabDPH=TabDPH.cds\r\nEditovat=" + editovat + "\r\n");
        auto okno = std::make_unique<TfrmZorvanik>(ini);
        // FormActivate does the set-up; a failure is recorded in FDialogs->Exceptions instead of
        // leaving the call, which the tests count.
        okno->FormActivate();
        return okno;
    }

    static TSpravaFormDPH25& Sprava(const TfrmZorvanik& okno)
    {
        return TOknoFormulare::Sprava<TSpravaFormDPH25>(okno);
    }

    TOknoFormulare FSvet;
    // These references bind to FSvet's members, so FSvet must stay declared before them: members
    // are constructed in declaration order.
    const TTempFolder& FProgram = FSvet.FProgram;
    TInstalledDialogs& FDialogs = FSvet.FDialogs;
    TTempFolder FData; // the parameter file's own folder, away from the program's
};

} // namespace

TEST_F(TSpravaFormDPH25Test, SetsUpTheWindowOverTheThreeDataSets)
{
    auto okno = Okno();
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    TSpravaFormDPH25& sprava = Sprava(*okno);
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), "Přiznání k DPH");
    EXPECT_TRUE(okno->btnTisk->isEnabled());
    EXPECT_TRUE(okno->btnUlozit->isEnabled());
    EXPECT_TRUE(okno->btnEMail->isEnabled());
    // With Editovat "0" the copy button stays hidden.
    EXPECT_TRUE(okno->btnKopie->isHidden());
    // Calculated print columns: the representative's ID "0025596641" shows without its leading
    // zeros, the supplementary type "D" gives the cross "X" and the month stays "03".
    EXPECT_EQ(sprava.XMLUdFirmy()->FieldByName("IdentifikaceZast")->AsString(), "25596641");
    EXPECT_EQ(sprava.XMLHlavaDPH()->FieldByName("KrizekIsDodatecne")->AsString(), "X");
    EXPECT_EQ(sprava.XMLHlavaDPH()->FieldByName("TiskMesic")->AsString(), "03");
    EXPECT_EQ(sprava.XMLTabDPH()->FieldByName("Z010")->AsString(), "1254300");
    EXPECT_EQ(sprava.SubjektMailu(), "Přiznání k DPH");
    EXPECT_EQ(sprava.TeloMailu(), "V příloze posílám přiznání k DPH v elektronické podobě");
}

TEST_F(TSpravaFormDPH25Test, UlozitWritesTheChosenFile)
{
    auto okno = Okno();
    const std::string soubor = FData.File("priznani.xml");
    // The file name is queued for the next save dialog, which the click opens; "HOTOVO" is the
    // only message on success.
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
    EXPECT_EQ(CompareWithGolden(ReadFile(soubor), "forms/tax/DPH-priklad.xml"), "");
    const std::string xsd = Schema("dphdp3_epo2.xsd");
    std::string chyba;
    EXPECT_TRUE(ZvalidujXML(soubor, xsd, "", chyba)) << chyba;
}

TEST_F(TSpravaFormDPH25Test, EmailSavesDPHxmlInAFolderOfItsOwnAndHandsItToTheMailClient)
{
    TFakeMailClient mail;
    auto okno = Okno();
    okno->btnEMail->click();
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    // The attachment is the mail call's last argument; it holds the same document as a plain save,
    // and the program folder gets no DPH.xml.
    const std::string priloha = volani->back();
    EXPECT_TRUE(mail.IsAttachment(priloha, "DPH.xml")) << priloha;
    EXPECT_EQ(CompareWithGolden(ReadFile(priloha), "forms/tax/DPH-priklad.xml"), "");
    EXPECT_FALSE(std::filesystem::exists(FProgram.File("DPH.xml")));
    // All arguments joined by line breaks, so the subject and the attachment's path can be
    // searched in one text.
    const std::string argumenty = [&] {
        std::string all;
        for (const auto& a : *volani)
            all += a + "\n";
        return all;
    }();
    EXPECT_NE(argumenty.find("Přiznání k DPH"), std::string::npos) << argumenty;
    EXPECT_NE(argumenty.find(priloha), std::string::npos) << argumenty;
}

TEST_F(TSpravaFormDPH25Test, ASecondWindowOnTheSameDataIsRefusedAndTheFirstMailsWhatItSaved)
{
    TFakeMailClient mail;
    auto prvni = Okno();
    ASSERT_TRUE(FDialogs->Exceptions.empty());
    // The first window's mail file, as the mail client is about to read it.
    prvni->btnEMail->click();
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    const std::string priloha = volani->back();
    // The first window keeps its data while the mail client has the file; its content is kept here
    // to show the refused window never rewrites it.
    const std::string ulozeno = ReadFile(priloha);

    auto druhe = Okno();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message, TZamekDatFormulare::ZpravaObsazeno);
    EXPECT_FALSE(druhe->NastaveniUspelo());
    EXPECT_FALSE(druhe->btnEMail->isEnabled());
    // The refused window's buttons are off, but calling the handler directly still reaches it, and
    // it refuses again with a message of its own.
    druhe->btnEMailClick(); // refused all the same: the window holds no data
    ASSERT_EQ(FDialogs->Exceptions.size(), 2u);
    EXPECT_EQ(FDialogs->Exceptions[1].Message, "Data formuláře nejsou otevřena");
    EXPECT_EQ(ReadFile(priloha), ulozeno);
    // No further mail call arrives within 300 ms.
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(300)));
    druhe.reset();

    // Another parameter file in another folder naming the same data: refused all the same.
    TTempFolder jinde;
    // The same parameter text in another folder: its bare names still resolve to the program
    // folder's packets, so the same data is already held.
    WriteFile(jinde.File("DPH.ini"), ReadFile(FData.File("DPH.ini")));
    {
        TfrmZorvanik stejnaData(jinde.File("DPH.ini"));
        stejnaData.FormActivate();
        EXPECT_FALSE(stejnaData.NastaveniUspelo());
        ASSERT_EQ(FDialogs->Exceptions.size(), 3u);
        EXPECT_EQ(FDialogs->Exceptions[2].Message, TZamekDatFormulare::ZpravaObsazeno);
    }

    // Another firm's data in a folder of its own, from the same program: a window of its own.
    TTempFolder jinaData;
    std::string ini = "[Start]\r\nParametr=DPH\r\n";
    for (const char* paket : Pakety) {
        std::filesystem::copy_file(FProgram.File(paket), jinaData.File(paket));
        // Each entry is the packet's stem, "UdFirmy" from "UdFirmy.cds", with an absolute path to
        // data the first window does not hold.
        ini += std::filesystem::path(paket).stem().string() + "=" + jinaData.File(paket) + "\r\n";
    }
    WriteFile(jinaData.File("DPH.ini"), ini);
    TfrmZorvanik jine(jinaData.File("DPH.ini"));
    jine.FormActivate();
    EXPECT_TRUE(jine.NastaveniUspelo());

    // Dropping the first window frees its data, so a third window opens; the exception count
    // staying 3 shows no new refusal.
    prvni.reset(); // the first window gone, a new one opens as usual
    auto treti = Okno();
    EXPECT_TRUE(treti->NastaveniUspelo());
    EXPECT_EQ(FDialogs->Exceptions.size(), 3u) << FDialogs->Exceptions.back().Message;
}

TEST_F(TSpravaFormDPH25Test, TiskPreparesTheTemplateThroughTheThreeLinks)
{
    auto okno = Okno();
    okno->btnTisk->click();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    ASSERT_EQ(FDialogs->Reports.size(), 1u);
    const TShownReport& report = FDialogs->Reports[0];
    // A plain print prepares the report without the designer, linking the three data sets in this
    // order.
    EXPECT_FALSE(report.Designer);
    EXPECT_EQ(std::filesystem::path(report.FileName).filename(), "DPH.fr3");
    EXPECT_EQ(report.Links, (std::vector<std::string>{"UdFirmy", "HlavaDPH", "TabDPH"}));
    EXPECT_GE(report.Pages, 1);
    EXPECT_NE(report.Text.find("Pekárna Vltava s.r.o."), std::string::npos);
    EXPECT_NE(report.Text.find("Jana Dvořáková / jednatelka"), std::string::npos);
    // A second print makes its links afresh.
    okno->btnTisk->click();
    // A second print gives a second report and no error.
    EXPECT_EQ(FDialogs->Reports.size(), 2u);
    EXPECT_TRUE(FDialogs->Exceptions.empty());
}

TEST_F(TSpravaFormDPH25Test, EditovatShowsTheCopyButtonOpensTheDesignerAndCopiesTheData)
{
    // With Editovat "1" the copy button is shown and Tisk opens the designer instead.
    auto okno = Okno("1");
    EXPECT_FALSE(okno->btnKopie->isHidden());
    okno->btnTisk->click();
    ASSERT_EQ(FDialogs->Reports.size(), 1u);
    EXPECT_TRUE(FDialogs->Reports[0].Designer);
    EXPECT_EQ(FDialogs->Reports[0].Links, (std::vector<std::string>{"UdFirmy", "HlavaDPH", "TabDPH"}));

    // Kopie writes each packet again as "Kopie" plus its name into the program folder, one record
    // each.
    okno->btnKopie->click();
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
    for (const char* paket : Pakety) {
        SCOPED_TRACE(paket);
        auto kopie = testdph::OtevriPaket(FProgram.File(std::string("Kopie") + paket));
        EXPECT_EQ(kopie->RecordCount(), 1);
    }
    // Calculated columns become stored ones in the copy.
    auto firma = testdph::OtevriPaket(FProgram.File("KopieUdFirmy.cds"));
    // TiskKontakt is calculated in the window but a stored field in the copy, read here by opening
    // the packet with no hooks.
    EXPECT_EQ(firma->FieldByName("TiskKontakt")->AsString(), "Petr Svoboda");
}

TEST_F(TSpravaFormDPH25Test, MissingHeaderFileLeavesNothingToSave)
{
    // A header file that does not exist makes the set-up fail once; the title stays empty and
    // Ulozit stays disabled.
    auto okno = Okno("0", "Chybi.cds");
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), "") << "no sample title after a failed set-up";
    const std::string soubor = FData.File("priznani.xml");
    EXPECT_FALSE(okno->btnUlozit->isEnabled());
    FDialogs->QueueSave(soubor);
    // Calling the handler directly, past the disabled button, is refused and writes no file.
    okno->btnUlozitClick();
    ASSERT_EQ(FDialogs->Exceptions.size(), 2u);
    EXPECT_EQ(FDialogs->Exceptions[1].Message, "Data formuláře nejsou otevřena");
    EXPECT_FALSE(std::filesystem::exists(soubor));
}

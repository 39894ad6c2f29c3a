/*
 * Tests TSpravaFormOstatni and the common manager pattern inside the real TfrmZorvanik window. The
 * fixture registers the fallback manager and a two-data-set manager, writes three employees into
 * its own data folder and copies a sample template into the program folder. Okno writes a
 * parameter file with the given Start lines, builds the window from it and activates it, which
 * reads the parameters and sets up the manager. The installed fakes capture dialogs and reports
 * instead of showing them, so each test checks window state, captured reports, messages,
 * exceptions and the files the copy button writes.
 */
#include "frame/USpravaFormOstatni.h"

#include "frame/UKopieClientDataSet.h"
#include "frame/UProceduryDataSet.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Three employees as the legacy application hands them over.
void WriteEmployees(const std::string& path)
{
    TClientDataSet data;
    data.FieldDefs().Add("Prijmeni", TFieldType::ftString, 30);
    data.FieldDefs().Add("Jmeno", TFieldType::ftString, 20);
    data.FieldDefs().Add("OsobniCislo", TFieldType::ftInteger);
    data.CreateDataSet();
    // OsobniCislo runs 1, 2, 3 in row order, so Novák gets number 1.
    const char* rows[][2] = {{"Novák", "Jan"}, {"Dvořáková", "Eva"}, {"Černý", "Petr"}};
    int cislo = 1;
    for (const auto& row : rows) {
        data.Append();
        data.FieldByName("Prijmeni")->SetAsString(row[0]);
        data.FieldByName("Jmeno")->SetAsString(row[1]);
        data.FieldByName("OsobniCislo")->SetAsInteger(cislo++);
        data.Post();
    }
    data.SaveToFile(path);
}

// Reads one column of a saved file in cursor order, so the copy's row order can be checked.
std::vector<std::string> Column(const std::string& path, const std::string& field)
{
    TClientDataSet data;
    data.SetFileName(path);
    data.Open();
    std::vector<std::string> values;
    for (data.First(); !data.Eof(); data.Next())
        values.push_back(data.FieldByName(field)->AsString());
    return values;
}

// A form with two data sets and a check-box column, written with the common pattern.
class TSpravaDvaDataSety : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;
    // Reads the keys Prvni and Druhy into the two file-name fields.
    void ZpracujINI() override { ReadKeys({{"Prvni", &FPrvni}, {"Druhy", &FDruhy}}); }
    void NastavFormular() override
    {
        // OpenDataSet gets the address of these hooks, and static storage keeps that address valid
        // after NastavFormular returns.
        static const TTiskoveSloupce sloupce{
            [](TClientDataSet& d) { TProceduryDataSet(&d).PridejSloupecString("KrizekPrvni", 1); },
            [](TClientDataSet& d) {
                // Only employee number 1, Novák, gets "X".
                d.FieldByName("KrizekPrvni")
                    ->SetAsString(d.FieldByName("OsobniCislo")->AsInteger() == 1 ? "X" : "");
            }};
        // FXMLPrvni is set before the second open. If Druhy fails, the first set stays open and
        // FXMLDruhy stays null, as a test below checks.
        FXMLPrvni = &OpenDataSet(FPrvni, &sloupce);
        FXMLDruhy = &OpenDataSet(FDruhy);
        // Reached only when both opens succeed, so a failed open leaves the title empty.
        SetUpWindow("Dva data sety", true, true);
    }
    // The data sets are linked to the template under the names Prvni and Druhy.
    void Tisk() override { PrintReport("Dva.fr3", {{"Prvni", FXMLPrvni}, {"Druhy", FXMLDruhy}}); }
    void KopieDat() override
    {
        // Each copy lands beside its own source file.
        TKopieClientDataSet(FXMLPrvni).Execute();
        TKopieClientDataSet(FXMLDruhy).Execute();
    }

    std::string FPrvni, FDruhy;
    TClientDataSet* FXMLPrvni = nullptr;
    TClientDataSet* FXMLDruhy = nullptr;
};

class TSpravaFormOstatniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
        FRegistr.Add("Dva", &VytvorSpravu<TSpravaDvaDataSety>);
        WriteEmployees(FData.File("zam.cds"));
        WriteFile(FProgram.File("SeznamZamestnancu.fr3"),
                  ReadFile(KALVEX_SOURCE_DIR "/examples/Ostatni/SeznamZamestnancu.fr3"));
    }
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& start)
    {
        // The parameter file lies in FData, apart from the program folder, so the tests can tell
        // which folder a relative name is resolved in.
        WriteFile(FData.File("param.ini"), "[Start]\n" + start);
        auto okno = std::make_unique<TfrmZorvanik>(FData.File("param.ini"));
        // Activation reads the parameters and sets up the manager. Set-up errors are collected in
        // FDialogs->Exceptions rather than thrown to the test.
        okno->FormActivate();
        return okno;
    }

    TOknoFormulare FSvet;
    // These references point into FSvet, which owns the program folder, the manager registry and
    // the captured dialogs.
    const TTempFolder& FProgram = FSvet.FProgram;
    TRegistrSpravScope& FRegistr = FSvet.FRegistr;
    TInstalledDialogs& FDialogs = FSvet.FDialogs;
    TTempFolder FData; // the parameter file's and the data's own folder, away from the program's
};

} // namespace

TEST_F(TSpravaFormOstatniTest, PrintsAnUnknownFormThroughTheTemplateNamedByParametr)
{
    // Parametr names no registered manager, so the fallback TSpravaFormOstatni is used and prints
    // the template named after Parametr.
    auto okno = Okno("Parametr=SeznamZamestnancu\nSouborXML=" + FData.File("zam.cds") + "\n");
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    EXPECT_NE(dynamic_cast<TSpravaFormOstatni*>(okno->SpravaForm()), nullptr);
    EXPECT_EQ(okno->labNazevFormulare->text(), "Tisk formuláře");
    EXPECT_TRUE(okno->btnTisk->isEnabled());
    // Without Editovat the copy button is hidden, and this manager leaves save and e-mail
    // disabled.
    EXPECT_FALSE(okno->btnUlozit->isEnabled());
    EXPECT_FALSE(okno->btnEMail->isEnabled());
    EXPECT_TRUE(okno->btnKopie->isHidden());

    okno->btnTisk->click();
    ASSERT_EQ(FDialogs->Reports.size(), 1u);
    const TShownReport& report = FDialogs->Reports[0];
    EXPECT_FALSE(report.Designer);
    EXPECT_EQ(report.FileName, FProgram.File("SeznamZamestnancu.fr3"));
    // The data is linked under the single name "Report".
    EXPECT_EQ(report.Links, std::vector<std::string>{"Report"});
    ASSERT_EQ(report.Pages, 1);
    // All three surnames appear on the one printed page.
    for (const char* text : {"Novák", "Dvořáková", "Černý"})
        EXPECT_NE(report.Text.find(text), std::string::npos) << text;
    EXPECT_TRUE(FDialogs->Exceptions.empty());
}

TEST_F(TSpravaFormOstatniTest, EditovatChoosesTheDesignerAndShowsTheCopyButton)
{
    struct Case
    {
        const char* line;
        bool editovat;
    };
    // Editovat is read as a number: 1, hex 0x10 and -1 turn editing on, while 0, a missing key and
    // a non-number leave it off. The key matches in any letter case.
    const Case cases[] = {{"Editovat=1\n", true},    {"Editovat=0\n", false},   {"", false},
                          {"Editovat=0x10\n", true}, {"Editovat=ano\n", false}, {"editovat=-1\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FDialogs->Reports.clear();
        auto okno = Okno("Parametr=SeznamZamestnancu\nSouborXML=" + FData.File("zam.cds") +
                         "\nNazevFormulare=Zaměstnanci\n" + c.line);
        EXPECT_EQ(okno->labNazevFormulare->text(), "Zaměstnanci");
        EXPECT_EQ(okno->btnKopie->isHidden(), !c.editovat);
        okno->btnTisk->click();
        ASSERT_EQ(FDialogs->Reports.size(), 1u);
        // Editing also opens the report in the designer instead of the preview.
        EXPECT_EQ(FDialogs->Reports[0].Designer, c.editovat);
    }
}

TEST_F(TSpravaFormOstatniTest, RefusesAMissingDataFileBeforeAMissingFormType)
{
    struct Case
    {
        std::string start;
        const char* message;
    };
    // The data file is checked first. With both keys missing, or only Parametr set, the message is
    // about the data file; the form-type message appears only once SouborXML is set.
    const Case cases[] = {{"", "Není definován soubor se vstupními daty"},
                          {"Parametr=Seznam\n", "Není definován soubor se vstupními daty"},
                          {"SouborXML=" + FData.File("zam.cds") + "\n", "Není definován typ formuláře"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        FDialogs->Exceptions.clear();
        auto okno = Okno(c.start);
        ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
        EXPECT_EQ(FDialogs->Exceptions[0].Message, c.message);
        EXPECT_EQ(okno->labNazevFormulare->text(), "") << "no sample title after a failed set-up";
        EXPECT_FALSE(okno->btnUlozit->isEnabled()) << "nothing to save";
    }
}

TEST_F(TSpravaFormOstatniTest, ParametrOstatniSelectsTheFallbackByItsKey)
{
    // Parametr=Ostatni reaches the fallback by its own key, so the template looked for is
    // Ostatni.fr3, which the program folder lacks.
    auto okno = Okno("Parametr=Ostatni\nSouborXML=" + FData.File("zam.cds") + "\n");
    okno->btnTisk->click();
    ASSERT_EQ(FDialogs->Reports.size(), 1u);
    EXPECT_EQ(FDialogs->Reports[0].FileName, FProgram.File("Ostatni.fr3"));
    // No such template: an empty report is shown, and nothing is reported as an error.
    EXPECT_EQ(FDialogs->Reports[0].Text, "");
    EXPECT_TRUE(FDialogs->Exceptions.empty());
}

TEST_F(TSpravaFormOstatniTest, PrintsTwiceInARow)
{
    auto okno = Okno("Parametr=SeznamZamestnancu\nSouborXML=" + FData.File("zam.cds") + "\n");
    okno->btnTisk->click();
    okno->btnTisk->click();
    ASSERT_EQ(FDialogs->Reports.size(), 2u);
    // A second print gives the same text as the first, so printing leaves the data ready to print
    // again.
    EXPECT_EQ(FDialogs->Reports[0].Text, FDialogs->Reports[1].Text);
    EXPECT_TRUE(FDialogs->Exceptions.empty());
}

TEST_F(TSpravaFormOstatniTest, CopiesTheDataBesideItsFileInReverseOrder)
{
    // Editovat=1 makes the copy button visible, so the click reaches KopieDat.
    auto okno = Okno("Parametr=SeznamZamestnancu\nSouborXML=" + FData.File("zam.cds") + "\nEditovat=1\n");
    okno->btnKopie->click();
    // A single HOTOVO message confirms the copy.
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
    // The input order Novák, Dvořáková, Černý comes back reversed.
    EXPECT_EQ(Column(FData.File("Kopiezam.cds"), "Prijmeni"),
              (std::vector<std::string>{"Černý", "Dvořáková", "Novák"}));
}

TEST_F(TSpravaFormOstatniTest, ABareDataFileNameIsTakenFromTheProgramFolder)
{
    WriteEmployees(FProgram.File("vprogramu.cds"));
    // A bare SouborXML name is resolved in the program folder, not beside the parameter file in
    // FData.
    auto okno = Okno("Parametr=SeznamZamestnancu\nSouborXML=vprogramu.cds\n");
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    EXPECT_EQ(okno->labNazevFormulare->text(), "Tisk formuláře");
}

TEST_F(TSpravaFormOstatniTest, AMissingSecondDataSetKeepsTheWindowAsItWas)
{
    auto okno =
        Okno("Parametr=Dva\nPrvni=" + FData.File("zam.cds") + "\nDruhy=" + FData.File("neni.cds") + "\n");
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    auto* sprava = dynamic_cast<TSpravaDvaDataSety*>(okno->SpravaForm());
    ASSERT_NE(sprava, nullptr);
    ASSERT_NE(sprava->FXMLPrvni, nullptr);
    EXPECT_TRUE(sprava->FXMLPrvni->Active());
    EXPECT_EQ(sprava->FXMLDruhy, nullptr);
    EXPECT_EQ(okno->labNazevFormulare->text(), "") << "no sample title after a failed set-up";
    EXPECT_FALSE(okno->btnUlozit->isEnabled()) << "nothing to save";
}

TEST_F(TSpravaFormOstatniTest, ThePatternFillsCheckBoxColumnsAndCopiesThemAsStoredValues)
{
    WriteEmployees(FData.File("druhy.cds"));
    auto okno = Okno("Parametr=Dva\nPrvni=" + FData.File("zam.cds") + "\nDruhy=" + FData.File("druhy.cds") +
                     "\nEditovat=1\n");
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    EXPECT_EQ(okno->labNazevFormulare->text(), "Dva data sety");
    okno->btnKopie->click();
    // The copy is reversed, so Novák, number 1, comes last, and his calculated "X" is stored as a
    // plain value.
    EXPECT_EQ(Column(FData.File("Kopiezam.cds"), "KrizekPrvni"), (std::vector<std::string>{"", "", "X"}));
    EXPECT_TRUE(FileExists(FData.File("Kopiedruhy.cds")));
}

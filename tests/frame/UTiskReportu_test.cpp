/*
 * Tests TTiskReportu, which loads a report template by bare name from the program folder, links
 * named data sets to it and previews, prints or designs it. The fixture points the program folder
 * at a temporary one and fills a data set with two surnames. The installed fake dialogs capture
 * each shown report with its file, links, text and pages. The tests cover lookup in any letter
 * case, refusal of names with a folder part, an empty report for a missing template, link order
 * and duplicates, and the folder where pictures named in a template are looked for.
 */
#include "frame/UTiskReportu.h"

#include "frame/TStandardFormManager.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QColor>
#include <QImage>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

class TTiskReportuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder is global state, so TearDown resets it.
        SetProgramFolder(FProgram.Path());
        FData.FieldDefs().Add("Prijmeni", TFieldType::ftString, 20);
        FData.CreateDataSet();
        for (const char* prijmeni : {"Novák", "Svobodová"}) {
            FData.Append();
            FData.FieldByName("Prijmeni")->SetAsString(prijmeni);
            FData.Post();
        }
        // Puts the cursor on row 1, which the preview must leave unchanged.
        FData.First();
    }
    void TearDown() override { SetProgramFolder(""); }

    TTempFolder FProgram;
    TClientDataSet FData;
    TInstalledDialogs FDialogs;
};

} // namespace

TEST_F(TTiskReportuTest, LoadsTheTemplateFromTheProgramFolderWhateverItsLetterCase)
{
    // The file is stored as seznam.FR3 while the request says Seznam.fr3. The lookup ignores
    // letter case, and the report records the file's real name.
    WriteFile(FProgram.File("seznam.FR3"),
              ReadFile(KALVEX_SOURCE_DIR "/examples/Ostatni/SeznamZamestnancu.fr3"));
    TTiskReportu tisk(nullptr, "Seznam.fr3");
    tisk.DalsiDataSet("Report", FData);
    // Links are added before NactiReport loads the template, and the preview comes after.
    tisk.NactiReport();
    tisk.TiskReportu();
    ASSERT_EQ(FDialogs->Reports.size(), 1u);
    EXPECT_EQ(FDialogs->Reports[0].FileName, FProgram.File("seznam.FR3"));
    EXPECT_NE(FDialogs->Reports[0].Text.find("Svobodová"), std::string::npos);
    // The preview leaves the data set where it stood.
    EXPECT_EQ(FData.RecNo(), 1);
}

TEST_F(TTiskReportuTest, RefusesATemplateNameWithAFolderPart)
{
    TTempFolder outside;
    const std::string sablona = ReadFile(KALVEX_SOURCE_DIR "/examples/Ostatni/SeznamZamestnancu.fr3");
    WriteFile(outside.File("x.fr3"), sablona);
    std::filesystem::create_directories(FProgram.File("sub"));
    WriteFile(FProgram.File("sub/x.fr3"), sablona);
    // Each name leads to a real template, through a parent step, an absolute path or a subfolder
    // with either separator. The refusal must therefore come from the folder part and not from a
    // missing file. ".." alone is refused as well.
    const std::string names[] = {"../x.fr3", outside.File("x.fr3"), "sub/x.fr3", "sub\\x.fr3", ".."};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        TTiskReportu tisk(nullptr, name);
        tisk.DalsiDataSet("Report", FData);
        try {
            tisk.NactiReport();
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("nesmí obsahovat složku"), std::string::npos) << e.what();
            // The message names the refused template as it was given.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // A refused load leaves the template without pages.
        EXPECT_TRUE(tisk.Report().Template().Pages().empty());
    }
}

TEST_F(TTiskReportuTest, AMissingTemplateGivesAnEmptyReportAndTheDesignerStillOpens)
{
    {
        TTiskReportu tisk(nullptr, "Novy.fr3");
        tisk.DalsiDataSet("Report", FData);
        // A missing template is not an error: loading and previewing give an empty report.
        EXPECT_NO_THROW(tisk.NactiReport());
        EXPECT_NO_THROW(tisk.TiskReportu());
    }
    {
        TTiskReportu tisk(nullptr, "Novy.fr3");
        tisk.DalsiDataSet("Report", FData);
        tisk.NactiReport();
        // The designer opens on the missing file with the Report link in place, so a new template
        // can be made there.
        tisk.DesignReportu();
    }
    ASSERT_EQ(FDialogs->Reports.size(), 2u);
    EXPECT_FALSE(FDialogs->Reports[0].Designer);
    EXPECT_EQ(FDialogs->Reports[0].Text, "");
    EXPECT_TRUE(FDialogs->Reports[1].Designer);
    EXPECT_EQ(FDialogs->Reports[1].Links, std::vector<std::string>{"Report"});
}

TEST_F(TTiskReportuTest, KeepsLinksInOrderAndRefusesADuplicateName)
{
    TClientDataSet druhy;
    druhy.FieldDefs().Add("X", TFieldType::ftInteger);
    druhy.CreateDataSet();
    TTiskReportu tisk(nullptr, "Dva.fr3");
    tisk.DalsiDataSet("UdFirmy", FData);
    tisk.DalsiDataSet("HlavaDPH", druhy);
    // Reusing the name UdFirmy throws and leaves the list as it was.
    EXPECT_THROW(tisk.DalsiDataSet("UdFirmy", druhy), Exception);
    EXPECT_EQ(tisk.SeznamDataSet(), (std::vector<std::string>{"UdFirmy", "HlavaDPH"}));
    // SetDataSet adds the main data set as a third link, named "Report", after the named ones.
    tisk.SetDataSet(druhy);
    ASSERT_EQ(tisk.Report().DataSets().size(), 3u);
    EXPECT_EQ(tisk.Report().DataSets()[2].UserName, "Report");
}

// A picture the template names without a folder lies with the data: beside the window's parameter file as it
// really lies, never in the folder the program was started in, which holds the clerk's own files.
TEST_F(TTiskReportuTest, TakesTheTemplatesPicturesFromBesideTheParameterFileNeverFromTheWorkingFolder)
{
    // Registers the Obrazek key with the standard manager so the window can start from the
    // parameter file.
    TRegistrSpravScope registr(FProgram.Path());
    registr.Add("Obrazek", &VytvorSpravu<TStandardFormManager>);
    // The picture's FileLink has no folder part, so where it is looked up decides which image ends
    // up on the page.
    WriteFile(FProgram.File("obrazek.fr3"),
              "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Height=\"40\">"
              "<TfrxPictureView Name=\"Obr\" Width=\"30\" Height=\"30\" FileLink=\"scan.png\"/>"
              "</TfrxReportTitle></TfrxReportPage></TfrxReport>");
    TTempFolder data, odkazy, pracovni;
    const auto obrazek = [](const std::string& soubor, Qt::GlobalColor barva) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(barva);
        ASSERT_TRUE(image.save(QString::fromStdString(soubor)));
    };
    // A red image in the working folder that must never be used.
    obrazek(pracovni.File("scan.png"), Qt::red);
    WriteFile(data.File("param.ini"), "[Start]\nParametr=Obrazek\n");
    // A second parameter file that is only a symbolic link to the real one.
    std::filesystem::create_symlink(data.File("param.ini"), odkazy.File("param.ini"));
    const std::filesystem::path puvodni = std::filesystem::current_path();
    // Makes the folder holding the red image the working folder; it is restored at the end.
    std::filesystem::current_path(pracovni.Path());
    struct Case
    {
        const char* nazev;
        std::string ini;
        bool vedleParametru; // a picture beside the parameter file
    };
    const Case cases[] = {
        {"beside the parameter file", data.File("param.ini"), true},
        {"beside the file a link to it names", odkazy.File("param.ini"), true},
        {"in the working folder only", data.File("param.ini"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // The data folder's picture is removed in each round, so only the cases that want it have
        // it.
        std::filesystem::remove(data.File("scan.png"));
        if (c.vedleParametru)
            obrazek(data.File("scan.png"), Qt::green);
        TfrmZorvanik okno(c.ini);
        ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
        TTiskReportu tisk(&okno, "obrazek.fr3");
        tisk.NactiReport();
        tisk.TiskReportu();
        const auto& stranky = tisk.Report().PreparedReport().Pages;
        ASSERT_EQ(stranky.size(), 1u);
        ASSERT_EQ(stranky[0].Items.size(), 1u);
        const auto& obraz = stranky[0].Items[0].Image;
        if (c.vedleParametru) {
            ASSERT_NE(obraz, nullptr);
            // Green shows the picture came from beside the real parameter file, also when the
            // window was opened through the link.
            EXPECT_EQ(QColor(obraz->pixel(4, 4)), QColor(Qt::green));
        } else {
            EXPECT_EQ(obraz, nullptr);
            // Without a picture beside the parameter file the image stays empty, and a warning
            // names the view and the file instead of the working folder's picture being used.
            EXPECT_EQ(tisk.Report().Warnings(),
                      std::vector<std::string>{"Obrázek Obr nelze načíst z scan.png"});
        }
    }
    std::filesystem::current_path(puvodni);
}

#include "frame/UTiskReportu.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

class TTiskReportuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramFolder(FProgram.Path());
        FData.FieldDefs().Add("Prijmeni", TFieldType::ftString, 20);
        FData.CreateDataSet();
        for (const char* prijmeni : {"Novák", "Svobodová"}) {
            FData.Append();
            FData.FieldByName("Prijmeni")->SetAsString(prijmeni);
            FData.Post();
        }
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
    WriteFile(FProgram.File("seznam.FR3"),
              ReadFile(KALVEX_SOURCE_DIR "/examples/Ostatni/SeznamZamestnancu.fr3"));
    TTiskReportu tisk(nullptr, "Seznam.fr3");
    tisk.DalsiDataSet("Report", FData);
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
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_TRUE(tisk.Report().Template().Pages().empty());
    }
}

TEST_F(TTiskReportuTest, AMissingTemplateGivesAnEmptyReportAndTheDesignerStillOpens)
{
    {
        TTiskReportu tisk(nullptr, "Novy.fr3");
        tisk.DalsiDataSet("Report", FData);
        EXPECT_NO_THROW(tisk.NactiReport());
        EXPECT_NO_THROW(tisk.TiskReportu());
    }
    {
        TTiskReportu tisk(nullptr, "Novy.fr3");
        tisk.DalsiDataSet("Report", FData);
        tisk.NactiReport();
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
    EXPECT_THROW(tisk.DalsiDataSet("UdFirmy", druhy), Exception);
    EXPECT_EQ(tisk.SeznamDataSet(), (std::vector<std::string>{"UdFirmy", "HlavaDPH"}));
    tisk.SetDataSet(druhy);
    ASSERT_EQ(tisk.Report().DataSets().size(), 3u);
    EXPECT_EQ(tisk.Report().DataSets()[2].UserName, "Report");
}

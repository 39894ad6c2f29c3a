// The settlement of advance tax through the main window, offscreen: its print is two reports in a row.
// The rest of the window is tested with every other form from its example (tests/apps/Formulare_test.cpp).
#include "forms/tax/VyZaDane/USpravaFormVyuctovaniZD19.h"

#include "frame/USpravaFormOstatni.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Fixture for the settlement form's print. The manager registered under "Ostatni" gets the extra
// argument true, and the "VyZaDane" manager comes after it. The example and both report templates
// are installed before any test builds a window.
class TSpravaFormVyuctovaniZD19Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSvet.FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaFormOstatni>, true);
        FSvet.FRegistr.Add("VyZaDane", &VytvorSpravu<TSpravaFormVyuctovaniZD19>);
        FSvet.InstalujPriklad("VyZaDane");
        // The print loads both templates by file name, and the test checks each one by its file
        // name, so both must be present in the program folder.
        FSvet.InstalujSablonu("VyZaDane.fr3");
        FSvet.InstalujSablonu("PrilohaZD.fr3");
    }

    TOknoFormulare FSvet;
};

} // namespace

TEST_F(TSpravaFormVyuctovaniZD19Test, PrintShowsTheSettlementThenTheEstablishments)
{
    // Runs once read-only and once in edit mode. Reports is cleared first, so each pass counts
    // only the two reports it printed itself.
    for (const bool editovat : {false, true}) {
        SCOPED_TRACE(editovat);
        FSvet.FDialogs->Reports.clear();
        const std::string ini = ReadFile(FSvet.FProgram.File("VyZaDane.ini"));
        // Keeps the example's parameter text up to its first "Editovat=" and appends the chosen
        // value. If the key is absent, find returns npos and the whole text is kept with the key
        // appended at the end.
        auto okno =
            FSvet.OknoZTextu(ini.substr(0, ini.find("Editovat=")) + "Editovat=" + (editovat ? "1" : "0"));
        // Exceptions[0] in the failure message is evaluated only when the assertion fails, which
        // means the list is not empty.
        ASSERT_TRUE(FSvet.FDialogs->Exceptions.empty()) << FSvet.FDialogs->Exceptions[0].Message;
        okno->btnTisk->click();
        ASSERT_TRUE(FSvet.FDialogs->Exceptions.empty()) << FSvet.FDialogs->Exceptions[0].Message;
        const auto& reports = FSvet.FDialogs->Reports;
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(std::filesystem::path(reports[0].FileName).filename(), "VyZaDane.fr3");
        EXPECT_EQ(reports[0].Links, std::vector<std::string>{"Report"});
        EXPECT_EQ(std::filesystem::path(reports[1].FileName).filename(), "PrilohaZD.fr3");
        EXPECT_EQ(reports[1].Links, (std::vector<std::string>{"Firma", "TabPril"}));
        for (const TShownReport& report : reports) {
            EXPECT_EQ(report.Designer, editovat);
            EXPECT_EQ(report.Warnings, std::vector<std::string>{}) << report.FileName;
        }
        // The text checks run only when not editing, because in edit mode the report goes to the
        // designer.
        if (!editovat) {
            EXPECT_NE(reports[1].Text.find("Pekárna Vltava s.r.o."), std::string::npos);
            EXPECT_NE(reports[1].Text.find("Huťská 12"), std::string::npos);
            EXPECT_NE(reports[0].Text.find("540"), std::string::npos);
        }
    }
}

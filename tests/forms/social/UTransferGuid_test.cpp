/*
 * Checks that TTransferGuid hands a record writer one record for the report and then one per
 * payroll row, all between Open and Close. It also checks that the transfer refuses an employee
 * number outside the list before it opens anything. A fake writer logs each call as text. The last
 * test checks the two declared fields of TExportGuid.
 */
#include "forms/social/UTransferGuid.h"

#include "forms/social/UExportGuid.h"
#include "support/TJmhzDataSets.h"

#include <gtest/gtest.h>

namespace {

// Records what the transfer hands to the record writer.
class TZachytVystupu : public IVystupTransfer
{
public:
    void Open() override { FUdalosti.push_back("Open"); }
    void Close() override { FUdalosti.push_back("Close"); }
    // Each record is logged as "record number:employee number:GUID". The reference cast throws
    // std::bad_cast if the transfer passes another record type.
    void ZapisVetu(TVetaTransfer& veta, int cisloVety) override
    {
        const auto& guid = dynamic_cast<TExportGuid&>(veta);
        FUdalosti.push_back(std::to_string(cisloVety) + ":" + std::to_string(guid.CisPrac) + ":" + guid.Guid);
    }
    void SmazVetu(int) override { FUdalosti.push_back("SmazVetu"); }

    std::vector<std::string> FUdalosti;
};

} // namespace

TEST(TransferGuid, WritesTheReportFirstThenEveryPayrollRowInOrder)
{
    TJmhzDataSets d;
    d.PridejMzdu(12, 0, "1", {{"Guid", "G12"}});
    d.PridejMzdu(0, 12, "1", {{"Guid", "G0"}});
    d.PridejMzdu(9999, 0, "1", {{"Guid", " G9999 "}});
    // The cursor is moved to the last row, yet every row from the first is written, and the set
    // ends on row 1.
    d.Mzdy.Last();
    auto vystup = std::make_shared<TZachytVystupu>();
    TTransferGuid(&d.Mzdy, "HLASENI", vystup).Execute();
    // The report record has employee number 0 and the report GUID. The rows follow in data order
    // with their GUIDs untrimmed. Every record is passed number 0.
    EXPECT_EQ(vystup->FUdalosti, (std::vector<std::string>{"Open", "0:0:HLASENI", "0:12:G12", "0:0:G0",
                                                           "0:9999: G9999 ", "Close"}));
    EXPECT_EQ(d.Mzdy.RecNo(), 1);
}

TEST(TransferGuid, EmptyPayrollGivesTheReportRecordAlone)
{
    TJmhzDataSets d;
    auto vystup = std::make_shared<TZachytVystupu>();
    TTransferGuid(&d.Mzdy, "", vystup).Execute();
    EXPECT_EQ(vystup->FUdalosti, (std::vector<std::string>{"Open", "0:0:", "Close"}));
}

TEST(TransferGuid, RefusesEmployeeNumbersTheListCannotHoldBeforeTouchingIt)
{
    // 10000 and 12345 need more than four digits, and -1 is negative. A valid row comes first, yet
    // not even Open is logged, so all rows are checked before any output.
    for (const int cisPrac : {10000, 12345, -1}) {
        SCOPED_TRACE(cisPrac);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        d.PridejMzdu(cisPrac, 0, "1");
        auto vystup = std::make_shared<TZachytVystupu>();
        try {
            TTransferGuid(&d.Mzdy, "H", vystup).Execute();
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Číslo pracovníka " + std::to_string(cisPrac) +
                                                 " se nevejde do seznamu identifikátorů");
        }
        EXPECT_TRUE(vystup->FUdalosti.empty());
    }
}

TEST(ExportGuid, DeclaresFourDigitsAndThirtySixUnscrambledCharacters)
{
    const TExportGuid veta;
    const auto& vlastnosti = veta.Properties();
    ASSERT_EQ(vlastnosti.size(), 2u);
    EXPECT_EQ(vlastnosti[0].Name, "CisPrac");
    const auto* n = dynamic_cast<const DralTypN*>(vlastnosti[0].Attributes.at(0).get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Delka, 4);
    EXPECT_EQ(vlastnosti[1].Name, "Guid");
    const auto* a = dynamic_cast<const DralTypA*>(vlastnosti[1].Attributes.at(0).get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Delka, 36);
    EXPECT_EQ(a->Sifra, sifraNe);
}

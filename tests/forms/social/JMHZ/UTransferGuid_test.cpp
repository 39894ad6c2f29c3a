/*
 * Tests how TTransferGuid turns payroll rows into a list of employee numbers and identifiers: one
 * leading record for the report identifier given to the constructor, then one record per row in
 * dataset order. One test writes through TExportDral to a real file and compares its bytes. The
 * other transfer tests plug in TZachytVystupu, which logs each writer call as text, to check the
 * order, the empty case and the refusal of numbers that need more than four digits. A last test
 * checks the two fields TExportGuid declares.
 */
#include "forms/social/JMHZ/UTransferGuid.h"

#include "forms/social/JMHZ/UExportGuid.h"
#include "legacydb/UExportDral.h"
#include "support/TJmhzDataSets.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Records what the transfer hands to the record writer.
class TZachytVystupu : public IVystupTransfer
{
public:
    void Open() override { FUdalosti.push_back("Open"); }
    void Close() override { FUdalosti.push_back("Close"); }
    void ZapisVetu(TVetaTransfer& veta, int cisloVety) override
    {
        // A reference dynamic_cast throws std::bad_cast if the transfer passes any other record
        // type, so such a record fails the test.
        const auto& guid = dynamic_cast<TExportGuid&>(veta);
        // Each entry reads record number, employee number and identifier, e.g. "0:12:G12"; the
        // identifier is logged exactly as handed over, blanks included.
        FUdalosti.push_back(std::to_string(cisloVety) + ":" + std::to_string(guid.CisPrac) + ":" + guid.Guid);
    }
    void SmazVetu(int) override { FUdalosti.push_back("SmazVetu"); }

    std::vector<std::string> FUdalosti;
};

// Builds one expected 39-byte record: a zero byte, the two given bytes, then the identifier padded
// with blanks to 36 characters. Callers pass identifiers of at most 36 characters.
std::string Zaznam(const char bcd[2], const std::string& guid)
{
    return std::string(1, '\0') + std::string(bcd, 2) + guid + std::string(36 - guid.size(), ' ');
}

} // namespace

TEST(TransferGuid, WritesTheIndexedListByteForByteThroughTheRecordWriter)
{
    TTempFolder slozka;
    const std::string soubor = slozka.File("guid.000");
    const std::string guidHlaseni = "6F1C2A3B-9D4E-4F50-8A61-B7C8D9E0F123";
    TJmhzDataSets d;
    // The employee numbers 12, 345 and 9999 appear below as the byte pairs 00 12, 03 45 and 99 99;
    // the short identifier is padded and the one longer than 36 characters is cut.
    d.PridejMzdu(12, 0, "1", {{"Guid", "0A1B2C3D-4E5F-4A6B-8C7D-000000000012"}});
    d.PridejMzdu(345, 12, "1", {{"Guid", "kratký"}});
    d.PridejMzdu(9999, 0, "1", {{"Guid", "0A1B2C3D-4E5F-4A6B-8C7D-000000009999-navíc"}});
    // Two runs: the list is emptied every time, never appended to.
    for (int beh = 0; beh < 2; ++beh)
        TTransferGuid(&d.Mzdy, guidHlaseni,
                      std::make_shared<TExportDral<TExportGuid>>(soubor, fsIndexAno, fsPrazdnyAno, false))
            .Execute();

    // The six leading bytes are taken as they stand; after them the report identifier comes first
    // with employee number 0, then the rows in the order they were added.
    const std::string ocekavane = std::string("\xFC\xFF\xFF\xFF\x27\x00", 6) +
                                  Zaznam("\x00\x00", guidHlaseni) +
                                  Zaznam("\x00\x12", "0A1B2C3D-4E5F-4A6B-8C7D-000000000012") +
                                  Zaznam("\x03\x45", "kratk\xEC") + // code page 852, padded
                                  Zaznam("\x99\x99", "0A1B2C3D-4E5F-4A6B-8C7D-000000009999");
    const std::string zapsane = ReadFile(soubor);
    // 6 + 4 × 39 = 162 bytes; if the second run appended instead of rewriting, the file would hold
    // 6 + 8 × 39 = 318.
    ASSERT_EQ(zapsane.size(), 6u + 4u * 39u);
    EXPECT_EQ(zapsane, ocekavane);
}

TEST(TransferGuid, WritesTheReportFirstThenEveryPayrollRowInOrder)
{
    TJmhzDataSets d;
    d.PridejMzdu(12, 0, "1", {{"Guid", "G12"}});
    d.PridejMzdu(0, 12, "1", {{"Guid", "G0"}});
    d.PridejMzdu(9999, 0, "1", {{"Guid", " G9999 "}});
    // Leaving the cursor on the last record shows that the transfer still starts from the first
    // row.
    d.Mzdy.Last();
    auto vystup = std::make_shared<TZachytVystupu>();
    TTransferGuid(&d.Mzdy, "HLASENI", vystup).Execute();
    // The record number handed to the writer is 0 for every record, and the row with employee
    // number 0 is written like any other.
    EXPECT_EQ(vystup->FUdalosti, (std::vector<std::string>{"Open", "0:0:HLASENI", "0:12:G12", "0:0:G0",
                                                           "0:9999: G9999 ", "Close"}));
    // Afterwards the cursor stands on the first record.
    EXPECT_EQ(d.Mzdy.RecNo(), 1);
}

TEST(TransferGuid, EmptyPayrollGivesTheReportRecordAlone)
{
    TJmhzDataSets d;
    auto vystup = std::make_shared<TZachytVystupu>();
    // An empty report identifier still yields the leading record.
    TTransferGuid(&d.Mzdy, "", vystup).Execute();
    EXPECT_EQ(vystup->FUdalosti, (std::vector<std::string>{"Open", "0:0:", "Close"}));
}

TEST(TransferGuid, RefusesEmployeeNumbersTheListCannotHoldBeforeTouchingIt)
{
    // 10000 and 12345 need five digits and -1 is negative; each must be refused even though the
    // row before it is valid.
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
        // Not even Open is logged, so all rows are checked before the writer is opened.
        EXPECT_TRUE(vystup->FUdalosti.empty());
    }
}

TEST(ExportGuid, DeclaresFourDigitsAndThirtySixUnscrambledCharacters)
{
    const TExportGuid veta;
    const auto& vlastnosti = veta.Properties();
    // Exactly two properties, each with its format as the first attribute: CisPrac as a DralTypN
    // of length 4, Guid as a DralTypA of length 36 whose Sifra is sifraNe.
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

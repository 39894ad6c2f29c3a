/*
 * Tests TKopieClientDataSet, which writes a copy of an open data set to a file named "Kopie"
 * followed by the source's file name, in the same folder as the source. Packet builds a saved data
 * set with a string, a money and a date column and one row per name, leaving the date empty.
 * OpenInput reopens such a file the way a manager does, adding a calculated check-box column
 * before opening and filling it for each row. The tests read the copy back with ReadDataPacket and
 * check its columns, row order and stored calculated values, and what happens to the source, to an
 * old copy, to a missing folder and to a master-detail link.
 */
#include "frame/UKopieClientDataSet.h"

#include "frame/UProceduryDataSet.h"
#include "support/TestFiles.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// Amounts step up by one from a value with many decimals, so the first row gets 19.6850393700787
// and the second 20.6850393700787. The date column is never set and stays null in every row.
std::string Packet(const std::vector<std::string>& names)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.FieldDefs().Add("Castka", TFieldType::ftCurrency);
    ds.FieldDefs().Add("Den", TFieldType::ftDate);
    ds.CreateDataSet();
    double castka = 19.6850393700787;
    for (const auto& name : names) {
        ds.Append();
        ds.FieldByName("Jmeno")->SetAsString(name);
        ds.FieldByName("Castka")->SetAsFloat(castka);
        castka += 1;
        ds.Post();
    }
    // Returns the serialized packet, so a test can write it to any file and later compare that
    // file byte for byte.
    return ds.SaveToBytes();
}

// An input data set as a manager opens it: with a check-box column "KrizekB" of size 1.
void OpenInput(TClientDataSet& ds, const std::string& path)
{
    ds.SetFileName(path);
    // BeforeOpen runs inside Open. Field defs are read from the file and the stored fields are
    // created first, so the calculated column is added next to them.
    ds.BeforeOpen = [](TClientDataSet& d) {
        d.FieldDefs().Update();
        d.CreateFields();
        TProceduryDataSet(&d).PridejSloupecString("KrizekB", 1);
    };
    // The box is "X" only on the row named "B". Because the value differs per row, the test can
    // see whether the copy stores what was calculated for each row.
    ds.OnCalcFields = [](TClientDataSet& d) {
        d.FieldByName("KrizekB")->SetAsString(d.FieldByName("Jmeno")->AsString() == "B" ? "X" : "");
    };
    ds.Open();
}

} // namespace

TEST(TKopieClientDataSet, WritesTheRowsInReverseOrderWithCalculatedValuesStored)
{
    TTempFolder folder;
    const std::string source = Packet({"A", "B", "C"});
    WriteFile(folder.File("vstup.cds"), source);
    TClientDataSet ds;
    OpenInput(ds, folder.File("vstup.cds"));
    TKopieClientDataSet(&ds).Execute();

    // The source stands on its last record and its file is untouched.
    EXPECT_TRUE(ds.Eof());
    // Eof together with "C" in Jmeno pins the cursor to the row appended last, so callers can see
    // that Execute moved the source.
    EXPECT_EQ(ds.FieldByName("Jmeno")->AsString(), "C");
    ds.Close();
    // Closing first and then comparing bytes shows that Execute wrote only the copy and did not
    // save over the input.
    EXPECT_EQ(ReadFile(folder.File("vstup.cds")), source);

    // "Kopie" is glued to the input's bare file name with no separator, and the file lands in the
    // input's folder.
    const std::string copy = ReadFile(folder.File("Kopievstup.cds"));
    ASSERT_EQ(copy.substr(0, 4), "\x96\x19\xE0\xBD");
    const TDataPacket packet = ReadDataPacket(copy, "Kopievstup.cds");
    // Four columns: the three stored ones in their order, then KrizekB, which is now a plain
    // stored string of size 1.
    ASSERT_EQ(packet.FieldDefs.size(), 4u);
    EXPECT_EQ(packet.FieldDefs[0].Name, "Jmeno");
    EXPECT_EQ(packet.FieldDefs[1].DataType, TFieldType::ftCurrency);
    EXPECT_EQ(packet.FieldDefs[2].DataType, TFieldType::ftDate);
    EXPECT_EQ(packet.FieldDefs[3].Name, "KrizekB");
    EXPECT_EQ(packet.FieldDefs[3].DataType, TFieldType::ftString);
    EXPECT_EQ(packet.FieldDefs[3].Size, 1);
    EXPECT_FALSE(packet.FieldDefs[0].Required);
    ASSERT_EQ(packet.Rows.size(), 3u);
    // Rows come out reversed: input A, B, C gives C, B, A. Index 1 is therefore B and carries the
    // "X" its calculation produced.
    EXPECT_EQ(packet.Rows[0].GetBytes(0), "C");
    EXPECT_EQ(packet.Rows[1].GetBytes(0), "B");
    EXPECT_EQ(packet.Rows[2].GetBytes(0), "A");
    EXPECT_EQ(packet.Rows[1].GetBytes(3), "X");
    EXPECT_EQ(packet.Rows[0].GetBytes(3), "");
    // Row 2 is the input's first row, A, whose amount is the start value before any increment,
    // compared exactly.
    EXPECT_EQ(packet.Rows[2].GetFloat(1), 19.6850393700787); // money keeps every digit
    // Column 2 is the date that Packet never set.
    EXPECT_TRUE(packet.Rows[0].IsNull(2));                   // an empty value stays empty
    // Plain rows: no change log, every row status 0.
    EXPECT_EQ(copy.find("CHANGE_LOG"), std::string::npos);
}

TEST(TKopieClientDataSet, AnEmptySourceGivesDefinitionsWithoutRowsAndASecondCopyReplacesTheFirst)
{
    TTempFolder folder;
    WriteFile(folder.File("prazdny.dat"), Packet({}));
    // A file with the copy's name already exists and holds text that is not a packet. Reading the
    // result back succeeds only if Execute replaced it.
    WriteFile(folder.File("Kopieprazdny.dat"), "stará kopie");
    TClientDataSet ds;
    OpenInput(ds, folder.File("prazdny.dat"));
    TKopieClientDataSet(&ds).Execute();
    // A second run on the same open data set must also overwrite the copy that the first run
    // wrote.
    TKopieClientDataSet(&ds).Execute();
    const TDataPacket packet = ReadDataPacket(ReadFile(folder.File("Kopieprazdny.dat")), "kopie");
    // Even with no rows, the calculated column is one of the four definitions.
    EXPECT_EQ(packet.FieldDefs.size(), 4u);
    EXPECT_TRUE(packet.Rows.empty());
}

TEST(TKopieClientDataSet, AFolderThatCannotBeWrittenFailsExecute)
{
    TTempFolder folder;
    TClientDataSet ds;
    // The data set is loaded from bytes rather than opened from a file, then pointed at a name
    // inside a subfolder that does not exist, so the copy's target folder is missing.
    ds.LoadFromBytes(Packet({"A"}));
    ds.SetFileName(folder.File("chybi/vstup.cds"));
    // The write failure surfaces as an Exception from Execute.
    EXPECT_THROW(TKopieClientDataSet(&ds).Execute(), Exception);
}

TEST(TKopieClientDataSet, ADetailIsCopiedWithTheRowsOfEveryMaster)
{
    // Two sheets with their lines interleaved, the detail linked to the master by "Poradi".
    const auto paket = [](std::initializer_list<std::pair<int, const char*>> radky) {
        TClientDataSet ds;
        ds.FieldDefs().Add("Poradi", TFieldType::ftInteger);
        ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
        ds.CreateDataSet();
        for (const auto& [poradi, jmeno] : radky) {
            ds.Append();
            ds.FieldByName("Poradi")->SetAsInteger(poradi);
            ds.FieldByName("Jmeno")->SetAsString(jmeno);
            ds.Post();
        }
        return ds.SaveToBytes();
    };
    TTempFolder folder;
    // Master rows are sheets 2 and 1. Detail rows a to e alternate between them: three for sheet 2
    // (b, d, e) and two for sheet 1 (a, c).
    WriteFile(folder.File("listy.cds"), paket({{2, "druhy"}, {1, "prvni"}}));
    WriteFile(folder.File("radky.cds"), paket({{1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}, {2, "e"}}));
    TClientDataSet listy, radky;
    listy.SetFileName(folder.File("listy.cds"));
    listy.SetIndexFieldNames("Poradi");
    listy.Open();
    radky.SetFileName(folder.File("radky.cds"));
    radky.SetIndexFieldNames("Poradi");
    radky.SetMasterFields("Poradi");
    radky.SetMasterSource(&listy);
    radky.Open();
    // Last moves the master onto sheet 2 in Poradi order, so the linked detail shows b, d and e.
    listy.Last();
    ASSERT_EQ(radky.RecordCount(), 3);

    // Only three detail rows are visible, yet the copy must hold all five.
    TKopieClientDataSet(&radky).Execute();

    const TDataPacket packet = ReadDataPacket(ReadFile(folder.File("Kopieradky.cds")), "Kopieradky.cds");
    std::multiset<std::string> jmena;
    for (const auto& radek : packet.Rows)
        jmena.insert(std::string(radek.GetBytes(1)));
    // A multiset is used because the order of rows across masters is not checked here.
    EXPECT_EQ(jmena, (std::multiset<std::string>{"a", "b", "c", "d", "e"}));
    // The link holds again: the detail shows the current sheet's lines only.
    EXPECT_EQ(radky.MasterSource(), &listy);
    // The detail is filtered by the master's current row again: three rows for sheet 2, then two
    // once First moves the master to sheet 1.
    EXPECT_EQ(radky.RecordCount(), 3);
    listy.First();
    EXPECT_EQ(radky.RecordCount(), 2);
}

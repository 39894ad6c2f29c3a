/*
 * Tests TClientDataSet, an in-memory table whose fields are declared through FieldDefs and built
 * by CreateDataSet, or read from a packet by LoadFromBytes or from the file named by SetFileName.
 * A cursor moves with First, Next, Prior and Last, and rows change through Append, Insert or Edit
 * followed by Post or Cancel; field setters throw outside those states. Open runs BeforeOpen,
 * where calculated fields are added, and OnCalcFields fills them for the current row.
 * SetIndexFieldNames orders the rows and a master source filters a detail. A file-backed data set
 * writes changes back on Close, WriteBackChanges or destruction, only when modified, in the format
 * it was read, and it leaves a file held by another program as it was.
 */
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"

#include "platform/core/types/Exception.h"
#include "support/THeldElsewhere.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

void DefinePeople(TClientDataSet& ds)
{
    // Field definitions must be added before CreateDataSet, which builds the empty table from
    // them.
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.FieldDefs().Add("Vek", TFieldType::ftInteger);
    ds.CreateDataSet();
}

void AddPerson(TClientDataSet& ds, const std::string& name, int age)
{
    // Append opens a new row in insert state so the setters are allowed; Post stores it and leaves
    // the cursor on it.
    ds.Append();
    ds.FieldByName("Jmeno")->SetAsString(name);
    ds.FieldByName("Vek")->SetAsInteger(age);
    ds.Post();
}

std::vector<std::string> Names(TClientDataSet& ds)
{
    std::vector<std::string> names;
    // Walks from First until Eof; afterwards the cursor stays on the last row with Eof set, which
    // several tests rely on.
    for (ds.First(); !ds.Eof(); ds.Next())
        names.push_back(ds.FieldByName("Jmeno")->AsString());
    return names;
}

} // namespace

TEST(TClientDataSet, WalksRecordsWithEofAndBof)
{
    TClientDataSet ds;
    DefinePeople(ds);
    // A freshly created empty data set reports both Eof and Bof.
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    AddPerson(ds, "Adam", 30);
    AddPerson(ds, "Bara", 25);
    AddPerson(ds, "Cyril", 40);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam", "Bara", "Cyril"}));
    // After the walk the cursor stays on the last record.
    EXPECT_TRUE(ds.Eof());
    // RecNo counts from 1.
    EXPECT_EQ(ds.RecNo(), 3);
    // Field lookup ignores letter case, so "jmeno" finds Jmeno.
    EXPECT_EQ(ds.FieldByName("jmeno")->AsString(), "Cyril");
    // Prior from the Eof state goes to the previous row, because Eof was set while the cursor
    // remained on the last row.
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Eof());
    ds.First();
    // Prior on the first row sets Bof and keeps the cursor where it was.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST(TClientDataSet, InsertGoesAheadOfTheCurrentRecord)
{
    TClientDataSet ds;
    DefinePeople(ds);
    // Insert places the new row before the current one, and Post leaves the cursor on it, so each
    // later Insert goes ahead of the previous row and the order comes out reversed.
    for (const char* name : {"A", "B", "C"}) {
        ds.Insert();
        ds.FieldByName("Jmeno")->SetAsString(name);
        ds.Post();
    }
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(TClientDataSet, UnknownFieldNameRaisesAnErrorNamingIt)
{
    TClientDataSet ds;
    DefinePeople(ds);
    // FindField reports an unknown name with nullptr, while FieldByName raises an EDatabaseError
    // whose text contains the name in quotes.
    EXPECT_EQ(ds.FindField("Nic"), nullptr);
    try {
        ds.FieldByName("Nic");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Nic\""), std::string::npos);
    }
}

TEST(TClientDataSet, AssigningOutsideEditStateFails)
{
    TClientDataSet ds;
    DefinePeople(ds);
    AddPerson(ds, "Adam", 30);
    // After Post the data set is browsing, so assignment is refused until Edit.
    EXPECT_THROW(ds.FieldByName("Vek")->SetAsInteger(1), EDatabaseError);
    ds.Edit();
    ds.FieldByName("Vek")->SetAsInteger(31);
    // Cancel drops the edited value and restores 30.
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Vek")->AsInteger(), 30);
}

namespace {

// A packet file of people: Jmeno (string 10), Vek (integer), Narozen (date).
std::string PeoplePacket(const std::vector<std::pair<std::string, int>>& people)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.FieldDefs().Add("Vek", TFieldType::ftInteger);
    ds.FieldDefs().Add("Narozen", TFieldType::ftDate);
    ds.CreateDataSet();
    for (const auto& [name, age] : people) {
        ds.Append();
        ds.FieldByName("Jmeno")->SetAsString(name);
        ds.FieldByName("Vek")->SetAsInteger(age);
        // The birth date is derived from the age, so each row gets its own valid date.
        ds.FieldByName("Narozen")->SetAsDateTime(EncodeDate(2000 - age, 6, 15));
        ds.Post();
    }
    // These packet bytes are what a file-backed data set later reads and writes.
    return ds.SaveToBytes();
}

void AddCalculatedColumns(TClientDataSet& ds)
{
    // Update and CreateFields first make the stored fields from the packet, so the two calculated
    // fields added afterwards sit at positions 3 and 4.
    ds.FieldDefs().Update();
    ds.CreateFields();
    // KrizekDospely holds one character and Popis five; a longer value is cut to that size.
    auto krizek = std::make_unique<TStringField>(1);
    krizek->SetFieldName("KrizekDospely");
    krizek->SetCalculated(true);
    ds.AddField(std::move(krizek));
    auto popis = std::make_unique<TStringField>(5);
    popis->SetFieldName("Popis");
    popis->SetCalculated(true);
    ds.AddField(std::move(popis));
}

} // namespace

TEST(TClientDataSet, CalculatedFieldsFollowTheCursorAndHoldAtMostTheirSize)
{
    TTempFolder folder;
    WriteFile(folder.File("lide.cds"), PeoplePacket({{"Adam", 30}, {"Bara", 12}}));
    TClientDataSet ds;
    ds.SetFileName(folder.File("lide.cds"));
    // BeforeOpen adds the calculated fields before the first row is shown.
    ds.BeforeOpen = AddCalculatedColumns;
    int calls = 0;
    // The hook runs in the dsCalcFields state, which is when calculated fields may be assigned,
    // and it runs again when the current row changes.
    ds.OnCalcFields = [&](TClientDataSet& d) {
        ++calls;
        EXPECT_EQ(d.State(), TDataSetState::dsCalcFields);
        d.FieldByName("KrizekDospely")->SetAsString(d.FieldByName("Vek")->AsInteger() >= 18 ? "X" : "");
        d.FieldByName("Popis")->SetAsString(d.FieldByName("Jmeno")->AsString() + " je " +
                                            d.FieldByName("Vek")->AsString());
    };
    ds.Open();
    EXPECT_GE(calls, 1);
    ASSERT_EQ(ds.FieldCount(), 5);
    EXPECT_EQ(ds.Fields()[3]->FieldName(), "KrizekDospely");
    EXPECT_TRUE(ds.Fields()[3]->Calculated());
    EXPECT_EQ(ds.FieldByName("KrizekDospely")->AsString(), "X");
    // "Adam je 30" is cut to the five characters of Popis, giving "Adam ".
    EXPECT_EQ(ds.FieldByName("Popis")->AsString(), "Adam ");
    ds.Next();
    // Bara is 12, under 18, so the flag is empty.
    EXPECT_EQ(ds.FieldByName("KrizekDospely")->AsString(), "");
    EXPECT_EQ(ds.FieldByName("Popis")->AsString(), "Bara ");
    // Outside the hook a calculated field cannot be assigned.
    EXPECT_THROW(ds.FieldByName("Popis")->SetAsString("x"), EDatabaseError);
    // Editing a stored field recalculates.
    ds.Edit();
    // Changing a stored field in edit state reruns the hook at once, so 18 turns the flag on
    // before any Post.
    ds.FieldByName("Vek")->SetAsInteger(18);
    EXPECT_EQ(ds.FieldByName("KrizekDospely")->AsString(), "X");
    ds.Cancel();
    // Closing and opening again runs the hook again without duplicate columns.
    ds.Close();
    // BeforeOpen runs again on the second Open, yet the field count stays at five.
    ds.Open();
    EXPECT_EQ(ds.FieldCount(), 5);
}

TEST(TClientDataSet, OpeningFailsWholeWhenACalculatedColumnCannotBeMade)
{
    TTempFolder folder;
    WriteFile(folder.File("lide.cds"), PeoplePacket({{"Adam", 30}}));
    {
        // A calculated column named like a stored field.
        TClientDataSet ds;
        ds.SetFileName(folder.File("lide.cds"));
        // "VEK" matches the stored Vek despite the different letter case, so adding it fails and
        // Open raises before the data set becomes active.
        ds.BeforeOpen = [](TClientDataSet& d) {
            auto field = std::make_unique<TIntegerField>();
            field->SetFieldName("VEK");
            field->SetCalculated(true);
            d.AddField(std::move(field));
        };
        EXPECT_THROW(ds.Open(), EDatabaseError);
        EXPECT_FALSE(ds.Active());
    }
    {
        // A hook reading a field the packet lacks fails with the field-not-found error at the first record.
        TClientDataSet ds;
        ds.SetFileName(folder.File("lide.cds"));
        ds.BeforeOpen = AddCalculatedColumns;
        // The hook asks for a field that does not exist, so the field-not-found error escapes
        // Open.
        ds.OnCalcFields = [](TClientDataSet& d) { d.FieldByName("Plat")->AsInteger(); };
        try {
            ds.Open();
            FAIL();
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("\"Plat\""), std::string::npos);
        }
        EXPECT_FALSE(ds.Active());
        // The failed Open also removes the calculated fields that BeforeOpen added.
        EXPECT_EQ(ds.FindField("KrizekDospely"), nullptr);
    }
    {
        // A missing file: the engine's error, the data set stays closed.
        TClientDataSet ds;
        ds.SetFileName(folder.File("chybi.cds"));
        EXPECT_THROW(ds.Open(), Exception);
        EXPECT_FALSE(ds.Active());
    }
}

TEST(TClientDataSet, SortsByIndexFieldNamesStably)
{
    TClientDataSet ds;
    // LoadFromBytes reads the packet directly, with no file behind it.
    ds.LoadFromBytes(PeoplePacket({{"Cyril", 30}, {"Adam", 12}, {"Bara", 30}, {"Adam", 5}}));
    ds.SetIndexFieldNames("Vek");
    // Sorting is stable: Cyril and Bara are both 30 and keep their load order.
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam", "Adam", "Cyril", "Bara"}));
    ds.SetIndexFieldNames("Jmeno;Vek");
    ds.First();
    // Adam 5 comes before Adam 12 because Vek breaks the tie on Jmeno.
    EXPECT_EQ(ds.FieldByName("Vek")->AsInteger(), 5);
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam", "Adam", "Bara", "Cyril"}));
    // A posted row takes its place in the order.
    ds.Append();
    ds.FieldByName("Jmeno")->SetAsString("Aba");
    ds.Post();
    // The posted row sorts first, since "Aba" comes before "Adam", and the cursor follows it.
    EXPECT_EQ(ds.RecNo(), 1);
    ds.SetIndexFieldNames("");
    // An empty index returns to the order in which rows were added, with the new row last.
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Cyril", "Adam", "Bara", "Adam", "Aba"}));
    // Naming a field that does not exist raises.
    EXPECT_THROW(ds.SetIndexFieldNames("Plat"), EDatabaseError);
}

TEST(TClientDataSet, DetailShowsTheRowsOfTheMastersCurrentRow)
{
    TClientDataSet master, detail;
    master.FieldDefs().Add("Poradi", TFieldType::ftInteger);
    master.CreateDataSet();
    for (int i : {2, 1, 3}) {
        master.Append();
        master.FieldByName("Poradi")->SetAsInteger(i);
        master.Post();
    }
    detail.FieldDefs().Add("Poradi", TFieldType::ftInteger);
    detail.FieldDefs().Add("Kod", TFieldType::ftString, 5);
    detail.CreateDataSet();
    for (auto [poradi, kod] :
         std::vector<std::pair<int, const char*>>{{1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}}) {
        detail.Append();
        detail.FieldByName("Poradi")->SetAsInteger(poradi);
        detail.FieldByName("Kod")->SetAsString(kod);
        detail.Post();
    }
    // Both sides are ordered by Poradi, and the detail then shows only the rows whose Poradi
    // equals that of the master's current row.
    master.SetIndexFieldNames("Poradi");
    detail.SetIndexFieldNames("Poradi");
    detail.SetMasterSource(&master);
    detail.SetMasterFields("Poradi");
    auto codes = [&] {
        std::string s;
        for (detail.First(); !detail.Eof(); detail.Next())
            s += detail.FieldByName("Kod")->AsString();
        return s;
    };
    // The master sorts to 1, 2, 3, so its first row selects detail rows a and c.
    master.First();
    EXPECT_EQ(codes(), "ac");
    master.Next();
    EXPECT_EQ(codes(), "bd");
    master.Next();
    // No detail row has Poradi 3, so the detail appears empty.
    EXPECT_EQ(codes(), "");
    EXPECT_TRUE(detail.IsEmpty());
    // A new detail row belongs to the master's current row.
    detail.Append();
    detail.FieldByName("Kod")->SetAsString("e");
    detail.Post();
    EXPECT_EQ(codes(), "e");
    // Post fills the link field from the master's current row, so the new row gets Poradi 3
    // without any assignment.
    EXPECT_EQ(detail.FieldByName("Poradi")->AsInteger(), 3);
    // Saving writes every row, not only those of the current master row.
    TClientDataSet all;
    // SaveToBytes writes all five rows, including those hidden by the current master row.
    all.LoadFromBytes(detail.SaveToBytes());
    EXPECT_EQ(all.RecordCount(), 5);
}

TEST(TClientDataSet, WritesBackOnCloseOnlyWhenChangedAndInTheFormItWasRead)
{
    TTempFolder folder;
    const std::string binary = PeoplePacket({{"Adam", 30}, {"Bara", 12}});
    // Builds the same rows as an XML packet: the binary packet is read and rewritten with
    // WriteXmlDataPacket, so the two files hold identical data in two formats.
    const std::string xml = [&] {
        const TDataPacket packet = ReadDataPacket(binary, "x");
        std::vector<const TRecord*> rows;
        for (const auto& r : packet.Rows)
            rows.push_back(&r);
        return WriteXmlDataPacket(packet.FieldDefs, rows);
    }();
    for (const auto& [name, bytes] : {std::pair{"lide.cds", binary}, std::pair{"lide.xml", xml}}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        WriteFile(path, bytes);
        {
            TClientDataSet ds;
            ds.SetFileName(path);
            ds.Open();
            ds.Last();
            // Moving the cursor does not count as a change, so Close writes nothing.
            ds.Close();
        }
        EXPECT_EQ(ReadFile(path), bytes); // untouched: nothing changed
        {
            TClientDataSet ds;
            ds.SetFileName(path);
            ds.Open();
            ds.Edit();
            ds.FieldByName("Jmeno")->SetAsString("Čeněk");
            ds.Post();
            EXPECT_TRUE(ds.Modified());
        } // freed: written back
        // The data set went out of scope with a change pending, and its destruction wrote the
        // file.
        const std::string written = ReadFile(path);
        EXPECT_NE(written, bytes);
        // The rewritten file keeps the format it was read in, binary or XML.
        EXPECT_EQ(ReadDataPacket(written, path).Format, ReadDataPacket(bytes, path).Format);
        TClientDataSet ds;
        ds.SetFileName(path);
        ds.Open();
        EXPECT_EQ(Names(ds), (std::vector<std::string>{"Čeněk", "Bara"}));
    }
}

TEST(TClientDataSet, WriteBackChangesWritesNowAndCloseThenOnlyWhatChangedAfter)
{
    TTempFolder folder;
    const std::string path = folder.File("lide.cds");
    const std::string bytes = PeoplePacket({{"Adam", 30}, {"Bara", 12}});
    WriteFile(path, bytes);
    TClientDataSet ds;
    ds.SetFileName(path);
    ds.Open();
    // WriteBackChanges with nothing modified leaves the file alone.
    ds.WriteBackChanges();
    EXPECT_EQ(ReadFile(path), bytes); // nothing changed, nothing written
    ds.Edit();
    ds.FieldByName("Jmeno")->SetAsString("Čeněk");
    ds.Post();
    // Writing now clears Modified and keeps the data set open.
    ds.WriteBackChanges();
    EXPECT_FALSE(ds.Modified());
    EXPECT_TRUE(ds.Active());
    TClientDataSet zapsane;
    zapsane.LoadFromFile(path);
    EXPECT_EQ(Names(zapsane), (std::vector<std::string>{"Čeněk", "Bara"}));
    // Another program's later bytes survive a close with nothing new to write.
    WriteFile(path, "jine");
    // Close writes only if something changed after the last write-back, so the other program's
    // bytes stay.
    ds.Close();
    EXPECT_EQ(ReadFile(path), "jine");
}

TEST(TClientDataSet, WriteBackLeavesAPacketHeldByAnotherProgram)
{
    // A reader's flock counts too: the legacy application may hold a file it was only allowed to read.
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock,
                            THeldElsewhere::TKind::ReadOnlyFlock}) {
        SCOPED_TRACE(KindName(kind));
        TTempFolder folder;
        const std::string path = folder.File("HlMzda.cds");
        const std::string bytes = PeoplePacket({{"Adam", 30}});
        WriteFile(path, bytes);
        ::chmod(folder.Path().c_str(), 0755);
        ::chmod(path.c_str(), 0644);
        struct stat before
        {
        };
        // Comparing the inode before and after shows whether Close replaced the file with a new
        // one.
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        TClientDataSet ds;
        ds.SetFileName(path);
        ds.Open();
        ds.Edit();
        ds.FieldByName("Jmeno")->SetAsString("Bara");
        ds.Post();
        // Another program takes hold of the file after the edit and before Close.
        THeldElsewhere other(path, kind);
        // Close raises instead of writing.
        EXPECT_THROW(ds.Close(), Exception);
        struct stat after
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode and the same bytes show that the held file was neither replaced nor
        // rewritten.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadFile(path), bytes);
        // No second spelling of the name and no temporary file remain beside it.
        EXPECT_EQ(FindAllCaseVariants(path).size(), 1u);
        EXPECT_TRUE(FindTemporariesOf(path).empty());
    }
}

TEST(TClientDataSet, FindsItsFileInAnyLetterCaseAndWritesBackThere)
{
    TTempFolder folder;
    // The file exists only under an upper-case name.
    WriteFile(folder.File("UDFIRMY.XML"), PeoplePacket({{"Adam", 30}}));
    {
        TClientDataSet ds;
        // The requested name differs only in letter case, and Open finds the existing file.
        ds.SetFileName(folder.File("UdFirmy.xml"));
        ds.Open();
        EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam"}));
        ds.Edit();
        ds.FieldByName("Jmeno")->SetAsString("Bara");
        ds.Post();
        ds.Close();
    }
    // After the write-back there is still one file, under its original upper-case name, and it
    // holds the change.
    EXPECT_EQ(FindAllCaseVariants(folder.File("udfirmy.xml")),
              (std::vector<std::string>{folder.File("UDFIRMY.XML")}));
    TClientDataSet again;
    again.LoadFromFile(folder.File("UDFIRMY.XML"));
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Bara"}));
}

TEST(TClientDataSet, FollowsALinkOfItsOwnUserThereAndBackAndRefusesAnotherUsersBeforeReading)
{
    // The user's own link is written back through: the file it leads to is replaced in its own folder, with
    // its rights, and the link stays a link. Another user's link is refused before a byte is read.
    for (const bool cizi : {false, true}) {
        SCOPED_TRACE(cizi ? "another user's link" : "the user's own link");
        if (cizi && ::geteuid() != 0)
            continue; // giving a link to another user needs root
        TTempFolder folder;
        std::filesystem::create_directory(folder.File("archiv"));
        const std::string cil = folder.File("archiv/HlMzda.cds");
        const std::string odkaz = folder.File("HlMzda.cds");
        const std::string bytes = PeoplePacket({{"Adam", 30}});
        WriteFile(cil, bytes);
        ASSERT_EQ(::chmod(cil.c_str(), 0640), 0);
        // A relative link beside the archiv folder that points into it.
        std::filesystem::create_symlink("archiv/HlMzda.cds", odkaz);
        if (cizi) {
            // The link itself, not its target, is given to another owner id.
            ASSERT_EQ(::lchown(odkaz.c_str(), 54321, 54321), 0);
        }
        TClientDataSet ds;
        ds.SetFileName(odkaz);
        if (cizi) {
            try {
                ds.Open();
                ADD_FAILURE() << "opened through another user's link";
            } catch (const Exception& e) {
                // DataLinkRefusal builds the expected text from the link path and the owner id.
                EXPECT_EQ(e.Message(), DataLinkRefusal(odkaz, odkaz, 54321));
            }
            EXPECT_FALSE(ds.Active());
            // The target was neither changed nor replaced.
            EXPECT_EQ(ReadFile(cil), bytes);
            continue;
        }
        ds.Open();
        EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam"}));
        ds.Edit();
        ds.FieldByName("Jmeno")->SetAsString("Bara");
        ds.Post();
        ds.Close();
        // The link survives as a link, with its relative target intact.
        EXPECT_TRUE(std::filesystem::is_symlink(odkaz));
        EXPECT_EQ(std::filesystem::read_symlink(odkaz), "archiv/HlMzda.cds");
        TClientDataSet zapsane;
        zapsane.LoadFromFile(cil);
        EXPECT_EQ(Names(zapsane), (std::vector<std::string>{"Bara"}));
        struct stat st
        {
        };
        ASSERT_EQ(::stat(cil.c_str(), &st), 0);
        // The replaced target keeps its mode 0640.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        // No temporary file is left beside the link or the target.
        EXPECT_TRUE(FindTemporariesOf(odkaz).empty());
        EXPECT_TRUE(FindTemporariesOf(cil).empty());
    }
}

TEST(TClientDataSet, DeleteLeavesTheCursorOnTheNextRecord)
{
    TClientDataSet ds;
    DefinePeople(ds);
    AddPerson(ds, "A", 1);
    AddPerson(ds, "B", 2);
    AddPerson(ds, "C", 3);
    ds.First();
    ds.Next();
    // Deleting the middle row moves the cursor to the next row, C.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("Jmeno")->AsString(), "C");
    // With no row after C, the cursor goes back to the new last row, A.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("Jmeno")->AsString(), "A");
    ds.Delete();
    EXPECT_TRUE(ds.IsEmpty());
    // On an empty data set the fields read as null, and a further Delete raises.
    EXPECT_TRUE(ds.FieldByName("Jmeno")->IsNull());
    EXPECT_THROW(ds.Delete(), EDatabaseError);
}

TEST(TClientDataSet, SortsTextsInCzechAlphabeticalOrder)
{
    TClientDataSet ds;
    ds.LoadFromBytes(PeoplePacket({{"Žák", 1}, {"Chalupa", 2}, {"Čapek", 3}, {"Hana", 4}, {"Cyril", 5}}));
    ds.SetIndexFieldNames("Jmeno");
    // In Czech order Č sorts after C, and the digraph Ch sorts after H.
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Cyril", "Čapek", "Hana", "Chalupa", "Žák"}));
}

TEST(TClientDataSet, EditInPlaceChangesTheCurrentRowAndKeepsTheOthers)
{
    TClientDataSet ds;
    ds.LoadFromBytes(PeoplePacket({{"Cyril", 30}, {"Adam", 12}, {"Bara", 7}}));
    ds.SetIndexFieldNames("Vek");
    TField& vek = *ds.FieldByName("Vek");
    ds.First(); // Bara
    // EditInPlace enters edit state, runs the callback, then posts and returns to browsing.
    ds.EditInPlace([&] { vek.SetAsInteger(40); });
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(ds.Modified());
    // The changed row takes its place in the order, with the cursor on it.
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.FieldByName("Jmeno")->AsString(), "Bara");
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Adam", "Cyril", "Bara"}));
    ds.SetIndexFieldNames("");
    ds.First();
    std::vector<int> veky;
    for (ds.First(); !ds.Eof(); ds.Next())
        veky.push_back(vek.AsInteger());
    // The insertion order shows that only Bara's age changed.
    EXPECT_EQ(veky, (std::vector<int>{30, 12, 40}));

    // A change that throws keeps what it set and leaves the data set browsing.
    ds.First();
    // When the callback throws, the value it set is kept and the data set still returns to
    // browsing.
    EXPECT_THROW(ds.EditInPlace([&] {
        vek.SetAsInteger(31);
        throw Exception("přerušeno");
    }),
                 Exception);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(vek.AsInteger(), 31);
    ds.Next();
    // The following row keeps its age.
    EXPECT_EQ(vek.AsInteger(), 12);

    TClientDataSet empty;
    DefinePeople(empty);
    // With no current row, EditInPlace raises.
    EXPECT_THROW(empty.EditInPlace([] {}), EDatabaseError);
}

#include "platform/core/dataset/TClientDataSet.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

void DefinePeople(TClientDataSet& ds)
{
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.FieldDefs().Add("Vek", TFieldType::ftInteger);
    ds.CreateDataSet();
}

void AddPerson(TClientDataSet& ds, const std::string& name, int age)
{
    ds.Append();
    ds.FieldByName("Jmeno")->SetAsString(name);
    ds.FieldByName("Vek")->SetAsInteger(age);
    ds.Post();
}

std::vector<std::string> Names(TClientDataSet& ds)
{
    std::vector<std::string> names;
    for (ds.First(); !ds.Eof(); ds.Next())
        names.push_back(ds.FieldByName("Jmeno")->AsString());
    return names;
}

} // namespace

TEST(TClientDataSet, WalksRecordsWithEofAndBof)
{
    TClientDataSet ds;
    DefinePeople(ds);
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
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.FieldByName("jmeno")->AsString(), "Cyril");
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Eof());
    ds.First();
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST(TClientDataSet, InsertGoesAheadOfTheCurrentRecord)
{
    TClientDataSet ds;
    DefinePeople(ds);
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
    EXPECT_THROW(ds.FieldByName("Vek")->SetAsInteger(1), EDatabaseError);
    ds.Edit();
    ds.FieldByName("Vek")->SetAsInteger(31);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Vek")->AsInteger(), 30);
}

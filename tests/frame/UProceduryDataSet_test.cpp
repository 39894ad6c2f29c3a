/*
 * Tests TProceduryDataSet, which adds calculated string, integer or date columns to a data set
 * while it opens. Columns are added from BeforeOpen, after the stored field defs are read and the
 * fields created, and OnCalcFields fills them for each row. A name that clashes with a stored
 * field in any letter case, or an add on an already open data set, raises EDatabaseError. In the
 * first case the set stays closed; in the second no field is added.
 */
#include "frame/UProceduryDataSet.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// One adult aged 30 and one child aged 12, so an age test gives a different value in each row.
std::string TwoRowPacket()
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.FieldDefs().Add("Vek", TFieldType::ftInteger);
    ds.CreateDataSet();
    for (auto [jmeno, vek] : {std::pair{"Adam", 30}, std::pair{"Bara", 12}}) {
        ds.Append();
        ds.FieldByName("Jmeno")->SetAsString(jmeno);
        ds.FieldByName("Vek")->SetAsInteger(vek);
        ds.Post();
    }
    return ds.SaveToBytes();
}

} // namespace

TEST(TProceduryDataSet, AddsCalculatedColumnsWhileTheDataSetOpens)
{
    TTempFolder folder;
    WriteFile(folder.File("lide.cds"), TwoRowPacket());
    TClientDataSet ds;
    // The data set's name becomes the prefix of each added field's component name, as checked
    // below.
    ds.SetName("cdsLide");
    ds.SetFileName(folder.File("lide.cds"));
    ds.BeforeOpen = [](TClientDataSet& d) {
        d.FieldDefs().Update();
        d.CreateFields();
        TProceduryDataSet procedury(&d);
        procedury.PridejSloupecString("KrizekDospely", 1);
        procedury.PridejSloupecInteger("VekZaRok");
        procedury.PridejSloupecDatum("Dnes");
    };
    ds.OnCalcFields = [](TClientDataSet& d) {
        // Two characters go into a size-1 column. The read-back below gives only "X", the value
        // cut to the column size.
        d.FieldByName("KrizekDospely")->SetAsString(d.FieldByName("Vek")->AsInteger() >= 18 ? "XX" : "");
        d.FieldByName("VekZaRok")->SetAsInteger(d.FieldByName("Vek")->AsInteger() + 1);
        d.FieldByName("Dnes")->SetAsDateTime(EncodeDate(2025, 1, 31) + 0.5);
    };
    ds.Open();
    struct Expected
    {
        const char* name;
        TFieldType type;
        int size;
    };
    const Expected expected[] = {{"KrizekDospely", TFieldType::ftString, 1},
                                 {"VekZaRok", TFieldType::ftInteger, 0},
                                 {"Dnes", TFieldType::ftDate, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        TField* field = ds.FieldByName(e.name);
        EXPECT_TRUE(field->Calculated());
        EXPECT_EQ(field->DataType(), e.type);
        EXPECT_EQ(field->Size(), e.size);
        EXPECT_EQ(field->Name(), std::string("cdsLide") + e.name);
    }
    // After Open the first record, Adam aged 30, is current. He is an adult, so the box holds "X"
    // and VekZaRok is 31.
    EXPECT_EQ(ds.FieldByName("KrizekDospely")->AsString(), "X");
    EXPECT_EQ(ds.FieldByName("VekZaRok")->AsInteger(), 31);
    // The calculated value carries noon, but a date column shows only the day.
    EXPECT_EQ(ds.FieldByName("Dnes")->AsString(), "31.01.2025");
}

TEST(TProceduryDataSet, AColumnNamedLikeAStoredFieldFailsTheOpening)
{
    TTempFolder folder;
    WriteFile(folder.File("lide.cds"), TwoRowPacket());
    TClientDataSet ds;
    ds.SetFileName(folder.File("lide.cds"));
    ds.BeforeOpen = [](TClientDataSet& d) {
        d.FieldDefs().Update();
        d.CreateFields();
        // JMENO differs from the stored Jmeno only in letter case, and it still clashes.
        TProceduryDataSet(&d).PridejSloupecString("JMENO", 5);
    };
    EXPECT_THROW(ds.Open(), EDatabaseError);
    // A failure inside BeforeOpen leaves the data set closed.
    EXPECT_FALSE(ds.Active());
}

TEST(TProceduryDataSet, AColumnCannotBeAddedToAnOpenDataSet)
{
    TClientDataSet ds;
    ds.LoadFromBytes(TwoRowPacket());
    // LoadFromBytes leaves the set open, so the add is refused and no Navic field appears.
    EXPECT_THROW(TProceduryDataSet(&ds).PridejSloupecInteger("Navic"), EDatabaseError);
    EXPECT_EQ(ds.FindField("Navic"), nullptr);
}

/*
 * Tests the field helpers. A stored 0 in any date-like field is day zero and counts as no date:
 * JeDenNula reports it and TextPoleBezDneNula shows it as empty text. Null fields, numeric zeros
 * and real dates are not day zero. PotrebnaDataSet and TextPole name the missing data set or field
 * in their errors. JePlatneDatum, OverDatum and DatumPole accept dates from 1900 on, report older
 * ones with the row number and field name, and let day zero through as empty.
 */
#include "frame/UPoleDat.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "support/ExceptionMessage.h"

#include <gtest/gtest.h>

TEST(UPoleDat, TheDayZeroIsNoDateInEveryKindOfDateField)
{
    struct Case
    {
        TFieldType typ;
        std::optional<double> hodnota; // nothing: a null field
        bool denNula;
        const char* text;
    };
    using enum TFieldType;
    const Case cases[] = {
        {ftDate, 0.0, true, ""},
        {ftDateTime, 0.0, true, ""},
        {ftTimeStamp, 0.0, true, ""},
        {ftDate, std::nullopt, false, ""},
        {ftTimeStamp, std::nullopt, false, ""},
        {ftDate, 46005.0, false, "14.12.2025"},
        {ftDateTime, 0.5, false, "30.12.1899 12:00:00"},
        {ftInteger, 0.0, false, "0"},
        {ftFloat, 0.0, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typ));
        TClientDataSet ds;
        ds.FieldDefs().Add("Pole", c.typ, 0);
        ds.CreateDataSet();
        ds.Append();
        // Without a value the field is posted as null.
        if (c.hodnota)
            ds.FieldByName("Pole")->SetAsFloat(*c.hodnota);
        ds.Post();
        EXPECT_EQ(JeDenNula(*ds.FieldByName("Pole")), c.denNula);
        EXPECT_EQ(TextPoleBezDneNula(ds, "Pole"), c.text);
    }
    // The overload for a bare TDateTime follows the same rule: only exactly 0 is day zero.
    EXPECT_TRUE(JeDenNula(TDateTime(0)));
    EXPECT_FALSE(JeDenNula(TDateTime(1)));
}

TEST(UPoleDat, AMissingDataSetOrFieldIsNamed)
{
    // A null data set pointer gives a message naming the data set that was asked for.
    EXPECT_EQ(ExceptionMessage([] { PotrebnaDataSet(nullptr, "UdFirmy"); }),
              "Generátor nemá datovou sadu UdFirmy");
    TClientDataSet ds;
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 10);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("Jmeno")->SetAsString("Jan");
    ds.Post();
    EXPECT_EQ(TextPole(ds, "Jmeno"), "Jan");
    // Only checks that the unknown field's name appears in the message, not the exact wording.
    EXPECT_NE(ExceptionMessage([&] { TextPole(ds, "Prijmeni"); }).find("Prijmeni"), std::string::npos);
}

TEST(UPoleDat, DatesBefore1900AreRefusedWithRowAndFieldTheDayZeroIsNoDate)
{
    struct Case
    {
        const char* nazev;
        TDateTime datum;
        bool platne;       // a date a filing may carry
        const char* chyba; // what OverDatum says; nullptr: nothing
        TDateTime ulozene; // what a writer files
    };
    // Day zero is not a valid filing date. Even so, OverDatum passes it silently and DatumPole
    // files 0, so an empty date never raises an error.
    const Case cases[] = {
        {"day zero", 0, false, nullptr, 0},
        {"31.12.1899", EncodeDate(1899, 12, 31), false,
         "Řádek 4: pole \"Datum\" obsahuje neplatné datum 31.12.1899", 0},
        {"01.01.1900", EncodeDate(1900, 1, 1), true, nullptr, EncodeDate(1900, 1, 1)},
        {"01.01.0001", EncodeDate(1, 1, 1), false,
         "Řádek 4: pole \"Datum\" obsahuje neplatné datum 01.01.0001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazev);
        EXPECT_EQ(JePlatneDatum(c.datum), c.platne);
        TClientDataSet ds;
        ds.FieldDefs().Add("Datum", TFieldType::ftDate, 0);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("Datum")->SetAsDateTime(c.datum);
        ds.Post();
        // The row number 4 appears in the message as "Řádek 4". A date that passes gives no
        // exception.
        EXPECT_EQ(ExceptionMessage([&] { OverDatum(*ds.FieldByName("Datum"), 4); }),
                  c.chyba ? c.chyba : "(no exception)");
        // Wherever OverDatum rejects a date, DatumPole throws as well, so no writer files a date
        // before 1900.
        if (!c.chyba)
            EXPECT_EQ(DatumPole(*ds.FieldByName("Datum")), c.ulozene);
        else
            EXPECT_THROW(DatumPole(*ds.FieldByName("Datum")), Exception);
    }
}

/*
 * Tests how TField renders and converts values, using a TClientDataSet as the field's owner. Each
 * test defines fields with FieldDefs().Add, calls CreateDataSet, opens a row with Append or Edit,
 * sets values and Posts, then reads them back through the field accessors. Text is checked under
 * the fixed settings and under TFormatSettings::Comma(). Failed conversions must throw
 * EConvertError with a message that names the row, the value and the field.
 */
#include "platform/core/dataset/TField.h"

#include "platform/core/dataset/TClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// One row of the table-driven test: a field kind, its size, a value to store and the two texts the
// value must read back as.
struct TValueCase
{
    TFieldType Type;
    // Passed as the size argument of FieldDefs().Add; it is 0 for kinds whose width comes from the
    // type.
    int Size;
    Variant Value;
    const char* Dot;   // text under the fixed settings
    const char* Comma; // text under the comma profile
};

} // namespace

TEST(TField, TextOfEveryKindUnderBothProfiles)
{
    // Only the float, currency and BCD cases differ between the two profiles, and only in the
    // decimal separator. A float keeps at most 15 significant digits, so 19.68503937007874 reads
    // as 19.6850393700787, and 40000.0 loses its fraction. A date-time with no time part prints
    // only the date. Null values read as empty text.
    const TValueCase cases[] = {
        {TFieldType::ftString, 10, Variant("Žluťoučký"), "Žluťoučký", "Žluťoučký"},
        {TFieldType::ftWideString, 10, Variant(" a "), " a ", " a "},
        {TFieldType::ftSmallint, 0, Variant(-32768), "-32768", "-32768"},
        {TFieldType::ftInteger, 0, Variant(123456), "123456", "123456"},
        {TFieldType::ftLargeint, 0, Variant(std::int64_t{9007199254740993}), "9007199254740993",
         "9007199254740993"},
        {TFieldType::ftWord, 0, Variant(65535), "65535", "65535"},
        {TFieldType::ftBoolean, 0, Variant(true), "True", "True"},
        {TFieldType::ftBoolean, 0, Variant(false), "False", "False"},
        {TFieldType::ftFloat, 0, Variant(1234.5), "1234.5", "1234,5"},
        {TFieldType::ftFloat, 0, Variant(19.68503937007874), "19.6850393700787", "19,6850393700787"},
        {TFieldType::ftFloat, 0, Variant(40000.0), "40000", "40000"},
        {TFieldType::ftFloat, 0, Variant(-0.1), "-0.1", "-0,1"},
        {TFieldType::ftCurrency, 0, Variant(Currency::Parse("1234567.89")), "1234567.89", "1234567,89"},
        {TFieldType::ftBCD, 2, Variant(Currency::Parse("0.5")), "0.5", "0,5"},
        {TFieldType::ftDate, 0, Variant::FromDate(EncodeDate(2025, 1, 31)), "31.01.2025", "31.01.2025"},
        {TFieldType::ftTime, 0, Variant::FromDate(EncodeTime(7, 5, 9)), "07:05:09", "07:05:09"},
        {TFieldType::ftDateTime, 0, Variant::FromDate(EncodeDate(1988, 12, 28)), "28.12.1988", "28.12.1988"},
        {TFieldType::ftDateTime, 0, Variant::FromDate(EncodeDate(1988, 5, 3) + EncodeTime(12, 0, 1)),
         "03.05.1988 12:00:01", "03.05.1988 12:00:01"},
        {TFieldType::ftMemo, 0, Variant("řádek\r\nřádek"), "řádek\r\nřádek", "řádek\r\nřádek"},
        {TFieldType::ftInteger, 0, Variant::Null(), "", ""},
        {TFieldType::ftDate, 0, Variant::Null(), "", ""},
    };
    for (const auto& c : cases) {
        // Labels any failure with the kind's name and the expected text, so a broken case can be
        // found inside the loop.
        SCOPED_TRACE(std::string(FieldTypeName(c.Type)) + " " + c.Dot);
        // A fresh dataset per case, because each case needs a single field of a different kind.
        TClientDataSet ds;
        ds.FieldDefs().Add("F", c.Type, c.Size);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("F")->SetValue(c.Value);
        ds.Post();
        EXPECT_EQ(ds.FieldByName("F")->AsString(), c.Dot);
        EXPECT_EQ(ds.FieldByName("F")->AsString(TFormatSettings::Comma()), c.Comma);
        // A null value must read as null rather than as a stored empty value.
        EXPECT_EQ(ds.FieldByName("F")->IsNull(), c.Value.IsNull());
    }
}

TEST(TField, ConvertsBetweenKindsAndNamesTheFieldOnFailure)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Text", TFieldType::ftString, 20);
    ds.FieldDefs().Add("Cislo", TFieldType::ftInteger);
    ds.FieldDefs().Add("Castka", TFieldType::ftFloat);
    ds.FieldDefs().Add("Den", TFieldType::ftDate);
    ds.CreateDataSet();
    ds.Append();
    // Nulls read as 0, false, date 0 and "".
    EXPECT_EQ(ds.FieldByName("Cislo")->AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName("Castka")->AsCurrency(), Currency());
    EXPECT_FALSE(ds.FieldByName("Den")->AsBoolean());
    EXPECT_EQ(ds.FieldByName("Den")->AsDateTime(), 0.0);
    // The surrounding spaces are accepted later, when the text is read as an integer (42).
    ds.FieldByName("Text")->SetAsString(" 42 ");
    ds.FieldByName("Cislo")->SetAsString("17");
    // Parsed with the comma profile, so "2,5" is stored as 2.5.
    ds.FieldByName("Castka")->SetAsString("2,5", TFormatSettings::Comma());
    // A day and month without leading zeros still parse, giving 1 February 2025.
    ds.FieldByName("Den")->SetAsString("1.2.2025");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("Text")->AsInteger(), 42);
    EXPECT_EQ(ds.FieldByName("Cislo")->AsFloat(), 17.0);
    EXPECT_EQ(ds.FieldByName("Cislo")->AsString(), "17");
    EXPECT_EQ(ds.FieldByName("Castka")->AsFloat(), 2.5);
    EXPECT_EQ(ds.FieldByName("Castka")->AsInteger(), 2); // ties to even
    EXPECT_EQ(ds.FieldByName("Castka")->AsCurrency(), Currency::Parse("2.5"));
    EXPECT_EQ(ds.FieldByName("Den")->AsDateTime(), EncodeDate(2025, 2, 1));
    EXPECT_EQ(ds.FieldByName("Den")->AsVariant(), Variant::FromDate(EncodeDate(2025, 2, 1)));
    // Reopens the posted row so the following setters can change it.
    ds.Edit();
    ds.FieldByName("Text")->SetAsString("12a");
    try {
        ds.FieldByName("Text")->AsInteger();
        FAIL();
    } catch (const EConvertError& e) {
        const std::string message = e.what();
        // The message must quote both the offending value and the field's name.
        EXPECT_NE(message.find("\"12a\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"Text\""), std::string::npos) << message;
    }
    // The row comes first, as every other refusal of a data row names it.
    ds.FieldByName("Text")->SetAsString("abc");
    try {
        ds.FieldByName("Text")->AsCurrency();
        FAIL();
    } catch (const EConvertError& e) {
        // The exact wording is checked, with the row number (1) first.
        EXPECT_STREQ(e.what(), "Řádek 1: hodnota \"abc\" pole \"Text\" není platná částka");
    }
    EXPECT_THROW(ds.FieldByName("Cislo")->SetAsString("x"), EConvertError);
    // February has no 31st day, so the date is refused.
    EXPECT_THROW(ds.FieldByName("Den")->SetAsString("31.2.2025"), EConvertError);
    // 1 << 40 is 1099511627776, which the integer field refuses to hold.
    EXPECT_THROW(ds.FieldByName("Cislo")->SetAsLargeInt(std::int64_t{1} << 40), EConvertError);
    // An empty text clears a number.
    ds.FieldByName("Cislo")->SetAsString("");
    EXPECT_TRUE(ds.FieldByName("Cislo")->IsNull());
}

TEST(TField, TextFieldsHoldAtMostTheirSizeInCharacters)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("K", TFieldType::ftString, 3);
    ds.CreateDataSet();
    ds.Append();
    // The limit counts characters rather than bytes, so the multibyte letters Č and š are kept
    // whole and three characters remain.
    ds.FieldByName("K")->SetAsString("Čeština");
    EXPECT_EQ(ds.FieldByName("K")->AsString(), "Češ");
}

TEST(TField, AnAmountOutOfRangeNamesItsRowAndField)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Castka", TFieldType::ftFloat);
    ds.CreateDataSet();
    // Two rows are stored: 1.5 fits a currency, while 1e15 lies outside the currency range.
    for (const double castka : {1.5, 1e15}) {
        ds.Append();
        ds.FieldByName("Castka")->SetAsFloat(castka);
        ds.Post();
    }
    ds.First();
    EXPECT_EQ(ds.FieldByName("Castka")->AsCurrency(), Currency::Parse("1.5"));
    // Moves to the second row, so the error that follows must report row 2.
    ds.Next();
    try {
        ds.FieldByName("Castka")->AsCurrency();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        // The value is printed with thousands groups separated by the thin space U+2009.
        EXPECT_STREQ(e.what(), "Řádek 2: pole \"Castka\" obsahuje hodnotu "
                               "1\u2009000\u2009000\u2009000\u2009000\u2009000, která je mimo rozsah částky");
    }
}

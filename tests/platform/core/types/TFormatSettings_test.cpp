/*
 * Tests that the global format settings are fixed to a dot decimal separator, a dot date separator
 * and dd.MM.yyyy. The tests also check the conversions that use these settings: FloatToStr's
 * shortest text under the dot and comma settings, TryStrToInt's decimal and hex input, and
 * Variant's conversions between kinds.
 */
#include "platform/core/types/TFormatSettings.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/Variant.h"

#include <gtest/gtest.h>

TEST(TFormatSettings, GlobalSettingsAreFixed)
{
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(FormatSettings().DateSeparator, '.');
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd.MM.yyyy");
}

TEST(TFormatSettings, FloatToStrGivesShortestGeneralText)
{
    struct Case
    {
        double value;
        const char* point;
        const char* comma;
    };
    // Plain notation holds from 0.00001 up to 15-digit integers; 1E-6, 1.5E-7 and 1E20 switch to
    // an exponent. The exponent is written as "E" plus the exponent, with no plus sign or padding,
    // and under the comma settings only the decimal separator changes.
    const Case cases[] = {{0, "0", "0"},
                          {1234.5, "1234.5", "1234,5"},
                          {-0.25, "-0.25", "-0,25"},
                          {0.1, "0.1", "0,1"},
                          {1e20, "1E20", "1E20"},
                          {1.5e-7, "1.5E-7", "1,5E-7"},
                          {100, "100", "100"},
                          {123456789012345.0, "123456789012345", "123456789012345"},
                          {0.0001, "0.0001", "0,0001"},
                          {0.00001, "0.00001", "0,00001"},
                          {-0.0000123456789012345, "-0.0000123456789012345", "-0,0000123456789012345"},
                          {0.00009999, "0.00009999", "0,00009999"},
                          {0.000001, "1E-6", "1E-6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(FloatToStr(c.value), c.point);
        EXPECT_EQ(FloatToStr(c.value, TFormatSettings::Comma()), c.comma);
    }
}

TEST(TFormatSettings, ReadsWholeNumbersDecimalOrHex)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    // Hex is accepted with "0x" or "$". "$FFFFFFFF" fills 32 bits and reads as -1, while a decimal
    // value beyond int's range, a fraction, an empty string or non-digits is refused.
    const Case cases[] = {{"1", true, 1},           {"0", true, 0},    {"0x10", true, 16},
                          {"$ff", true, 255},       {"-7", true, -7},  {"abc", false, 0},
                          {"", false, 0},           {"1.5", false, 0}, {"$FFFFFFFF", true, -1},
                          {"99999999999", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(Variant, ConvertsBetweenKinds)
{
    // An empty Variant converts to an empty string, zero and false.
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_FALSE(Variant().AsBoolean());
    EXPECT_EQ(Variant(std::int32_t{42}).AsString(), "42");
    EXPECT_EQ(Variant(1234.5).AsString(TFormatSettings::Comma()), "1234,5");
    EXPECT_EQ(Variant(Currency::Parse("1.25")).AsString(), "1.25");
    // Booleans are written as "True", and the string "True" reads back as true.
    EXPECT_EQ(Variant(true).AsString(), "True");
    // A Variant made from a date serial formats as a date in the global short format: 45723 is
    // 7.3.2025.
    EXPECT_EQ(Variant::FromDate(45723).AsString(), "07.03.2025");
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(Variant("1.5").AsFloat(), 1.5);
    EXPECT_EQ(Variant("1.5").AsCurrency(), Currency::Parse("1.5"));
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_EQ(Variant("07.03.2025").AsDateTime(), 45723);
    EXPECT_THROW(Variant("x1").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("x1").AsFloat(), EConvertError);
    // 2^40 fits in a 64-bit value but not in an int, so AsInteger throws rather than truncating.
    EXPECT_THROW(Variant(std::int64_t{1} << 40).AsInteger(), EConvertError);
}

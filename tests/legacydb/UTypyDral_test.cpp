/*
 * Tests the legacy field codecs that read and write one field's bytes at a given position: TTypF
 * for scaled fixed-point numbers, TTypA for padded code page 852 text with optional scrambling,
 * TTypN for packed decimal digits, TTypD for six-byte day numbers and TTypB for flags, plus the
 * helpers CurrencyToInt64, PouzijSifru and ZmenaPriponySouboru. A codec is built with its width,
 * and a setter writes into a buffer of PocetBajtu bytes. The bytes are compared as hex and then
 * read back through the typed getter and GetValue. TPole puts guard bytes around every field, so a
 * write past the reported width fails the test.
 */
#include "legacydb/UTypyDral.h"

#include "legacydb/UKonverze.h"
#include "legacydb/UPomocneFunkce.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "support/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Formats each byte as two uppercase hex digits and separates the bytes with single spaces, so the
// two bytes 0x00 0x30 become "00 30"; an empty input gives an empty string.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

// Reverses Hex by reading one two-digit group every three characters, so "00 12 D6 87" yields four
// bytes; the input must be well-formed groups separated by single spaces.
std::string FromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size() + 1; i += 3)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// A field's bytes inside a larger buffer with guard bytes, so a codec that writes past its width shows.
struct TPole
{
    // Allocates the field width plus two guard bytes before it and two after it, all set to 0x5A.
    explicit TPole(const TTypDral& typ) : Bytes(static_cast<std::size_t>(typ.PocetBajtu()) + 4, '\x5A') {}
    // Start of the field proper, just past the two leading guard bytes.
    char* Pozice() { return Bytes.data() + 2; }
    // Copy of the field's own bytes without the guards, for comparison with the expected hex.
    std::string Udaj() const { return Bytes.substr(2, Bytes.size() - 4); }
    // True when none of the four guard bytes changed; a codec that writes before its start or
    // beyond PocetBajtu bytes makes this false.
    bool GuardsIntact() const
    {
        return Bytes.substr(0, 2) == "\x5A\x5A" && Bytes.substr(Bytes.size() - 2) == "\x5A\x5A";
    }
    std::string Bytes;
};

} // namespace

TEST(TTypF, WidthIsTheLeastThatHoldsTwiceTheLargestValue)
{
    struct Case
    {
        int pred, za, bytes;
    };
    // Width for pred digits before the point and za after it: (5,2) has seven digits, so the
    // largest value is 9999999, and twice that is 19999998, which exceeds 2^24 = 16777216; four
    // bytes are needed, while (4,2) gives 1999998 and stays at three.
    const Case cases[] = {{0, 0, 1},  {1, 0, 1},  {1, 1, 1},  {2, 1, 2}, {2, 2, 2}, {3, 2, 3},
                          {4, 2, 3},  {5, 2, 4},  {7, 2, 4},  {8, 2, 5}, {9, 2, 5}, {10, 2, 6},
                          {12, 2, 6}, {13, 2, 7}, {14, 2, 7}, {16, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pred) + "," + std::to_string(c.za));
        EXPECT_EQ(TTypF(c.pred, c.za).PocetBajtu(), c.bytes);
    }
}

TEST(TTypF, StoresScaledValueBigEndianRoundingHalfToEven)
{
    struct Case
    {
        int pred, za;
        const char* value;
        const char* bytes;
        const char* readBack;
    };
    // The value is scaled by 10^za and stored as a big-endian two's-complement integer: 123.45
    // becomes 12345 = 0x3039; -1.5 becomes -150 = 0xFFFF6A in three bytes; 0.125 scales to the tie
    // 12.5, which goes to the even 12 = 0x0C, while 0.135 gives 13.5 and goes to 14 = 0x0E.
    const Case cases[] = {
        {3, 2, "123.45", "00 30 39", "123.45"},
        {3, 2, "-1.5", "FF FF 6A", "-1.5"},
        {3, 2, "0.125", "00 00 0C", "0.12"},
        {3, 2, "0.135", "00 00 0E", "0.14"},
        {3, 2, "0", "00 00 00", "0"},
        {2, 0, "-7", "F9", "-7"},
        {15, 0, "-900000000000000", "FC CD 74 6B B3 C0 00", "-900000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TTypF typ(c.pred, c.za);
        TPole pole(typ);
        typ.SetAsCurrency(pole.Pozice(), Currency::Parse(c.value));
        // Checks the whole width, including leading zero and sign bytes, then the guards, then
        // that both getters return the rounded value rather than the input.
        EXPECT_EQ(Hex(pole.Udaj()), c.bytes);
        EXPECT_TRUE(pole.GuardsIntact());
        EXPECT_EQ(typ.GetAsCurrency(pole.Pozice()), Currency::Parse(c.readBack));
        EXPECT_EQ(typ.GetValue(pole.Pozice()), Variant(Currency::Parse(c.readBack)));
    }
}

TEST(TTypF, ReadingMoreDecimalsThanCurrencyHoldsRoundsHalfToEven)
{
    // Two digits before the point and six after need four bytes; the stored 1234567 means
    // 1.234567, which Currency keeps to four decimals as 1.2346.
    TTypF typ(2, 6);
    ASSERT_EQ(typ.PocetBajtu(), 4);
    std::string bytes = FromHex("00 12 D6 87"); // 1234567
    EXPECT_EQ(typ.GetAsCurrency(bytes.data()), Currency::Parse("1.2346"));
}

TEST(TTypF, DefaultIsZeroAndVariantIsConvertedToCurrency)
{
    TTypF typ(3, 2);
    TPole pole(typ);
    // A text Variant is parsed into Currency first, so "12.5" scales to 1250 = 0x04E2.
    typ.SetValue(pole.Pozice(), Variant("12.5"));
    EXPECT_EQ(Hex(pole.Udaj()), "00 04 E2");
    // The default value is zero in every byte.
    typ.NastavVychoziHodnotu(pole.Pozice());
    EXPECT_EQ(Hex(pole.Udaj()), "00 00 00");
    // A text that is not a number raises EConvertError before anything is written, so the zeroed
    // field stays as it was.
    EXPECT_THROW(typ.SetValue(pole.Pozice(), Variant("dvanact")), EConvertError);
    EXPECT_EQ(Hex(pole.Udaj()), "00 00 00");
}

TEST(CurrencyToInt64, ScalesAndRoundsOnceHalfToEven)
{
    struct Case
    {
        int count;
        const char* amount;
        std::int64_t result;
    };
    // count is the number of decimals: 12.345 at two decimals is the tie 1234.5 and rounds to
    // 1234, and 12.355 gives 1235.5 and rounds to 1236; a negative count scales like zero, so 3.5
    // still becomes 4; rounding happens once, on the scaled value.
    const Case cases[] = {{2, "12.345", 1234}, {2, "12.355", 1236},   {2, "-1.5", -150},
                          {0, "2.5", 2},       {0, "3.5", 4},         {-3, "3.5", 4},
                          {4, "0.0001", 1},    {6, "1.2345", 1234500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CurrencyToInt64(c.count, Currency::Parse(c.amount)), c.result);
    }
}

TEST(TTypA, PadsCutsAndConvertsToCodePage852)
{
    struct Case
    {
        int width;
        const char* value;
        const char* bytes;
        const char* readBack;
    };
    // Reading converts back to UTF-8 and keeps the padding spaces, so the value read back always
    // has the full width in characters.
    const Case cases[] = {
        {5, "abc", "61 62 63 20 20", "abc  "},
        {5, "abcdefgh", "61 62 63 64 65", "abcde"},
        {5, "", "20 20 20 20 20", "     "},
        {4, "Čáp", "AC A0 70 20", "Čáp "},   // Č = AC, á = A0 in code page 852
        {3, "žluťoučký", "A7 6C 75", "žlu"}, // cut after three characters, not three UTF-8 bytes
        {2, "€x", "3F 78", "?x"},            // no euro sign in 852
        {9, "abcdefgh", "61 62 63 64 65 66 67 68 20", "abcdefgh "},
        {10, "abcdefghijklmnop", "61 62 63 64 65 66 67 68 69 6A", "abcdefghij"},
        {12, "Na Pankráci", "4E 61 20 50 61 6E 6B 72 A0 63 69 20", "Na Pankráci "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The second argument false leaves the bytes unscrambled, so they can be compared with the
        // code page bytes directly.
        TTypA typ(c.width, false);
        TPole pole(typ);
        typ.SetAsString(pole.Pozice(), c.value);
        EXPECT_EQ(Hex(pole.Udaj()), c.bytes);
        EXPECT_TRUE(pole.GuardsIntact());
        EXPECT_EQ(typ.GetAsString(pole.Pozice()), c.readBack);
        EXPECT_EQ(typ.GetValue(pole.Pozice()), Variant(std::string(c.readBack)));
    }
}

TEST(TTypA, AgreesWithThePlatformConversionOnOddText)
{
    // Mixes valid Czech text, malformed UTF-8 and characters that code page 852 lacks, each tried
    // at a width that cuts it and one that pads it.
    const std::string texts[] = {
        "Žluťoučký kůň úpěl ďábelské ódy",
        "\xC3",
        "a\xC3(b",
        "\xE0\x80\x80x",
        "\xED\xA0\x80z",
        "€ and 😀",
        "╔═╗ box ░▒▓",
        "\xC1\x81 overlong",
        "ß§¤÷×",
        "ÇüéâäůćçłëŐőîŹÄĆ",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        for (const int width : {3, 40}) {
            TTypA typ(width, false);
            TPole pole(typ);
            typ.SetAsString(pole.Pozice(), text);
            // The expected bytes are the platform's own conversion, cut to width bytes and padded
            // with spaces, so the codec must treat invalid input exactly as Utf8ToCodePage does.
            std::string expected =
                Utf8ToCodePage(text, TCodePage::CP852).substr(0, static_cast<std::size_t>(width));
            expected.resize(static_cast<std::size_t>(width), ' ');
            EXPECT_EQ(pole.Udaj(), expected);
            EXPECT_TRUE(pole.GuardsIntact());
        }
    }
}

TEST(TTypA, ScrambledFieldScramblesItsPaddingToo)
{
    // The argument true turns on scrambling: the padded text goes through PouzijSifru before it is
    // stored.
    TTypA typ(4, true);
    TPole pole(typ);
    typ.SetAsString(pole.Pozice(), "ab");
    const std::string stored = pole.Udaj();
    // Undoing the scramble gives the padded text "ab  ", so the two padding spaces also went
    // through the cipher.
    EXPECT_EQ(PouzijSifru(TLatin2String::FromBytes(stored)).Bytes(), "ab  ");
    EXPECT_NE(stored, "ab  ");
    // GetAsString unscrambles, so the caller sees the plain padded text.
    EXPECT_EQ(typ.GetAsString(pole.Pozice()), "ab  ");
    typ.NastavVychoziHodnotu(pole.Pozice());
    // The default value is spaces in scrambled form, each byte being a space XOR
    // SifrovaciKonstanta.
    EXPECT_EQ(pole.Udaj(), std::string(4, static_cast<char>(' ' ^ SifrovaciKonstanta)));
}

TEST(PouzijSifru, IsItsOwnInverse)
{
    // The length 9 is passed explicitly because the text starts with a zero byte, at which a plain
    // C string would end.
    const TLatin2String text = TLatin2String::FromBytes(std::string("\x00\x7F\x80\xFF text", 9));
    EXPECT_NE(PouzijSifru(text), text);
    // Applying the scramble twice restores the bytes, which lets the same function both scramble
    // and unscramble.
    EXPECT_EQ(PouzijSifru(PouzijSifru(text)), text);
}

TEST(TTypN, PacksDigitsIntoNibblesMostSignificantFirst)
{
    struct Case
    {
        int digits;
        std::int64_t value;
        const char* bytes;
        std::int64_t readBack;
    };
    // Each byte holds two digits, high nibble first, and the value is left-filled with zeros to
    // the digit count: 56 in five digits is 00056, stored as "00 05 60" with a zero nibble
    // completing the odd count; a value with more digits than the field keeps only the low ones,
    // so 123456 in four digits stores 3456.
    const Case cases[] = {
        {4, 1234, "12 34", 1234},
        {4, 56, "00 56", 56},
        {5, 12345, "12 34 50", 12345},
        {5, 56, "00 05 60", 56},
        {1, 7, "70", 7},
        {4, 123456, "34 56", 3456},
        {4, 0, "00 00", 0},
        {2, 9, "09", 9},
        {11, 98765432101, "98 76 54 32 10 10", 98765432101},
        {18, 123456789012345678, "12 34 56 78 90 12 34 56 78", 123456789012345678},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TTypN typ(c.digits);
        TPole pole(typ);
        typ.SetAsInteger(pole.Pozice(), c.value);
        EXPECT_EQ(Hex(pole.Udaj()), c.bytes);
        EXPECT_TRUE(pole.GuardsIntact());
        EXPECT_EQ(typ.GetAsInteger(pole.Pozice()), c.readBack);
        EXPECT_EQ(typ.GetValue(pole.Pozice()), Variant(c.readBack));
    }
}

TEST(TTypN, NibblesAreTakenAtTheirNumericValue)
{
    TTypN typ(2);
    // 0x1A gives the nibbles 1 and 10, which read as 1 * 10 + 10 = 20, because no nibble is
    // checked to be a decimal digit.
    std::string bytes = FromHex("1A");
    EXPECT_EQ(typ.GetAsInteger(bytes.data()), 20);
}

TEST(TTypD, StoresDayNumberAsSixByteReal)
{
    struct Case
    {
        TDateTime value;
        const char* bytes;
    };
    // TTypD takes no size and uses six bytes; the value is a TDateTime day count, any fraction is
    // stored too, and 0 is written as all zero bytes.
    const Case cases[] = {
        {45322, "94 00 00 40 66 34"},   // 31 January 2024
        {1, "94 00 00 B0 55 29"},       // 31 December 1899
        {0, "00 00 00 00 00 00"},       // no date
        {45322.5, "94 00 00 48 66 34"}, // the time of day is stored as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TTypD typ;
        TPole pole(typ);
        typ.SetAsDouble(pole.Pozice(), c.value);
        EXPECT_EQ(Hex(pole.Udaj()), c.bytes);
        EXPECT_TRUE(pole.GuardsIntact());
        EXPECT_EQ(typ.GetAsDouble(pole.Pozice()), c.value);
        EXPECT_EQ(typ.GetValue(pole.Pozice()), Variant(c.value));
    }
    // Ties the first case's day number to the calendar through EncodeDate.
    EXPECT_EQ(EncodeDate(2024, 1, 31), 45322);
}

TEST(TTypD, AnyZeroExponentReadsAsNoDateAndDateVariantGivesItsDayCount)
{
    TTypD typ;
    // Only the first byte is zero and the other five hold arbitrary values, yet the field reads as
    // 0.
    std::string bytes = FromHex("00 11 22 33 44 55");
    EXPECT_EQ(typ.GetAsDouble(bytes.data()), 0);
    // A date Variant is stored by its day count, giving the same bytes as the plain number 45322,
    // while GetValue hands back a double and not a date.
    typ.SetValue(bytes.data(), Variant::FromDate(45322));
    EXPECT_EQ(Hex(bytes), "94 00 00 40 66 34");
    EXPECT_TRUE(typ.GetValue(bytes.data()).Holds<double>());
}

TEST(TTypD, NumberTooLargeOverflowsAndLeavesFieldUnchanged)
{
    TTypD typ;
    TPole pole(typ);
    // A valid value is written first, so the test can show that the failed write leaves it
    // unchanged.
    typ.SetAsDouble(pole.Pozice(), 45322);
    // 1e300 is beyond what the six-byte format holds, so the setter raises this message and the
    // earlier bytes stay.
    EXPECT_EQ(ExceptionMessage([&] { typ.SetAsDouble(pole.Pozice(), 1e300); }), "Floating point overflow");
    EXPECT_EQ(Hex(pole.Udaj()), "94 00 00 40 66 34");
}

TEST(TTypB, WritesZeroOrOneAndReadsAnyNonZeroAsTrue)
{
    TTypB typ;
    // 7 is neither 0 nor 1; any non-zero byte reads as true.
    std::string b = "\x07";
    EXPECT_TRUE(typ.GetAsBoolean(b.data()));
    typ.SetAsBoolean(b.data(), true);
    EXPECT_EQ(b, std::string("\x01", 1));
    typ.SetValue(b.data(), Variant(false));
    // The explicit length is needed because a std::string built from "\x00" alone would be empty.
    EXPECT_EQ(b, std::string("\x00", 1));
    EXPECT_EQ(typ.GetValue(b.data()), Variant(false));
}

TEST(TTypDral, UnsupportedSetterRaisesAndUnsupportedGetterGivesNeutralValue)
{
    TTypN n(4);
    TTypA a(3, false);
    TTypD d;
    TTypB b;
    TTypF f(3, 2);
    TPole pn(n), pa(a), pd(d), pb(b), pf(f);
    n.SetAsInteger(pn.Pozice(), 1234);
    a.SetAsString(pa.Pozice(), "abc");
    d.SetAsDouble(pd.Pozice(), 45322);
    b.SetAsBoolean(pb.Pozice(), true);
    f.SetAsCurrency(pf.Pozice(), Currency::FromInt(5));

    // Each lambda calls a setter that its codec does not implement.
    const std::vector<std::function<void()>> unsupported = {
        [&] { n.SetAsString(pn.Pozice(), "1"); },  [&] { a.SetAsInteger(pa.Pozice(), 1); },
        [&] { d.SetAsCurrency(pd.Pozice(), {}); }, [&] { b.SetAsString(pb.Pozice(), "1"); },
        [&] { f.SetAsDouble(pf.Pozice(), 1); },    [&] { n.SetAsBoolean(pn.Pozice(), true); },
    };
    // Every such setter raises the same message and leaves the field bytes untouched, as the next
    // two checks confirm.
    for (const auto& action : unsupported)
        EXPECT_EQ(ExceptionMessage(action), "Tato metoda neni podporovana");
    EXPECT_EQ(Hex(pn.Udaj()), "12 34");
    EXPECT_EQ(pa.Udaj(), "abc");

    // Getters that do not fit the codec raise nothing and return an empty string, zero, a default
    // Currency or false.
    EXPECT_EQ(n.GetAsString(pn.Pozice()), "");
    EXPECT_EQ(d.GetAsString(pd.Pozice()), "");
    EXPECT_EQ(f.GetAsString(pf.Pozice()), "");
    EXPECT_EQ(b.GetAsString(pb.Pozice()), "");
    EXPECT_EQ(a.GetAsInteger(pa.Pozice()), 0);
    EXPECT_EQ(b.GetAsInteger(pb.Pozice()), 0);
    EXPECT_EQ(n.GetAsCurrency(pn.Pozice()), Currency());
    EXPECT_FALSE(a.GetAsBoolean(pa.Pozice()));
}

TEST(ZmenaPriponySouboru, ReplacesOnlyTheExtensionOfTheName)
{
    struct Case
    {
        const char* name;
        const char* result;
    };
    // Only the part after the last dot of the final name is replaced, or the extension is appended
    // when that name has none; dots in folders before "/" or "\\" and a prefix ending in ":" do
    // not count.
    const Case cases[] = {
        {"data/ZAM.000", "data/ZAM.T00"},   {"ZAM", "ZAM.T00"},
        {"a.b/ZAM", "a.b/ZAM.T00"},         {"C:ZAM", "C:ZAM.T00"},
        {"dir\\x.y\\f", "dir\\x.y\\f.T00"}, {"f.tar.000", "f.tar.T00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZmenaPriponySouboru(c.name, ".T00"), c.result);
}

/*
 * Tests the conversions between UTF-8 and the single-byte code pages 852, windows-1250 and
 * windows-1252, together with the UTF-8 helpers for counting, cutting, decoding, UTF-16 encoding
 * and upper-casing. Each test feeds fixed inputs to one free function and compares the exact
 * output bytes. Converting to a code page turns unmappable or malformed input into "?". Converting
 * from a code page, decoding UTF-8 and encoding UTF-16 use U+FFFD instead.
 */
#include "platform/core/codepage/TCodePage.h"

#include <gtest/gtest.h>

TEST(TCodePage, CzechLettersToAndFromCodePage852)
{
    struct Case
    {
        const char* utf8;
        const char* cp852;
    };
    // Each pair is checked in both directions, so these letters must round-trip.
    const Case cases[] = {{"Č", "\xAC"},
                          {"č", "\x9F"},
                          {"Ř", "\xFC"},
                          {"ž", "\xA7"},
                          {"Ů", "\xDE"},
                          {"á", "\xA0"},
                          {"Příliš", "P\xFD\xA1li\xE7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCodePage(c.utf8, TCodePage::CP852), c.cp852);
        EXPECT_EQ(CodePageToUtf8(c.cp852, TCodePage::CP852), c.utf8);
    }
}

TEST(TCodePage, CzechLettersToAndFromWindows1250)
{
    // The literal is split after "\xC8" because the hex escape would otherwise swallow the
    // following "e", which is a hex digit.
    EXPECT_EQ(Utf8ToCodePage("Čeština", TCodePage::Windows1250), "\xC8"
                                                                 "e\x9Atina");
    EXPECT_EQ(CodePageToUtf8("\xC8"
                             "e\x9Atina",
                             TCodePage::Windows1250),
              "Čeština");
}

TEST(TCodePage, UnmappableAndMalformedBecomeQuestionMarks)
{
    // A character missing from the target page and an invalid UTF-8 byte each become a single "?".
    EXPECT_EQ(Utf8ToCodePage("a€b", TCodePage::CP852), "a?b");
    EXPECT_EQ(Utf8ToCodePage("x\xFFy", TCodePage::CP852), "x?y");
    // Each character becomes one "?", even though each takes three UTF-8 bytes.
    EXPECT_EQ(Utf8ToCodePage("日本", TCodePage::Windows1250), "??");
    // 0x98 is undefined in windows-1250.
    EXPECT_EQ(CodePageToUtf8("\x98", TCodePage::Windows1250), "\xEF\xBF\xBD");
}

TEST(TCodePage, CountsAndCutsCodePoints)
{
    // Utf8Length and Utf8Left count code points, not bytes; asking Utf8Left for more than there
    // are returns the whole text.
    EXPECT_EQ(Utf8Length("Čáp"), 3u);
    EXPECT_EQ(Utf8Left("Čáp", 2), "Čá");
    EXPECT_EQ(Utf8Left("ab", 5), "ab");
    EXPECT_TRUE(IsValidUtf8("Čáp"));
    // A lone lead byte with nothing after it is invalid.
    EXPECT_FALSE(IsValidUtf8("\xC8"));
    // TLatin2String holds code page 852 bytes: FromUtf8 converts in, Bytes exposes them, and
    // ToUtf8 converts back.
    EXPECT_EQ(TLatin2String::FromUtf8("Čáp").Bytes(), "\xAC\xA0p");
    EXPECT_EQ(TLatin2String::FromBytes("\xAC\xA0p").ToUtf8(), "Čáp");
}

TEST(TCodePage, DecodesOneUtf8SequenceOrReplacesAMalformedOne)
{
    struct Case
    {
        std::string text;
        char32_t codePoint;
        std::size_t length;
    };
    // DecodeUtf8 returns the first code point and stores in length how many bytes it used; a
    // malformed sequence gives U+FFFD and consumes one byte, so the caller can resume at the next
    // byte.
    const Case cases[] = {{"A", U'A', 1},
                          {"Ž", U'Ž', 2},
                          {"€x", U'€', 3},
                          {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
                          {"\xC0\xAF", 0xFFFD, 1},     // overlong "/"
                          {"\xED\xA0\x80", 0xFFFD, 1}, // a surrogate
                          {"\xE2\x82", 0xFFFD, 1},     // cut short
                          {"\x80", 0xFFFD, 1}};        // a lone continuation byte
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t length = 0;
        EXPECT_EQ(DecodeUtf8(c.text, length), c.codePoint);
        EXPECT_EQ(length, c.length);
    }
}

TEST(TCodePage, EncodesUtf16InEitherByteOrderAndBack)
{
    const std::string text = "Ža\xF0\x9F\x98\x80";
    const std::string little = Utf8ToUtf16(text, false);
    // Little-endian output: Ž is U+017D, written 7D 01, and the code point above U+FFFF becomes
    // the surrogate pair D83D DE00, each half low byte first; the explicit length 8 keeps the zero
    // bytes.
    EXPECT_EQ(little, std::string("\x7D\x01"
                                  "a\0"
                                  "\x3D\xD8\x00\xDE",
                                  8));
    EXPECT_EQ(Utf8ToUtf16(text, true), std::string("\x01\x7D\0a"
                                                   "\xD8\x3D\xDE\x00",
                                                   8));
    EXPECT_EQ(Utf16ToUtf8(little, false), text);
    // Invalid UTF-8 is encoded as U+FFFD, low byte first.
    EXPECT_EQ(Utf8ToUtf16("\xFF", false), std::string("\xFD\xFF", 2));
}

TEST(TCodePage, FindsTheBytesACodePageLeavesUndefined)
{
    struct Case
    {
        std::string bytes;
        TCodePage codePage;
        std::size_t at;
    };
    // FindUndefinedByte returns the offset of the first byte that the code page leaves undefined,
    // or npos when every byte is defined or the text is empty; the first literal is split so that
    // "\x81" does not absorb the hex digit "2".
    const Case cases[] = {{"81\x81"
                           "234567",
                           TCodePage::Windows1250, 2},
                          {"\x98", TCodePage::Windows1250, 0},
                          {"\xC8"
                           "e\x9Atina",
                           TCodePage::Windows1250, std::string::npos},
                          {"\x81\x98", TCodePage::CP852, std::string::npos},
                          {"ab\x8D", TCodePage::Windows1252, 2},
                          {"", TCodePage::Windows1250, std::string::npos}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FindUndefinedByte(c.bytes, c.codePage), c.at);
    }
}

TEST(TCodePage, UpperCasesCzechAndOtherLettersOneForOne)
{
    struct Case
    {
        const char* text;
        const char* upper;
    };
    // Each character maps to a single character: ß and ĸ stay as they are instead of expanding,
    // final ς becomes Σ, and characters without case and a stray invalid byte pass through
    // unchanged.
    const Case cases[] = {
        {"č", "Č"},
        {"příliš žluťoučký kůň úpěl ďábelské ódy", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"},
        {"ĺľŕźżłőűąęÿ", "ĹĽŔŹŻŁŐŰĄĘŸ"},
        {"straße ĸ", "STRAßE ĸ"},
        {"Čáp 1/2 €", "ČÁP 1/2 €"},
        {"αως жяё", "ΑΩΣ ЖЯЁ"},
        {"x\xFFy", "X\xFFY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8UpperCase(c.text), c.upper);
    }
}

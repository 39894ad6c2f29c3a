#include "platform/core/codepage/TCodePage.h"

#include <gtest/gtest.h>

TEST(TCodePage, CzechLettersToAndFromCodePage852)
{
    struct Case
    {
        const char* utf8;
        const char* cp852;
    };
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
    EXPECT_EQ(Utf8ToCodePage("Čeština", TCodePage::Windows1250), "\xC8"
                                                                 "e\x9Atina");
    EXPECT_EQ(CodePageToUtf8("\xC8"
                             "e\x9Atina",
                             TCodePage::Windows1250),
              "Čeština");
}

TEST(TCodePage, UnmappableAndMalformedBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCodePage("a€b", TCodePage::CP852), "a?b");
    EXPECT_EQ(Utf8ToCodePage("x\xFFy", TCodePage::CP852), "x?y");
    EXPECT_EQ(Utf8ToCodePage("日本", TCodePage::Windows1250), "??");
    // 0x98 is undefined in windows-1250.
    EXPECT_EQ(CodePageToUtf8("\x98", TCodePage::Windows1250), "\xEF\xBF\xBD");
}

TEST(TCodePage, CountsAndCutsCodePoints)
{
    EXPECT_EQ(Utf8Length("Čáp"), 3u);
    EXPECT_EQ(Utf8Left("Čáp", 2), "Čá");
    EXPECT_EQ(Utf8Left("ab", 5), "ab");
    EXPECT_TRUE(IsValidUtf8("Čáp"));
    EXPECT_FALSE(IsValidUtf8("\xC8"));
    EXPECT_EQ(TLatin2String::FromUtf8("Čáp").Bytes(), "\xAC\xA0p");
    EXPECT_EQ(TLatin2String::FromBytes("\xAC\xA0p").ToUtf8(), "Čáp");
}

/*
 * Tests an INI reader that is built from raw bytes or from a file path and answers ReadString,
 * ReadBool and ReadInteger by section and key. Section and key names match whatever their letter
 * case. Values are kept literally, except that spaces and control bytes around them are trimmed.
 * Input in CP1250, in UTF-8 with or without a byte order mark, or in UTF-16 of either byte order
 * all reads back as UTF-8.
 */
#include "platform/core/ini/TMemIniFile.h"

#include "platform/core/codepage/TCodePage.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(TMemIniFile, FindsKeysWhateverTheirCase)
{
    // The value " DPH " is trimmed to "DPH", and the line "; Parametr=X" after it does not replace
    // it.
    const auto ini = TMemIniFile::FromBytes("[Start]\r\nParametr = DPH \r\nEDITOVAT=1\r\n; Parametr=X\r\n");
    EXPECT_EQ(ini.ReadString("start", "PARAMETR", ""), "DPH");
    EXPECT_TRUE(ini.ReadBool("Start", "Editovat", false));
    EXPECT_EQ(ini.ReadString("Start", "Missing", "def"), "def");
    // A known key in a section that does not exist still yields the default.
    EXPECT_EQ(ini.ReadString("Other", "Parametr", "def"), "def");
}

TEST(TMemIniFile, TakesValuesLiterally)
{
    const auto ini =
        TMemIniFile::FromBytes("[Start]\nSouborXML=C:\\DATA\\firma;1.cds\nQuoted=\"a b\"\nEmpty=\n");
    // A ';' inside a value does not start a comment, and backslashes are not escapes.
    EXPECT_EQ(ini.ReadString("Start", "SouborXML", ""), "C:\\DATA\\firma;1.cds");
    EXPECT_EQ(ini.ReadString("Start", "Quoted", ""), "\"a b\"");
    // A key with an empty value returns "", not the default.
    EXPECT_EQ(ini.ReadString("Start", "Empty", "def"), "");
}

TEST(TMemIniFile, TrimsControlCharactersAroundKeysAndValues)
{
    // Control bytes, including the 0x1A end mark, may sit before keys, inside the section
    // brackets, or after values. Every variant must still give "DPH".
    const char* const inis[] = {
        "[Start]\r\nParametr=DPH\r\n\x1A", // DOS end-of-file mark on its own line
        "[Start]\r\nParametr=DPH\x1A",     // ... right after the last value
        "[Start]\nParametr=\fDPH\f\n",     // form feeds
        "\x1A[Start\x01]\n\x0BParametr\x1F=\x02"
        "DPH \x1B\n", // control characters on every side
    };
    for (const char* bytes : inis) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        EXPECT_EQ(TMemIniFile::FromBytes(bytes).ReadString("Start", "Parametr", "?"), "DPH");
    }
}

TEST(TMemIniFile, ReadsNumbersAndFlagsByTheIntegerRule)
{
    const auto ini = TMemIniFile::FromBytes("[S]\na=0\nb=1\nc=0x0\nd=$10\ne=ano\nf=-3\n");
    struct Case
    {
        const char* key;
        bool flag;
        int number;
    };
    // ReadBool is true exactly when the integer is non-zero. "0x0" is zero, "$10" is hexadecimal
    // 16, and "-3" is true. "ano" is not a number, so it gives false and ReadInteger's default 7,
    // the same as a missing key.
    const Case cases[] = {{"a", false, 0}, {"b", true, 1},  {"c", false, 0},      {"d", true, 16},
                          {"e", false, 7}, {"f", true, -3}, {"missing", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadBool("S", c.key, false), c.flag);
        EXPECT_EQ(ini.ReadInteger("S", c.key, 7), c.number);
    }
}

TEST(TMemIniFile, ReadsCzechTextInEitherEncoding)
{
    TTempFolder dir;
    // The same word is written once in single-byte CP1250 and twice as UTF-8, with and without the
    // EF BB BF mark. All three must read back identically.
    WriteFile(dir.File("cp1250.ini"), "[Start]\nNazevFormulare=P\xF8ihl\xE1\x9Aka\n");
    WriteFile(dir.File("utf8bom.ini"), "\xEF\xBB\xBF[Start]\nNazevFormulare=Přihláška\n");
    WriteFile(dir.File("utf8.ini"), "[Start]\nNazevFormulare=Přihláška\n");
    for (const char* name : {"cp1250.ini", "utf8bom.ini", "utf8.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TMemIniFile(dir.File(name)).ReadString("Start", "NazevFormulare", ""), "Přihláška");
    }
    // A missing file gives an empty store rather than an error, so reads return the default.
    EXPECT_EQ(TMemIniFile(dir.File("missing.ini")).ReadString("Start", "Parametr", "x"), "x");
}

TEST(TMemIniFile, ByteOrderMarkBeforeBytesThatAreNotUtf8GivesUtf8Values)
{
    // The UTF-8 mark is followed by bytes that are not valid UTF-8. Values still come out
    // converted, as in the CP1250 file, and a lone 0xC3 must not leave a broken sequence.
    const auto ini =
        TMemIniFile::FromBytes("\xEF\xBB\xBF[Start]\nNazevFormulare=P\xF8ihl\xE1\x9Aka\nKonec=\xC3\n");
    EXPECT_EQ(ini.ReadString("Start", "NazevFormulare", ""), "Přihláška");
    const std::string konec = ini.ReadString("Start", "Konec", "");
    EXPECT_TRUE(IsValidUtf8(konec)) << konec;
}

TEST(TMemIniFile, ReadsUtf16AfterItsByteOrderMark)
{
    const std::u16string text = u"[Start]\r\nNazevFormulare=Přihláška 𝄞\r\n";
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (char16_t unit : text) {
        // Each UTF-16 unit is split into two bytes, low byte first after FF FE and high byte first
        // after FE FF. The final symbol is a surrogate pair, so the reader must join the two
        // units.
        little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
    for (const auto& bytes : {little, big}) {
        const auto ini = TMemIniFile::FromBytes(bytes);
        EXPECT_EQ(ini.ReadString("Start", "NazevFormulare", ""), "Přihláška 𝄞");
    }
}

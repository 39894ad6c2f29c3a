/*
 * Pins down the TFunkce helpers that turn values into the texts the forms expect and read
 * fixed-position texts back. They cover trimming and zero stripping, numbers, dates and flags,
 * padding to a width, quoted and signed fields, dates parsed from digits, KontrolaICO, the program
 * folder and the nullable conversions. Each test feeds literal inputs and compares the exact
 * result. Invalid input either yields an empty or zero result or throws Exception, whose what()
 * text is compared. Where a free function of the same name exists, it is checked to agree with the
 * TFunkce member.
 */
#include "frame/UFunkce.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// One input text and the exact result expected from it, shared by the table-driven tests.
struct TextCase
{
    std::string in;
    std::string out;
};

} // namespace

TEST(TFunkce, TextDleCSSZTrimsThenDropsLeadingZeros)
{
    // Outer whitespace goes first, then leading zeros: "0 1" keeps its inner space once the zero
    // is gone, and an all-zero or all-blank text ends empty.
    const TextCase cases[] = {
        {" 00123 ", "123"},    {"000", ""}, {"A00", "A00"}, {"0 1", " 1"},
        {"\t0120\r\n", "120"}, {"", ""},    {"10", "10"},   {"  ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TFunkce::TextDleCSSZ(c.in), c.out);
    }
}

TEST(TFunkce, OdmazPocNulyStopsAtTheFirstOtherCharacterAndDoesNotTrim)
{
    // Unlike TextDleCSSZ nothing is trimmed, so a leading space stops the stripping at once and "
    // 0012" comes back whole.
    const TextCase cases[] = {{"00123", "123"},   {"0000", ""},       {"", ""},
                              {" 0012", " 0012"}, {"00 12 ", " 12 "}, {"100", "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TFunkce::OdmazPocNuly(c.in), c.out);
        EXPECT_EQ(OdmazPocNuly(c.in), c.out);
    }
    EXPECT_EQ(TFunkce::LeftTrimZnak(U'0', "0000"), "");
    EXPECT_EQ(TFunkce::LeftTrimZnak(U'x', "xxaxb"), "axb");
    // LeftTrimZnak compares whole characters, so the two-byte UTF-8 letter Č is stripped as one
    // unit.
    EXPECT_EQ(TFunkce::LeftTrimZnak(U'Č', "ČČa"), "a");
}

TEST(TFunkce, NumbersDatesAndFlagsForTheAuthority)
{
    // Zero is written as an empty text for integers, reals and dates alike, while negatives keep
    // their sign.
    EXPECT_EQ(TFunkce::CeleCisloDleCSSZ(0), "");
    EXPECT_EQ(TFunkce::CeleCisloDleCSSZ(-5), "-5");
    EXPECT_EQ(TFunkce::CeleCisloDleCSSZ(2147483647), "2147483647");
    EXPECT_EQ(TFunkce::CisloDleCSSZ(0), "");
    EXPECT_EQ(TFunkce::CisloDleCSSZ(1234.5), "1234.5");
    EXPECT_EQ(TFunkce::CisloDleCSSZ(1234.5, TFormatSettings::Comma()), "1234,5");
    // In binary 0.1 + 0.2 is 0.30000000000000004; rounded to 15 significant digits it prints as
    // 0.3.
    EXPECT_EQ(TFunkce::CisloDleCSSZ(0.1 + 0.2), "0.3"); // 15 significant digits
    EXPECT_EQ(TFunkce::CisloDleCSSZ(-3), "-3");
    EXPECT_EQ(TFunkce::DatumToFormatCSSZ(0), "");
    EXPECT_EQ(TFunkce::DatumToFormatCSSZ(EncodeDate(2025, 3, 7)), "2025-03-07");
    // The fraction of a day (0.75, that is 18:00) is dropped; only the date part is written.
    EXPECT_EQ(TFunkce::DatumToFormatCSSZ(EncodeDate(2025, 3, 7) + 0.75), "2025-03-07");
    EXPECT_EQ(TFunkce::LogickaDleCSSZ(true), "A");
    EXPECT_EQ(TFunkce::LogickaDleCSSZ(false), "N");
    EXPECT_EQ(TFunkce::LogickaDleCSSZCislo(true), "1");
    EXPECT_EQ(TFunkce::LogickaDleCSSZCislo(false), "0");
}

TEST(TFunkce, SlozObdobiIsEmptyOnlyWhenBothMonthsAreZero)
{
    EXPECT_EQ(TFunkce::SlozObdobi("00", "00"), "");
    EXPECT_EQ(TFunkce::SlozObdobi("00", "05"), "00 - 05");
    EXPECT_EQ(TFunkce::SlozObdobi("03", "00"), "03 - 00");
    EXPECT_EQ(TFunkce::SlozObdobi("01", "12"), "01 - 12");
}

TEST(TFunkce, PadsToAWidthInCharactersOrRefuses)
{
    EXPECT_EQ(TFunkce::DoplnNulyZleva(123, 5), "00123");
    EXPECT_EQ(DoplnNulyZleva(123, 5), "00123");
    EXPECT_EQ(TFunkce::DoplnNulyZleva(123, 3), "123");
    // The minus sign counts toward the width and the zeros go before it, so -5 padded to 4 gives
    // "00-5".
    EXPECT_EQ(TFunkce::DoplnNulyZleva(-5, 4), "00-5");
    EXPECT_EQ(TFunkce::DoplnNulyZleva("7", 3), "007");
    EXPECT_EQ(TFunkce::DoplnNulyZprava(12, 4), "1200");
    EXPECT_EQ(TFunkce::DoplnNulyZprava("12", 2), "12");
    EXPECT_EQ(TFunkce::DoplnMezeryZprava("ab", 4), "ab  ");
    // Width counts characters: "Č" is one character but two UTF-8 bytes.
    EXPECT_EQ(TFunkce::DoplnMezeryZprava("Čáp", 4), "Čáp ");
    EXPECT_EQ(TFunkce::DoplnMezeryZprava("Čáp", 3), "Čáp");

    struct Case
    {
        std::function<std::string()> call;
        const char* message;
    };
    // Each call asks for a width shorter than the value; numbers and texts throw with different
    // messages.
    const Case cases[] = {
        {[] { return TFunkce::DoplnNulyZleva(123, 2); }, "Cislo je delsi nez je pozadovano"},
        {[] { return TFunkce::DoplnNulyZleva("1234", 3); }, "Cislo je delsi nez je pozadovano"},
        {[] { return TFunkce::DoplnNulyZprava(100, 2); }, "Cislo je delsi nez je pozadovano"},
        {[] { return TFunkce::DoplnNulyZprava("100", 2); }, "Cislo je delsi nez je pozadovano"},
        {[] { return TFunkce::DoplnMezeryZprava("Čápy", 3); }, "Text je delsi nez je pozadovano"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TFunkce, OtherTextHelpers)
{
    EXPECT_EQ(TFunkce::VymazMezery("  12 345 678 "), "12345678");
    EXPECT_EQ(TFunkce::VymazMezery("\tabc\n"), "abc");
    EXPECT_EQ(TFunkce::TextDoMezery("Novak Jan"), "Novak");
    EXPECT_EQ(TFunkce::TextDoMezery("Novak"), "Novak");
    EXPECT_EQ(TFunkce::TextDoMezery(" x"), "");

    // A leading quote starts a quoted value: a doubled quote inside stands for one, text after the
    // closing quote is dropped, the inside is trimmed, and a missing closing quote takes the rest.
    // Without a leading quote the text is only trimmed and inner quotes stay.
    const TextCase quoted[] = {
        {"\"abc\"", "abc"},
        {"\"a\"\"b\" rest", "a\"b"},
        {"\" padded \"", "padded"},
        {"\"unterminated ", "unterminated"},
        {"  plain  ", "plain"},
        {"pl\"ain", "pl\"ain"},
        {"", ""},
    };
    for (const auto& c : quoted) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TFunkce::OdstranUvozovky(c.in), c.out);
    }

    EXPECT_EQ(TFunkce::TextNaZnamenko("+12"), 1);
    // "0" counts as positive although "1" is refused, and a leading space is not skipped.
    EXPECT_EQ(TFunkce::TextNaZnamenko("0"), 1);
    EXPECT_EQ(TFunkce::TextNaZnamenko("-1"), -1);
    for (const char* bad : {"1", " -", ""}) {
        SCOPED_TRACE(bad);
        try {
            TFunkce::TextNaZnamenko(bad);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Chybne znamenko u castky");
        }
    }

    // Each expectation reorders the input's characters without adding or dropping any; an empty
    // input stays empty.
    EXPECT_EQ(TFunkce::PrevodUctuZInterni("ABCDEFGHIJKLMNOP"), "KLMNOPEFGHIDJBCA");
    EXPECT_EQ(TFunkce::PrevodUctuZInterni("ABCDEFGHIJKL"), "KLEFGHIDJBCA");
    EXPECT_EQ(TFunkce::PrevodUctuZInterni("ABC"), "BCA");
    EXPECT_EQ(TFunkce::PrevodUctuZInterni(""), "");
}

TEST(TFunkce, DatesFromFixedPositionTexts)
{
    struct Case
    {
        const char* text;
        int year, month, day; // year 0: no date
    };
    // Impossible calendar dates (29 February 2025, 31 April), short texts, non-digits and day 00
    // all give 0.
    const Case full[] = {
        {"07032025", 2025, 3, 7}, {"29022024", 2024, 2, 29}, {"29022025", 0, 0, 0}, {"31042025", 0, 0, 0},
        {"0703202", 0, 0, 0},     {"ab032025", 0, 0, 0},     {"00012025", 0, 0, 0}, {"", 0, 0, 0},
    };
    for (const auto& c : full) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TFunkce::DatumDDMMRRRR(c.text), c.year ? EncodeDate(c.year, c.month, c.day) : 0);
    }
    // The two-digit year is placed from 50 years before the current year to 49 years after it.
    const Case shortYear[] = {
        {"010176", 2076, 1, 1},  {"010177", 1977, 1, 1}, {"311226", 2026, 12, 31},
        {"150600", 2000, 6, 15}, {"310626", 0, 0, 0},    {"0101", 0, 0, 0},
    };
    // With 2027 as the reference year the window runs from 1977 to 2076: 76 becomes 2076 and 77
    // becomes 1977, while "310626" fails because June has 30 days.
    for (const auto& c : shortYear) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TFunkce::DatumDDMMRR(c.text, 2027), c.year ? EncodeDate(c.year, c.month, c.day) : 0);
    }
    // Without a reference year the current year is used, so for year 00 only the window's bounds
    // can be checked.
    const int thisYear = YearOf(Today());
    const int year = YearOf(TFunkce::DatumDDMMRR("010100"));
    EXPECT_EQ(year % 100, 0);
    EXPECT_GE(year, thisYear - 50);
    EXPECT_LE(year, thisYear + 49);
}

TEST(TFunkce, KontrolaICOChecksLengthDigitsAndCheckDigit)
{
    struct Case
    {
        const char* ico;
        bool ok;
    };
    // The remainder of the weighted digit sum mod 11 picks the check digit: remainder 0 needs 1, 1
    // needs 0, 2 needs 9. This is why "00000000" fails while "00000001" passes.
    const Case cases[] = {
        {"25596641", true},                       // sum 176, remainder 0: check digit 1
        {"00000001", true},                       // sum 0, remainder 0: check digit 1
        {"00000000", false},  {"00000060", true}, // sum 2*6 = 12, remainder 1: check digit 0
        {"00000061", false},  {"00000019", true}, // sum 2*1 = 2, remainder 2: check digit 9
        {"0000001", false},                       // 7 characters
        {"000000019", false},                     // 9 characters
        {"0000A019", false},  {" 0000019", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ico);
        EXPECT_EQ(TFunkce::KontrolaICO(c.ico), c.ok);
    }
}

TEST(TFunkce, ProgramLocationAndNullables)
{
    // The folder gets a trailing slash and KompletCesta appends the name to it unchanged, even an
    // absolute one. The empty folder is set back at the end so later tests do not inherit it.
    SetProgramFolder("/opt/kalvex");
    EXPECT_EQ(TFunkce::AktualniAdresar(), "/opt/kalvex/");
    EXPECT_EQ(TFunkce::KompletCesta("ELDP.fr3"), "/opt/kalvex/ELDP.fr3");
    EXPECT_EQ(TFunkce::KompletCesta("/abs/x"), "/opt/kalvex//abs/x"); // whatever the name holds
    SetProgramFolder("");

    // Each Nullable conversion gives its type's zero or empty value for nullopt and passes a
    // present value through unchanged.
    EXPECT_FALSE(TFunkce::NullableToBoolean(std::nullopt));
    EXPECT_TRUE(TFunkce::NullableToBoolean(true));
    EXPECT_EQ(TFunkce::NullableToDate(std::nullopt), 0);
    EXPECT_EQ(TFunkce::NullableToDate(45000.0), 45000.0);
    EXPECT_EQ(TFunkce::NullableToDateTime(std::nullopt), 0);
    EXPECT_EQ(TFunkce::NullableToDateTime(45000.5), 45000.5);
    EXPECT_EQ(TFunkce::NullableToDouble(std::nullopt), 0);
    EXPECT_EQ(TFunkce::NullableToDouble(-1.5), -1.5);
    EXPECT_EQ(TFunkce::NullableToInteger(std::nullopt), 0);
    EXPECT_EQ(TFunkce::NullableToInteger(7), 7);
    EXPECT_EQ(TFunkce::NullableToString(std::nullopt), "");
    EXPECT_EQ(TFunkce::NullableToString(std::string("Žák")), "Žák");
}

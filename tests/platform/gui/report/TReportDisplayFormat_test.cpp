/*
 * Checks FormatDisplayValue, which turns a Variant into text according to a display format's kind
 * and format string under the given format settings. Each table of cases runs through Check, which
 * builds a fresh TDisplayFormat per row. Two sets of settings are compared: FormatSettings, which
 * keeps a dot as decimal separator, and ReportPrintSettings, which prints a decimal comma and
 * Czech month names. Separators set on the format itself take precedence over the settings.
 */
#include "platform/gui/report/TReportDisplayFormat.h"

#include "platform/core/types/TDateTime.h"

#include <gtest/gtest.h>

namespace {

// Thousands are grouped with the no-break space U+00A0, not a plain space.
const QString nbsp(QChar(0x00A0));

struct Case
{
    TDisplayFormat::TKind kind;
    const char* format;
    Variant value;
    QString expected;
};

// The trace shows the format and the expected text, so a failing row can be told apart from the
// others.
void Check(const std::vector<Case>& cases, const TFormatSettings& settings)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.expected.toStdString());
        TDisplayFormat f;
        f.Kind = c.kind;
        f.FormatStr = QString::fromUtf8(c.format);
        EXPECT_EQ(FormatDisplayValue(c.value, f, settings), c.expected);
    }
}

} // namespace

TEST(TReportDisplayFormat, FormatsNumbersDatesAndBooleans)
{
    // %2.2n groups thousands and rounds to two places, and %d rounds 41.6 to 42. Text that is not
    // a number, or an empty text, passes through unchanged. A zero date prints as empty, -0.001 at
    // two places loses its sign, a Boolean format lists the false text before the true one, and
    // the Text kind ignores its format string.
    Check(
        {
            {TDisplayFormat::Numeric, "%2.2n", Variant(1234567.891), "1" + nbsp + "234" + nbsp + "567.89"},
            {TDisplayFormat::Numeric, "%2.2n", Variant("-1234.5"), "-1" + nbsp + "234.50"},
            {TDisplayFormat::Numeric, "%2.2n", Variant("1234,5"), "1" + nbsp + "234.50"},
            {TDisplayFormat::Numeric, "%2.2f", Variant(Currency::Parse("12.345")), "12.35"},
            {TDisplayFormat::Numeric, "%d", Variant(41.6), "42"},
            {TDisplayFormat::Numeric, "%5d", Variant(std::int32_t(7)), "    7"},
            {TDisplayFormat::Numeric, "%.3d", Variant(std::int32_t(7)), "007"},
            {TDisplayFormat::Numeric, "%g", Variant(0.5), "0.5"},
            {TDisplayFormat::Numeric, "%2.0n Kč", Variant(1500.0), "1" + nbsp + "500 Kč"},
            {TDisplayFormat::Numeric, "%2.2n", Variant("není číslo"), "není číslo"},
            {TDisplayFormat::Numeric, "%2.2n", Variant(""), ""},
            {TDisplayFormat::Numeric, "%2.2f", Variant(-0.001), "0.00"},
            {TDisplayFormat::DateTime, "dd.mm.yyyy", Variant::FromDate(EncodeDate(2024, 2, 29)),
             "29.02.2024"},
            {TDisplayFormat::DateTime, "d.m.yyyy", Variant("05.03.2025"), "5.3.2025"},
            {TDisplayFormat::DateTime, "dd.mm.yyyy", Variant::FromDate(0), ""},
            {TDisplayFormat::Boolean, "Ne,Ano", Variant(true), "Ano"},
            {TDisplayFormat::Boolean, "Ne,Ano", Variant(std::int32_t(0)), "Ne"},
            {TDisplayFormat::Text, "%2.2n", Variant(1.5), "1.5"},
        },
        FormatSettings());
}

TEST(TReportDisplayFormat, TakesSeparatorsFromTheFormatOrTheSettings)
{
    TDisplayFormat f;
    f.Kind = TDisplayFormat::Numeric;
    f.FormatStr = "%2.2n";
    // With no separators on the format, the Comma() settings supply the decimal comma and the
    // no-break space grouping.
    EXPECT_EQ(FormatDisplayValue(Variant(1234.5), f, TFormatSettings::Comma()),
              QString::fromUtf8("1\u00A0234,50"));
    // Once the format carries its own separators, the call without settings prints 1.234,50.
    f.DecimalSeparator = ",";
    f.ThousandSeparator = ".";
    EXPECT_EQ(FormatDisplayValue(Variant(1234.5), f), "1.234,50");
}

TEST(TReportDisplayFormat, PrintsNumbersAndDatesTheCzechWay)
{
    // Under ReportPrintSettings an empty date format prints dd.mm.yyyy. mmmm gives the nominative
    // month name on its own, as in březen 2019, and the genitive after a day number, as in 1.
    // března 2019, whether the date is a date value or a dotted text.
    Check(
        {
            {TDisplayFormat::Numeric, "%2.2n", Variant(38250.0), "38" + nbsp + "250,00"},
            {TDisplayFormat::Numeric, "%2.2n", Variant(Currency::Parse("1234567.891")),
             "1" + nbsp + "234" + nbsp + "567,89"},
            {TDisplayFormat::Numeric, "%2.2f", Variant(-0.5), "-0,50"},
            {TDisplayFormat::Numeric, "%2.0n Kč", Variant(std::int32_t(15000)), "15" + nbsp + "000 Kč"},
            {TDisplayFormat::Numeric, "%g", Variant(2.25), "2,25"},
            {TDisplayFormat::DateTime, "", Variant::FromDate(EncodeDate(2026, 12, 14)), "14.12.2026"},
            {TDisplayFormat::DateTime, "dd.mm.yyyy hh:nn",
             Variant::FromDate(EncodeDate(2026, 12, 14) + EncodeTime(8, 5, 0)), "14.12.2026 08:05"},
            {TDisplayFormat::DateTime, "d. mmmm yyyy", Variant::FromDate(EncodeDate(2019, 3, 1)),
             "1. března 2019"},
            {TDisplayFormat::DateTime, "mmmm yyyy", Variant::FromDate(EncodeDate(2019, 3, 1)), "březen 2019"},
            {TDisplayFormat::DateTime, "d. mmmm yyyy", Variant("01.07.2019"), "1. července 2019"},
            {TDisplayFormat::DateTime, "mmmm yyyy", Variant("01.07.2019"), "červenec 2019"},
            {TDisplayFormat::Text, "", Variant(1234.5), "1234,5"},
            {TDisplayFormat::Text, "", Variant::FromDate(EncodeDate(2026, 1, 2)), "02.01.2026"},
        },
        ReportPrintSettings());
    // The filings' settings stay as they were.
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
}

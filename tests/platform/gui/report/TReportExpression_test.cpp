/*
 * Tests the report expression language in two layers. ParseMemoText splits a memo's text into
 * literal segments and delimited expressions, and classes each one as a field, page number, total
 * pages, date, time, general expression or unknown. ParseReportExpression builds an expression
 * tree, which EvaluateReportExpression computes against an IReportExpressionContext that supplies
 * field, variable and aggregate values; TRowContext answers for one fixed row. Evaluation yields
 * no value when a function, conversion or 64-bit result cannot be carried out, and sums and
 * products that leave 64 bits become doubles. Parsing refuses nesting past a depth limit with an
 * error.
 */
#include "platform/gui/report/TReportExpression.h"

#include "platform/core/types/TDateTime.h"

#include <gtest/gtest.h>

namespace {

// Segments as one line: literal text as is, expressions as {kind:link.field}.
std::string Describe(const std::vector<TMemoSegment>& segments)
{
    std::string out;
    for (const auto& s : segments) {
        switch (s.Kind) {
        case TMemoSegment::Literal:
            out += s.Text.toStdString();
            break;
        case TMemoSegment::Expression:
            // Unknown expressions are marked "{?" and keep the whole bracket text, so the tests
            // can tell brackets that cannot be parsed from expressions that can be evaluated.
            out += (s.Unknown ? "{?" : "{E:") + s.Text.toStdString() + "}";
            break;
        case TMemoSegment::Field:
            // Fields print as link and field name, with the parser having removed any quotes.
            out += "{F:" + s.Link.toStdString() + "." + s.FieldName.toStdString() + "}";
            break;
        case TMemoSegment::PageNumber:
            out += "{P}";
            break;
        case TMemoSegment::TotalPages:
            out += "{T}";
            break;
        case TMemoSegment::Date:
            out += "{D}";
            break;
        case TMemoSegment::Time:
            out += "{H}";
            break;
        }
    }
    return out;
}

} // namespace

TEST(TReportExpression, SplitsTextIntoLiteralsAndExpressions)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // A quoted field name may contain ']' or '.'. A bracket that never closes, or that holds
    // nothing to parse, stays literal text. When an outer bracket is not an expression, the inner
    // one still parses, as in [[Report.A]]. Only Page# and TotalPages# are special: [Line#] is a
    // general expression.
    const Case cases[] = {
        {"Jméno: [Report.\"Jmeno\"]", "Jméno: {F:Report.Jmeno}"},
        {"[Report.Jmeno]", "{F:Report.Jmeno}"},
        {"[<Report.\"Jmeno\">]", "{F:Report.Jmeno}"},
        {"[ Report.\"Název firmy\" ]", "{F:Report.Název firmy}"},
        {"[Report.\"A]B\"]", "{F:Report.A]B}"},
        {"[Report.\"X.Y\"]", "{F:Report.X.Y}"},
        {"Strana [Page#] z [TotalPages#]", "Strana {P} z {T}"},
        {"[DATE] [time]", "{D} {H}"},
        {"[ ] nebo [X]", "[ ] nebo {?[X]}"},
        {"[1.5]", "{E:[1.5]}"},
        {"[IIF(<Report.\"A]\"> = 'x]', 1, 2)]", "{E:[IIF(<Report.\"A]\"> = 'x]', 1, 2)]}"},
        {"[SUM(<Report.\"Mzda\">,MasterData1)]", "{E:[SUM(<Report.\"Mzda\">,MasterData1)]}"},
        {"[<Page#>] [Line#]", "{P} {E:[Line#]}"},
        {"[Neznama(1)] [1 +] [Report.]", "{?[Neznama(1)]} {?[1 +]} {?[Report.]}"},
        {"cena [ bez konce", "cena [ bez konce"},
        {"[[Report.A]]", "[{F:Report.A}]"},
        {"[Format('%2.2n',[<Report.\"Mzda\">])] Kč", "{E:[Format('%2.2n',[<Report.\"Mzda\">])]} Kč"},
        {"[IIF(1 > 0, '[', ']')]", "{E:[IIF(1 > 0, '[', ']')]}"},
        {"[a [Report.A]", "[a {F:Report.A}"},
        {"a]b", "a]b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(ParseMemoText(QString::fromUtf8(c.text))), c.expected);
    }
}

TEST(TReportExpression, ReadsExpressionsBetweenTheMemosOwnDelimiters)
{
    // ReadExpressionDelimiters splits the attribute at its comma into the opening and closing
    // strings.
    const TExpressionDelimiters percent = ReadExpressionDelimiters("<%,%>");
    EXPECT_EQ(percent.Open, "<%");
    EXPECT_EQ(percent.Close, "%>");
    // While <% and %> are active, square brackets are plain text, and an unclosed <% stays
    // literal.
    EXPECT_EQ(Describe(ParseMemoText("<%Report.A%> a [Report.B] <%<Page#>%> <%[1]", true, {}, percent)),
              "{F:Report.A} a [Report.B] {P} <%[1]");
    // An empty value, a value with no comma, or an empty side all fall back to square brackets.
    for (const char* written : {"", "[", ",]", "<%,"}) {
        SCOPED_TRACE(written);
        const TExpressionDelimiters d = ReadExpressionDelimiters(written);
        EXPECT_EQ(d.Open, "[");
        EXPECT_EQ(d.Close, "]");
    }
}

TEST(TReportExpression, TakesTheWholeTextLiterallyWhenExpressionsAreOff)
{
    // With the second argument false nothing is parsed, not even page variables.
    EXPECT_EQ(Describe(ParseMemoText("[Report.A] [Page#]", false)), "[Report.A] [Page#]");
}

namespace {

// Fields of one row, page 3 of 7, line 4 and the memo's value -12,5.
class TRowContext : public IReportExpressionContext
{
public:
    // Only link R answers. An unknown link or field yields nullopt, and an expression using it,
    // such as <R."Neni">, then has no value.
    std::optional<Variant> FieldValue(const TExprNode& field) override
    {
        if (field.Link != "R")
            return std::nullopt;
        if (field.FieldName == "Jmeno")
            return Variant("  Jan Novák ");
        if (field.FieldName == "Mzda")
            return Variant(Currency::Parse("38250.5"));
        if (field.FieldName == "Datum")
            return Variant::FromDate(EncodeDate(2026, 12, 14));
        if (field.FieldName == "Prazdne")
            return Variant();
        if (field.FieldName == "Velke") // an i8 column
            return Variant(std::int64_t{9'000'000'000'000'000'001});
        if (field.FieldName == "Castka") // 922 337 203 685 477,0001: no double tells it from the whole part
            return Variant(Currency::FromUnits(9'223'372'036'854'770'001));
        return std::nullopt;
    }
    std::optional<Variant> VariableValue(const QString& name) override
    {
        if (name == "Page#")
            return Variant(std::int64_t(3));
        if (name == "TotalPages#")
            return Variant(std::int64_t(7));
        if (name == "Line#")
            return Variant(std::int64_t(4));
        if (name == "Value")
            return Variant(-12.5);
        if (name == "Now")
            return Variant::FromDate(EncodeDate(2026, 3, 14) + EncodeTime(9, 5, 0));
        if (name == "Date")
            return Variant::FromDate(EncodeDate(2026, 3, 14));
        if (name == "Limit") // a report variable
            return Variant(std::int64_t(30000));
        return std::nullopt;
    }
    // None of these cases needs an aggregate, so every aggregate lookup fails.
    std::optional<Variant> AggregateValue(const TExprNode&) override { return std::nullopt; }
};

} // namespace

TEST(TReportExpression, EvaluatesFunctionsOperatorsAndFieldsThePrintedWay)
{
    struct Case
    {
        const char* expression;
        const char* expected; // nullptr: cannot be evaluated
    };
    // Results print under Comma settings, so 38250.5 + 0.5 * 2 gives 38251,5. Round(2.5) +
    // Round(3.5) + Round(-2.7) is 2 + 4 - 3 = 3, because halves round to even. Length of a number
    // counts its printed characters: 5 for 12345 and 7 for 38250,5, giving 12. DayOfWeek counts
    // from Sunday as 1, so Monday 14.12.2026 gives 2 and Sunday 13.12.2026 gives 1, making 21.
    const Case cases[] = {
        {"IIF(<R.\"Mzda\"> > 30000, 'vysoká', 'nízká')", "vysoká"},
        {"IIF(<Page#> = <TotalPages#>, 'konec', 'pokračuje')", "pokračuje"},
        {"FormatFloat('#,##0.00', <R.\"Mzda\">)", "38\u00A0250,50"},
        {"FormatFloat('0.###', 2.5)", "2,5"},
        {"FormatFloat('000', 7)", "007"},
        {"FormatFloat('#,##0 Kč;(#,##0 Kč)', -1234)", "(1\u00A0234 Kč)"},
        {"FormatDateTime('dd.mm.yyyy', <R.\"Datum\">)", "14.12.2026"},
        {"Copy('Novák', 2, 3)", "ová"},
        {"Trim(<R.\"Jmeno\">)", "Jan Novák"},
        {"UpperCase(Trim(R.Jmeno))", "JAN NOVÁK"},
        {"<R.\"Mzda\"> + 0.5 * 2", "38251,5"},
        {"<R.\"Mzda\"> - 250.5", "38000"},
        {"(1 + 2) * 3 - 10 div 4 + 7 mod 4", "10"},
        {"'Strana ' + '3'", "Strana 3"},
        {"<Line#> * 2", "8"},
        {"not (Value < 0) or (1 <> 1)", "False"},
        {"(<R.\"Prazdne\"> = '') and (3 >= 2)", "True"},
        {"IntToStr(Round(<R.\"Mzda\">)) + '/' + IntToStr(7)", "38250/7"},
        {"FloatToStr(<R.\"Mzda\">)", "38250,5"},
        {"DateToStr(<R.\"Datum\">)", "14.12.2026"},
        {"StrToInt(' 42 ') + 1", "43"},
        {"StrToFloat('2,5') * 2", "5"},
        {"Round(2.5) + Round(3.5) + Round(-2.7)", "3"},
        {"Trunc(-2.7)", "-2"},
        {"Abs(-3) + Abs(<R.\"Mzda\"> - 40000)", "1752,5"},
        {"Pos('Nov', <R.\"Jmeno\">) * 10 + Pos('x', 'abc')", "70"},
        {"YearOf(<R.\"Datum\">) * 100 + MonthOf(<R.\"Datum\">)", "202612"},
        {"DayOf(<R.\"Datum\">)", "14"},
        {"Str(12) + 'x'", "12x"},
        {"Length(12345) + Length(<R.\"Mzda\">)", "12"},
        {"DateToStr(Date) + ' ' + TimeToStr(Now)", "14.03.2026 09:05:00"},
        {"YearOf(Now()) - YearOf(Date())", "0"},
        {"<Limit> * 2 - Limit", "30000"},
        {"Format('%2.2n', [<R.\"Mzda\">])", "38\u00A0250,50"},
        {"Format('%d ks: %s', [3, Trim(<R.\"Jmeno\">)])", "3 ks: Jan Novák"},
        {"Format('%5.1f|%-4d|%x|%.3s', [2.25, 7, 255, 'abcdef'])", "  2,3|7   |FF|abc"},
        {"Format('%s', 'bez závorek')", "bez závorek"},
        {"Format('%d', [])", nullptr},
        {"Format('%d', ['x'])", nullptr},
        {"Frac(2.75) + Int(-2.75)", "-1,25"},
        {"Int(<R.\"Mzda\">) + Frac(<R.\"Mzda\">) * 10", "38255"},
        {"Int(7) + Frac(7)", "7"},
        {"DayOfWeek(<R.\"Datum\">) * 10 + DayOfWeek(EncodeDate(2026, 12, 13))", "21"},
        {"DateToStr(IncMonth(EncodeDate(2024, 1, 31)))", "29.02.2024"},
        {"DateToStr(IncMonth(<R.\"Datum\">, -12))", "14.12.2025"},
        {"IncMonth(<R.\"Datum\">, 2000000000)", nullptr},
        // Counts and days at the ends of 64 bits are refused, not wrapped.
        {"IncMonth(<R.\"Datum\">, StrToInt('-9223372036854775808'))", nullptr},
        {"IncMonth(<R.\"Datum\">, StrToInt('9223372036854775807'))", nullptr},
        {"IncMonth(<R.\"Datum\">, 0 - 4294967296)", nullptr},
        {"IncMonth(StrToInt('-9223372036854775808'), 1)", nullptr},
        {"IncMonth(99999999999999999999 * 99999999999999999999, 1)", nullptr},
        {"FormatDateTime('yyyy', StrToInt('-9223372036854775808'))", nullptr},
        {"FormatDateTime('yyyy', 9223372036854775807)", nullptr},
        {"DateToStr(StrToInt('-9223372036854775808'))", nullptr},
        {"DayOfWeek(99999999999999999999)", nullptr},
        {"DayOf(StrToDate('7.3.2025')) + MonthOf(StrToDate(' 07.03.2025 '))", "10"},
        {"StrToDate('31.2.2025')", nullptr},
        {"Chr(65) + Chr(268) + Chr(13)", "AČ\r"},
        {"Chr(0)", nullptr},
        {"Chr(55296)", nullptr},
        {"Chr(65536)", nullptr},
        {"FormatDateTime('mmmm yyyy, dddd', EncodeDate(2015, 3, 2))", "březen 2015, pondělí"},
        {"FormatDateTime('d. mmm', <R.\"Datum\">)", "14. pro"},
        {"EncodeDate(2025, 2, 29)", nullptr},
        {"EncodeDate(99999999999, 1, 1)", nullptr},
        {"StrToInt('-9223372036854775808') div (0-1)", "9,22337203685478E18"},
        {"StrToInt('-9223372036854775808') mod (0-1)", "0"},
        {"StrToInt('-9223372036854775808') div 2", "-4611686018427387904"},
        {"StrToInt('-$8000000000000000') div -1", "9,22337203685478E18"},
        {"StrToInt('-$FF') + StrToInt('$7FFFFFFFFFFFFFFF')", "9223372036854775552"},
        {"9223372036854775808 div -1", nullptr},
        {"9223372036854775808 mod 7", nullptr},
        {"9223372036854775807 + 1", "9,22337203685478E18"},
        {"0 - 9223372036854775807 - 2", "-9,22337203685478E18"},
        {"4611686018427387904 * 4", "1,84467440737096E19"},
        {"-StrToInt('-9223372036854775808')", "9,22337203685478E18"},
        {"Abs(StrToInt('-9223372036854775808'))", "9,22337203685478E18"},
        {"Abs(StrToInt('-9223372036854775807'))", "9223372036854775807"},
        {"99999999999999999999", "1E20"},
        {"18446744073709551616", "1,84467440737096E19"},
        {"<R.\"Mzda\"> * 922337203685477", "3,52798592095713E19"},
        {"<R.\"Mzda\"> + 922337203685477", "922337203723728"},
        {"StrToInt('abc')", nullptr},
        {"1 / 0", nullptr},
        {"<R.\"Neni\">", nullptr},
        {"'abc' * 2", nullptr},
        {"IIF('možná', 1, 2)", nullptr},
    };
    // One context serves every case, since it holds no state between evaluations.
    // StrToInt('-9223372036854775808') div (0-1) has no 64-bit result, so it becomes the double
    // 9,22337203685478E18 rather than wrapping. A literal 9223372036854775808 is already a double,
    // so div or mod on it gives no value.
    TRowContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        QString error;
        // Limit is passed as a known variable name, so the bare name Limit parses here.
        // KeepsUnknownFunctionsAndNamesUnparsed passes no names, and there it is refused.
        const TExprPtr expr = ParseReportExpression(QString::fromUtf8(c.expression), &error, {"Limit"});
        ASSERT_NE(expr, nullptr) << error.toStdString();
        // Each value is turned to text with the same Comma settings, so decimals print with a
        // comma and large doubles in E notation, such as 1,84467440737096E19.
        const auto value = EvaluateReportExpression(*expr, context, TFormatSettings::Comma());
        // A case with no expected text must still parse but must yield no value.
        if (!c.expected) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->AsString(TFormatSettings::Comma()), c.expected);
    }
}

// Whole numbers compare exactly with each other and with amounts; only a double on one side makes the
// comparison one of doubles.
TEST(TReportExpression, ComparesWholeNumbersAndAmountsExactly)
{
    struct Case
    {
        const char* expression;
        const char* expected;
    };
    // 9007199254740993 and 9007199254740992 are the same double, so False here shows that the
    // comparison stays in 64-bit integers. Castka is one unit of an amount above 922337203685477,
    // so it compares greater, although as doubles the two would look equal.
    const Case cases[] = {
        {"9007199254740993 = 9007199254740992", "False"}, // 2^53 + 1 and 2^53
        {"9007199254740993 > 9007199254740992", "True"},
        {"9223372036854775807 = 9223372036854775806", "False"}, // INT64_MAX and one less
        {"9223372036854775806 < 9223372036854775807", "True"},
        {"-9223372036854775807 - 1 < -9223372036854775807", "True"},
        {"9000000000000000001 = 9000000000000000000", "False"},
        {"<R.\"Velke\"> = 9000000000000000001", "True"},
        {"<R.\"Velke\"> <> 9000000000000000000", "True"},
        {"'9000000000000000001' = 9000000000000000000", "False"}, // a text read as a whole number
        {"<R.\"Castka\"> = 922337203685477", "False"},            // an amount and a whole number
        {"<R.\"Castka\"> > 922337203685477", "True"},
        {"<R.\"Mzda\"> = 38250", "False"},
        {"<R.\"Mzda\"> * 2 = 76501", "True"},
        {"<R.\"Mzda\"> >= 38250.5", "True"},
        {"9007199254740993 = 9007199254740992.0", "True"}, // a double on one side: compared as doubles
    };
    TRowContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        QString error;
        const TExprPtr expr = ParseReportExpression(QString::fromUtf8(c.expression), &error);
        ASSERT_NE(expr, nullptr) << error.toStdString();
        const auto value = EvaluateReportExpression(*expr, context, TFormatSettings::Comma());
        // Every comparison here must yield a value, printed as True or False.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->AsString(TFormatSettings::Comma()), c.expected);
    }
}

TEST(TReportExpression, KeepsUnknownFunctionsAndNamesUnparsed)
{
    // Each text has an unknown function, an unknown bare name, a wrong argument count or a
    // trailing comma, and must fail to parse with a non-empty message.
    for (const char* text :
         {"Neznama(1)", "Limit + 1", "IntToStr(1, 2)", "Now(1)", "Trim(1,)", "Format('%d', [1,])"}) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_EQ(ParseReportExpression(QString::fromUtf8(text), &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
    // A '#' after the expression starts an inline format: n for numeric and d for date and time,
    // with the rest as the format string. Expressions and literal spaces alternate, so the
    // segments at 0, 2 and 4 are the expressions.
    const auto segments = ParseMemoText("[<R.\"Mzda\"> #n%2.2n] [<R.\"Datum\"> #ddd.mm.yyyy] [<Page#>]");
    ASSERT_EQ(segments.size(), 5u);
    ASSERT_TRUE(segments[0].Format.has_value());
    EXPECT_EQ(segments[0].Format->Kind, TDisplayFormat::Numeric);
    EXPECT_EQ(segments[0].Format->FormatStr, "%2.2n");
    EXPECT_EQ(segments[0].Kind, TMemoSegment::Field);
    ASSERT_TRUE(segments[2].Format.has_value());
    EXPECT_EQ(segments[2].Format->Kind, TDisplayFormat::DateTime);
    EXPECT_EQ(segments[2].Format->FormatStr, "dd.mm.yyyy");
    // <Page#> has no inline format.
    EXPECT_FALSE(segments[4].Format.has_value());
}

TEST(TReportExpression, RefusesExpressionsNestedTooDeepAsParseErrors)
{
    auto repeat = [](const char* text, int times) {
        QString out;
        for (int i = 0; i < times; ++i)
            out += QString::fromUtf8(text);
        return out;
    };
    struct Case
    {
        const char* name;
        QString text;
    };
    // Each case goes past the parser's depth limit in a different way: nested calls, a long chain
    // of additions, parentheses, unary signs or repeated not.
    const Case cases[] = {
        {"5 000 calls deep", repeat("Trim(", 5000) + "'x'" + repeat(")", 5000)},
        {"50 000 plus terms", "1" + repeat("+1", 49'999)},
        {"100 000 parentheses", repeat("(", 100'000) + "1" + repeat(")", 100'000)},
        {"100 000 signs", repeat("-", 100'000) + "1"},
        {"5 000 nots", repeat("not ", 5000) + "True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(ParseReportExpression(c.text, &error), nullptr);
        // The error text must contain the depth message rather than some other parse error.
        EXPECT_TRUE(error.contains(QString::fromUtf8("příliš hluboko"))) << error.toStdString();
    }
    // A memo of brackets alone stays text, each bracket given up on after the deepest nesting.
    const QString brackets = repeat("[", 200'000) + "[Report.A]" + repeat("]", 100);
    // Only the innermost [Report.A] becomes a field; the 200 000 opening brackets and the 100
    // closing ones after it all stay literal.
    EXPECT_EQ(Describe(ParseMemoText(brackets)),
              repeat("[", 200'000).toStdString() + "{F:Report.A}" + repeat("]", 100).toStdString());
    // Within the limits a long sum still computes.
    TRowContext context;
    // The first 1 plus 199 further additions of 1 give 200, within the depth limit.
    const TExprPtr sum = ParseReportExpression("1" + repeat("+1", 199));
    ASSERT_NE(sum, nullptr);
    // The optional result is dereferenced directly, because this sum must evaluate.
    EXPECT_EQ(EvaluateReportExpression(*sum, context, TFormatSettings::Comma())->AsString(), "200");
}

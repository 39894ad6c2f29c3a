#include "platform/gui/report/TReportExpression.h"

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
            out += (s.Unknown ? "{?" : "{E:") + s.Text.toStdString() + "}";
            break;
        case TMemoSegment::Field:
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
        {"a]b", "a]b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(ParseMemoText(QString::fromUtf8(c.text))), c.expected);
    }
}

TEST(TReportExpression, TakesTheWholeTextLiterallyWhenExpressionsAreOff)
{
    EXPECT_EQ(Describe(ParseMemoText("[Report.A] [Page#]", false)), "[Report.A] [Page#]");
}

// The totals of a report's texts over whole numbers and amounts: exact where the total fits in 64 bits, the
// nearest double to the exact total where it does not, never a number wrapped to the other sign.
#include "platform/gui/report/TReportAggregates.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The text of the footer's memo [text] after the rows of one column "N" with the values; the total is
// written "SUM(N)".
std::string Total(std::string text, const std::vector<Variant>& values)
{
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"(N)", "(<R.\"N\">, MD)"}, {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}})
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"N"});
    for (const Variant& value : values)
        source->AddRow({value});
    const std::string xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
        "<TfrxMasterData Name=\"MD\" Top=\"100\" Height=\"20\" DataSetName=\"R\"/>"
        "<TfrxFooter Name=\"F\" Top=\"140\" Height=\"20\"><TfrxMemoView Name=\"Celkem\" Width=\"400\" "
        "Height=\"18\" Text=\"[" +
        text + "]\"/></TfrxFooter></TfrxReportPage></TfrxReport>";
    TfrxReport report;
    EXPECT_TRUE(report.LoadFromBytes(QByteArray::fromStdString(xml))) << report.LoadError();
    report.AddDataSet("R", source);
    report.PrepareReport();
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            if (item.Def->Name == "Celkem")
                return item.Text.toStdString();
    ADD_FAILURE() << "no total printed";
    return {};
}

Variant Int(std::int64_t value)
{
    return Variant(value);
}

} // namespace

TEST(TReportAggregates, SumsOfWholeNumbersAndAmountsNeverWrap)
{
    constexpr std::int64_t p53 = std::int64_t{1} << 53;
    constexpr std::int64_t p62 = std::int64_t{1} << 62;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* what;
        const char* total;
        std::vector<Variant> values;
        std::string expected;
    };
    // A total past 64 bits is the double nearest to the exact total; FormatFloat('0') shows all its digits.
    const Case cases[] = {
        {"exact when the total fits", "SUM(N)", {Int(p62), Int(p62 - 1), Int(-p62)}, "4611686018427387903"},
        {"exact past 2^53", "SUM(N)", {Int(p53), Int(1)}, "9007199254740993"},
        {"exact up to the largest whole number",
         "SUM(N)",
         {Int(most), Int(-1), Int(1)},
         "9223372036854775807"},
        {"one past the largest whole number",
         "FormatFloat('0', SUM(N))",
         {Int(most), Int(1)},
         "9223372036854775808"},
        {"a total past 64 bits",
         "FormatFloat('0', SUM(N))",
         {Int(p62), Int(p62), Int(p62), Int(p62)},
         "18446744073709551616"},
        {"a total past 64 bits as the report prints it",
         "SUM(N)",
         {Int(p62), Int(p62)},
         "9,22337203685478E18"},
        {"a negative total past 64 bits",
         "FormatFloat('0', SUM(N))",
         {Int(-most), Int(-most), Int(-2)},
         "-18446744073709551616"},
        // 2^64 - 2 over two rows: 2^63 - 1, whose nearest double is 2^63.
        {"an average past 64 bits",
         "FormatFloat('0', AVG(N))",
         {Int(most), Int(most)},
         "9223372036854775808"},
        // 2^63 units are 922337203685477.5808, whose nearest double is 922337203685477.625.
        {"amounts past the range of an amount",
         "FormatFloat('0.0000', SUM(N))",
         {Variant(Currency::FromUnits(p62)), Variant(Currency::FromUnits(p62))},
         "922337203685477,6250"},
        {"amounts and whole numbers together", "SUM(N)", {Variant(Currency::Parse("0.5")), Int(2)}, "2,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Total(c.total, c.values), c.expected);
    }
}

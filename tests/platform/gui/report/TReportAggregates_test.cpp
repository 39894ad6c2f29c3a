// The totals of a report's texts over whole numbers and amounts: exact where the total fits in 64 bits, the
// nearest double where it does not, never a number wrapped to the other sign.
#include "platform/gui/report/TReportAggregates.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The texts of the footer's memo after the rows of one column "N" with the values.
std::string Total(const char* aggregate, const std::vector<Variant>& values)
{
    auto source = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"N"});
    for (const Variant& value : values)
        source->AddRow({value});
    const std::string xml =
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
        "<TfrxMasterData Name=\"MD\" Top=\"100\" Height=\"20\" DataSetName=\"R\"/>"
        "<TfrxFooter Name=\"F\" Top=\"140\" Height=\"20\"><TfrxMemoView Name=\"Celkem\" Width=\"400\" "
        "Height=\"18\" Text=\"[" +
        std::string(aggregate) +
        "(&lt;R.&quot;N&quot;&gt;, MD)]\"/></TfrxFooter></TfrxReportPage></TfrxReport>";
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
    constexpr std::int64_t p62 = std::int64_t{1} << 62;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* what;
        const char* aggregate;
        std::vector<Variant> values;
        std::string expected; // empty: only its sign and size are known
    };
    const Case cases[] = {
        {"exact when the total fits", "SUM", {Int(p62), Int(p62 - 1), Int(-p62)}, "4611686018427387903"},
        {"exact up to the largest whole number", "SUM", {Int(most), Int(-1), Int(1)}, "9223372036854775807"},
        {"a total past 64 bits is the nearest double", "SUM", {Int(p62), Int(p62)}, ""},
        {"an average past 64 bits", "AVG", {Int(most), Int(most)}, ""},
        {"amounts past the range of an amount",
         "SUM",
         {Variant(Currency::FromUnits(most)), Variant(Currency::FromUnits(most))},
         ""},
        {"amounts and whole numbers together", "SUM", {Variant(Currency::Parse("0.5")), Int(2)}, "2,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Total(c.aggregate, c.values);
        if (!c.expected.empty()) {
            EXPECT_EQ(text, c.expected);
            continue;
        }
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
        EXPECT_EQ(text.find("\u2212"), std::string::npos) << text;
        EXPECT_NE(text.find_first_of("123456789"), std::string::npos) << text;
    }
}

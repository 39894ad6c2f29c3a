// The typed reading of a memo's text as a clerk's template writes it: the expression delimiters it names,
// the format each expression takes from its "Formats" list, and which picture sources may name a file;
// then such a memo printed through the whole engine.
#include "platform/gui/report/TReportDefinition.h"

#include "platform/gui/report/TReportElement.h"
#include "platform/gui/report/TReportTemplate.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"

#include <gtest/gtest.h>

namespace {

// The first object of the template's first band.
TObjectDef ObjectOf(TReportTemplate& t, const QByteArray& object)
{
    QString error;
    EXPECT_TRUE(t.LoadFromBytes("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"MD\" "
                                "Height=\"20\" DataSetName=\"R\">" +
                                    object + "</TfrxMasterData></TfrxReportPage></TfrxReport>",
                                error))
        << error.toStdString();
    const auto def = ReadObjectDef(*t.Pages().at(0)->Children().at(0)->Children().at(0));
    EXPECT_TRUE(def.has_value());
    return def.value_or(TObjectDef());
}

const QByteArray FormatsMemo =
    "<TfrxMemoView Name=\"M\" Width=\"400\" Height=\"20\" ExpressionDelimiters=\"&lt;%,%&gt;\" "
    "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.0f\" "
    "Text=\"&lt;%R.&quot;Mzda&quot;%&gt; Kč ze dne &lt;%R.&quot;Datum&quot;%&gt;, [R.Mzda] "
    "&lt;%R.&quot;Mzda&quot; #n%2.1f%&gt; &lt;%R.&quot;Mzda&quot;%&gt;\">"
    "<Formats><item Kind=\"fkNumeric\" FormatStr=\"%2.2n\" DecimalSeparator=\",\"/>"
    "<item Kind=\"fkDateTime\" FormatStr=\"mmmm yyyy\"/><item Kind=\"fkNumeric\" FormatStr=\"%2.3f\"/>"
    "</Formats></TfrxMemoView>";

} // namespace

TEST(TReportDefinition, GivesEachExpressionBetweenTheMemosDelimitersItsFormatFromTheList)
{
    TReportTemplate t;
    const TObjectDef memo = ObjectOf(t, FormatsMemo);
    std::vector<std::string> formats;
    for (const auto& s : memo.Segments)
        if (s.Kind != TMemoSegment::Literal)
            formats.push_back(s.Format ? s.Format->FormatStr.toStdString() : "memo's own");
    // The third expression's inline format wins over the third item; the fourth has no item.
    EXPECT_EQ(formats, (std::vector<std::string>{"%2.2n", "mmmm yyyy", "%2.1f", "memo's own"}));
    EXPECT_EQ(memo.Segments.at(0).Kind, TMemoSegment::Field);
    EXPECT_EQ(memo.DisplayFormat.FormatStr, "%2.0f");
}

TEST(TReportDefinition, PrintsAMemoWithItsOwnDelimitersAndFormats)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromBytes("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"MD\" "
                                     "Height=\"20\" DataSetName=\"R\">" +
                                     FormatsMemo + "</TfrxMasterData></TfrxReportPage></TfrxReport>"))
        << report.LoadError();
    report.AddDataSet("R",
                      std::make_shared<TMemoryReportSource>(
                          std::vector<std::string>{"Mzda", "Datum"},
                          std::vector<std::vector<Variant>>{{Variant(Currency::Parse("38250.5")),
                                                             Variant::FromDate(EncodeDate(2015, 3, 9))}}));
    report.PrepareReport();
    ASSERT_EQ(report.PreparedPageCount(), 1);
    const auto& items = report.PreparedReport().Pages[0].Items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text.toStdString(), "38\u00A0250,50 Kč ze dne březen 2015, [R.Mzda] 38250,5 38251");
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
}

TEST(TReportDefinition, LetsOnlyTheTemplateNameAPictureFile)
{
    struct Case
    {
        const char* attributes;
        bool path;
    };
    const Case cases[] = {
        {"DataField=\"Foto\"", false},
        {"FileLink=\"logo.png\"", true},
        {"FileLink=\"[&lt;R.&quot;Cesta&quot;&gt;]\"", false},
        {"FileLink=\"['obr/' + &lt;R.&quot;Soubor&quot;&gt;]\"", false},
        {"FileLink=\"['logo' + '.png']\"", true},
        {"FileLink=\"[IIF(&lt;Page#&gt; = 1, 'a.png', 'b.png')]\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        TReportTemplate t;
        const TObjectDef picture = ObjectOf(
            t, QByteArray("<TfrxPictureView Name=\"P\" Width=\"30\" Height=\"30\" ") + c.attributes + "/>");
        EXPECT_EQ(picture.Kind, TObjectDef::Picture);
        EXPECT_NE(picture.ImageSource, nullptr);
        EXPECT_EQ(picture.ImageIsPath, c.path);
    }
}

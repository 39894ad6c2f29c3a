// The page's top bands against its footer: a title or page header taller than the room above the page footer
// gets a page of its own or is cut there with a note; nothing is drawn over the footer and no data row is
// lost without a word.
#include "platform/gui/report/TReportPager.h"

#include "platform/gui/report/TfrxReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An A4 page with 10 mm margins: 1046.9 units from 37.8 down to 1084.7; the page footer (40 units) from
// 1044.7.
constexpr double FooterTop = (297 - 10) * ReportUnitsPerMm - 40;

std::string Band(const std::string& element, const std::string& name, double height,
                 const std::string& attributes = {}, const std::string& objects = {})
{
    return "<" + element + " Name=\"" + name + "\" Height=\"" + std::to_string(height) + "\" " + attributes +
           "><TfrxMemoView Name=\"M" + name + "\" Width=\"300\" Height=\"18\" Text=\"" + name + "\"/>" +
           objects + "</" + element + ">";
}

// A memo near the band's bottom, which a cut must not let reach past the room.
std::string Bottom(const std::string& name, double top)
{
    return "<TfrxMemoView Name=\"" + name + "\" Top=\"" + std::to_string(top) +
           "\" Width=\"300\" Height=\"18\" Text=\"" + name + "\"/>";
}

std::string Words(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? " " : "") + std::string("slovo") + std::to_string(i);
    return text;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b,
                                const std::vector<std::string>& c)
{
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

std::vector<std::string> NamesOn(const TPreparedPage& page)
{
    std::vector<std::string> names;
    for (const auto& item : page.Items)
        names.push_back(item.Def->Name.toStdString());
    return names;
}

} // namespace

TEST(TReportPager, NeverDrawsATallTitleOrHeaderOverThePageFooter)
{
    const std::string footer = Band("TfrxPageFooter", "PF", 40);
    const std::string rows = Band("TfrxMasterData", "D", 20, "RowCount=\"3\"");
    const std::string stretchedTitle = "<TfrxReportTitle Name=\"T\" Height=\"20\" "
                                       "Stretched=\"True\"><TfrxMemoView Name=\"MT\" Width=\"200\" "
                                       "Height=\"20\" StretchMode=\"smActualHeight\" Text=\"" +
                                       Words(900) + "\"/></TfrxReportTitle>";
    const QString cutTitle = "Pás T je vyšší než místo nad patičkou stránky; jeho spodní část se netiskne";
    const QString cutHeader = "Pás H je vyšší než místo nad patičkou stránky; jeho spodní část se netiskne";
    struct Case
    {
        const char* name;
        std::string bands;
        std::vector<std::vector<std::string>> pages; // the objects of each page, in placing order
        std::vector<QString> notes;
    };
    const Case cases[] = {
        {"a title that fits leaves room below it",
         Band("TfrxReportTitle", "T", 800) + Band("TfrxPageHeader", "H", 100) + rows + footer,
         {{"MT", "MH", "MD", "MD", "MD", "MPF"}},
         {}},
        {"a title without room for the header below it stands alone",
         Band("TfrxReportTitle", "T", 900) + Band("TfrxPageHeader", "H", 200) + rows + footer,
         {{"MT", "MPF"}, {"MH", "MD", "MD", "MD", "MPF"}},
         {}},
        {"a title taller than the room is cut above the footer",
         Band("TfrxReportTitle", "T", 1100, "", Bottom("TDole", 1050)) + Band("TfrxPageHeader", "H", 100) +
             rows + footer,
         {{"MT", "MPF"}, {"MH", "MD", "MD", "MD", "MPF"}},
         {cutTitle}},
        {"a title taller than the room without a header",
         Band("TfrxReportTitle", "T", 1100, "", Bottom("TDole", 1050)) + rows + footer,
         {{"MT", "MPF"}, {"MD", "MD", "MD", "MPF"}},
         {cutTitle}},
        // A text that does not fit whole is left out whole: its first lines alone would read as all of it.
        {"a title stretched by its text past the room",
         stretchedTitle + Band("TfrxPageHeader", "H", 100) + rows + footer,
         {{"MPF"}, {"MH", "MD", "MD", "MD", "MPF"}},
         {cutTitle}},
        // A memo across the cut would show the top of its line above the footer; a frame, and a memo whose
        // text still fits above the cut, end at it.
        {"texts and a frame across the cut",
         Band("TfrxReportTitle", "T", 1100, "",
              Bottom("TPres", FooterTop - 37.8 - 6) +
                  "<TfrxMemoView Name=\"TVejde\" Top=\"980\" Width=\"300\" Height=\"60\" Text=\"ano\"/>"
                  "<TfrxShapeView Name=\"Ram\" Top=\"500\" Width=\"300\" Height=\"600\"/>") +
             rows + footer,
         {{"MT", "TVejde", "Ram", "MPF"}, {"MD", "MD", "MD", "MPF"}},
         {cutTitle}},
        {"a page header taller than the room leaves the rows no page",
         Band("TfrxPageHeader", "H", 1100, "", Bottom("HDole", 1050)) + rows + footer,
         {{"MH", "MPF"}},
         {cutHeader, "Pod záhlavím stránky nezbývá místo nad patičkou; pás D se netiskne"}},
        // Page 1 without the page header takes the data header and 48 rows; page 2 has the page header,
        // the data header cut below it (its text, 7 units of 18 above the footer, left out whole), and no
        // room for the rest.
        {"a header printed again on a new page is cut like the page header",
         Band("TfrxPageHeader", "H", 1000, "PrintOnFirstPage=\"False\"") +
             Band("TfrxHeader", "DH", 40, "ReprintOnNewPage=\"True\"") +
             Band("TfrxMasterData", "D", 20, "RowCount=\"60\"") + footer,
         {Concat({"MDH"}, std::vector<std::string>(48, "MD"), {"MPF"}), {"MH", "MPF"}},
         {"Pás DH je vyšší než místo nad patičkou stránky; jeho spodní část se netiskne",
          "Pod záhlavím stránky nezbývá místo nad patičkou; pás D se netiskne"}},
        {"a title after the header goes on over pages",
         Band("TfrxReportTitle", "T", 1100, "", Bottom("TDole", 1050)) + Band("TfrxPageHeader", "H", 100) +
             rows + footer,
         {{"MH", "MT", "MPF"}, {"MH", "TDole", "MD", "MD", "MD", "MPF"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool titleAfterHeader = std::string(c.name).find("after the header") != std::string::npos;
        TfrxReport report;
        const std::string xml = "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" "
                                "PaperHeight=\"297\" LeftMargin=\"10\" "
                                "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\"" +
                                std::string(titleAfterHeader ? " TitleBeforeHeader=\"False\"" : "") + ">" +
                                c.bands + "</TfrxReportPage></TfrxReport>";
        ASSERT_TRUE(report.LoadFromBytes(QByteArray::fromStdString(xml))) << report.LoadError();
        report.PrepareReport();
        const auto& prepared = report.PreparedReport();
        std::vector<std::vector<std::string>> pages;
        for (const auto& page : prepared.Pages) {
            pages.push_back(NamesOn(page));
            for (const auto& item : page.Items) {
                if (item.Def->Name == "MPF") {
                    EXPECT_NEAR(item.Rect.top(), FooterTop, 0.01);
                    continue;
                }
                EXPECT_LE(item.Rect.bottom(), FooterTop + 0.01) << item.Def->Name.toStdString();
            }
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(prepared.Warnings, c.notes);
    }
}

/*
 * Checks TClientDataSetReportSource, through which a TfrxReport reads rows and field values from a
 * TClientDataSet, handed to the report either directly or wrapped in a source object. Each test
 * loads a layout from a test file or inline XML, prepares the report, and compares the texts of
 * the prepared items, gathered by MemoTexts or AllTexts. The cases cover field texts under display
 * formats, exact filters on 64-bit integers, master-detail and subdetail links, currency totals,
 * empty and closed data sets, and preparing without moving the data set's cursor.
 */
#include "platform/gui/report/TClientDataSetReportSource.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Payroll rows with a calculated check-box column "KrizekVysoka" ("X" for amounts over 20000).
void FillPayroll(TClientDataSet& ds, int rows)
{
    ds.FieldDefs().Add("Jmeno", TFieldType::ftString, 30);
    ds.FieldDefs().Add("Hruba", TFieldType::ftCurrency);
    ds.FieldDefs().Add("Nastup", TFieldType::ftDate);
    ds.CreateFields();
    auto krizek = std::make_unique<TStringField>(1);
    krizek->SetFieldName("KrizekVysoka");
    krizek->SetCalculated(true);
    ds.AddField(std::move(krizek));
    // Runs for each row: the calculated field gets X when the gross amount exceeds 1500. With the
    // amounts below, row 1 (1000,5) gets an empty text and row 2 (2000,5) gets X.
    ds.OnCalcFields = [](TClientDataSet& d) {
        d.FieldByName("KrizekVysoka")
            ->SetAsString(d.FieldByName("Hruba")->AsCurrency() > Currency::FromInt(1500) ? "X" : "");
    };
    ds.CreateDataSet();
    for (int i = 1; i <= rows; ++i) {
        ds.Append();
        ds.FieldByName("Jmeno")->SetAsString("Zaměstnanec " + std::to_string(i));
        // Row i earns 1000 × i plus the FromUnits(5000) part, which the expected texts show as
        // 0,5, so row 1 prints as 1000,5.
        ds.FieldByName("Hruba")->SetAsCurrency(Currency::FromInt(1000 * i) + Currency::FromUnits(5000));
        // The day is i % 28 + 1, so row 1 starts on day 2 and row 2 on day 3.
        ds.FieldByName("Nastup")->SetAsDateTime(EncodeDate(2020, 1, i % 28 + 1));
        ds.Post();
    }
}

// Gathers the text of every prepared item whose defining object has the given name, in page and
// item order: one entry for each row printed by its band.
std::vector<std::string> MemoTexts(const TfrxReport& report, const QString& name)
{
    std::vector<std::string> texts;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            if (item.Def->Name == name)
                texts.push_back(item.Text.toStdString());
    return texts;
}

} // namespace

TEST(TClientDataSetReportSource, PrintsEveryRowAndLeavesTheDataSetWhereItStood)
{
    TClientDataSet ds;
    FillPayroll(ds, 60);
    struct Case
    {
        int recNo;
        bool eof;
    };
    // Cursor positions to restore: a middle row, past the end (row 60 followed by Next sets Eof),
    // and the first row.
    const Case cases[] = {{17, false}, {60, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recNo);
        ds.SetRecNo(c.recNo);
        if (c.eof)
            ds.Next();
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
        report.AddDataSet("Report", ds);
        report.PrepareReport();
        // The 60 rows fill 3 pages with the layout from that file.
        EXPECT_EQ(report.PreparedPageCount(), 3);
        const auto names = MemoTexts(report, "MemoJmeno");
        ASSERT_EQ(names.size(), 60u);
        EXPECT_EQ(names.front(), "Zaměstnanec 1");
        EXPECT_EQ(names.back(), "Zaměstnanec 60");
        // Preparing walks every row from the first, yet the row number and the Eof flag must come
        // back unchanged.
        EXPECT_EQ(ds.RecNo(), c.recNo);
        EXPECT_EQ(ds.Eof(), c.eof);
    }
}

TEST(TClientDataSetReportSource, GivesFieldTextsAndTypedValuesForDisplayFormats)
{
    TClientDataSet ds;
    FillPayroll(ds, 2);
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromBytes(
        "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"D\" Height=\"20\" "
        "DataSetName=\"Mzdy\">"
        "<TfrxMemoView Name=\"A\" Text=\"[Mzdy.&quot;Jmeno&quot;]: [Mzdy.Hruba] / [Mzdy.NASTUP]\"/>"
        "<TfrxMemoView Name=\"B\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
        "Text=\"[Mzdy.Hruba]\"/>"
        "<TfrxMemoView Name=\"K\" Text=\"[[Mzdy.KrizekVysoka]]\"/>"
        "<TfrxMemoView Name=\"C\" DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"d. m. yyyy\" "
        "Text=\"[Mzdy.Nastup]\"/></TfrxMasterData></TfrxReportPage></TfrxReport>"));
    report.AddDataSet("Mzdy", std::make_shared<TClientDataSetReportSource>(ds));
    report.PrepareReport();
    // Field names match whatever their case (NASTUP) and in quoted form. Without a display format
    // a value prints as plain text, with a comma as decimal separator and the date as dd.mm.yyyy.
    EXPECT_EQ(MemoTexts(report, "A"), (std::vector<std::string>{"Zaměstnanec 1: 1000,5 / 02.01.2020",
                                                                "Zaměstnanec 2: 2000,5 / 03.01.2020"}));
    // %2.2n prints two decimals and groups thousands with a no-break space.
    EXPECT_EQ(MemoTexts(report, "B"), (std::vector<std::string>{"1\u00A0000,50", "2\u00A0000,50"}));
    EXPECT_EQ(MemoTexts(report, "C"), (std::vector<std::string>{"2. 1. 2020", "3. 1. 2020"}));
    // The outer brackets in the layout are literal text, which leaves [] for row 1 and [X] for row
    // 2.
    EXPECT_EQ(MemoTexts(report, "K"), (std::vector<std::string>{"[]", "[X]"}));
    EXPECT_TRUE(report.Warnings().empty());
}

// A filter on an i8 column compares its whole numbers exactly: two values that one double holds stay apart.
TEST(TClientDataSetReportSource, FiltersAnI8ColumnWithoutLosingMatchingRows)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("Cislo", TFieldType::ftLargeint);
    ds.CreateDataSet();
    // All three lie beyond 2^53, and the first two convert to the same double, so any comparison
    // made through double could not tell them apart.
    for (const std::int64_t cislo :
         {std::int64_t{9'000'000'000'000'000'000}, std::int64_t{9'000'000'000'000'000'001},
          std::int64_t{9'223'372'036'854'775'807}}) {
        ds.Append();
        ds.FieldByName("Cislo")->SetAsLargeInt(cislo);
        ds.Post();
    }
    struct Case
    {
        const char* filter;
        std::vector<std::string> printed;
    };
    // The filters are XML-escaped because they sit in an attribute; unescaped they read
    // <R."Cislo"> = 9000000000000000001 and so on. Each of =, <>, > and < must keep the two
    // neighbouring values apart.
    const Case cases[] = {
        {"&lt;R.&quot;Cislo&quot;&gt; = 9000000000000000001", {"9000000000000000001"}},
        {"&lt;R.&quot;Cislo&quot;&gt; &lt;&gt; 9000000000000000000",
         {"9000000000000000001", "9223372036854775807"}},
        {"&lt;R.&quot;Cislo&quot;&gt; &gt; 9000000000000000000",
         {"9000000000000000001", "9223372036854775807"}},
        {"&lt;R.&quot;Cislo&quot;&gt; &lt; 9223372036854775807",
         {"9000000000000000000", "9000000000000000001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        TfrxReport report;
        ASSERT_TRUE(
            report.LoadFromBytes(QByteArray("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData "
                                            "Name=\"D\" Height=\"20\" DataSetName=\"R\" Filter=\"") +
                                 c.filter +
                                 "\"><TfrxMemoView Name=\"A\" Width=\"300\" Height=\"18\" "
                                 "Text=\"[R.Cislo]\"/></TfrxMasterData></TfrxReportPage></TfrxReport>"));
        report.AddDataSet("R", ds);
        report.PrepareReport();
        EXPECT_EQ(MemoTexts(report, "A"), c.printed);
        EXPECT_TRUE(report.Warnings().empty());
    }
}

TEST(TClientDataSetReportSource, ListsItsFieldsAndReadsEmptyOrClosedDataSetsAsNoRows)
{
    TClientDataSet ds;
    FillPayroll(ds, 0);
    TClientDataSetReportSource source(ds);
    // Names come in definition order, with the calculated field last.
    EXPECT_EQ(source.FieldNames(), (std::vector<std::string>{"Jmeno", "Hruba", "Nastup", "KrizekVysoka"}));
    // Lookup ignores case; an unknown name gives -1.
    EXPECT_EQ(source.FieldIndex("hruba"), 1);
    EXPECT_EQ(source.FieldIndex("Neni"), -1);
    source.First();
    EXPECT_TRUE(source.Eof());
    // With no current row, a field's text is empty.
    EXPECT_EQ(source.FieldText(0), "");

    TClientDataSet closed;
    TClientDataSetReportSource closedSource(closed);
    closedSource.First();
    EXPECT_TRUE(closedSource.Eof());
    // A data set that was never opened reads as having no rows, and going to its own bookmark must
    // not throw.
    closedSource.GotoBookmark(closedSource.GetBookmark());
}

namespace {

// Firms and their people, the people linked to the firm they work for through the data-set link.
struct TFirmsAndPeople
{
    TClientDataSet Firmy, Osoby;

    // Osoby is indexed and linked on Id, so while Firmy stands on a firm it shows only that firm's
    // people: Alfa (1) has Adam and Bara, Beta (2) has nobody, and Gama (3) has Cyril.
    TFirmsAndPeople()
    {
        Firmy.FieldDefs().Add("Id", TFieldType::ftInteger);
        Firmy.FieldDefs().Add("Nazev", TFieldType::ftString, 20);
        Firmy.CreateDataSet();
        for (auto [id, nazev] :
             std::vector<std::pair<int, const char*>>{{1, "Alfa"}, {2, "Beta"}, {3, "Gama"}}) {
            Firmy.Append();
            Firmy.FieldByName("Id")->SetAsInteger(id);
            Firmy.FieldByName("Nazev")->SetAsString(nazev);
            Firmy.Post();
        }
        Osoby.FieldDefs().Add("Id", TFieldType::ftInteger);
        Osoby.FieldDefs().Add("Jmeno", TFieldType::ftString, 20);
        Osoby.FieldDefs().Add("Mzda", TFieldType::ftCurrency);
        Osoby.CreateDataSet();
        for (auto [id, jmeno, mzda] : std::vector<std::tuple<int, const char*, int>>{
                 {3, "Cyril", 300}, {1, "Adam", 100}, {1, "Bara", 250}}) {
            Osoby.Append();
            Osoby.FieldByName("Id")->SetAsInteger(id);
            Osoby.FieldByName("Jmeno")->SetAsString(jmeno);
            Osoby.FieldByName("Mzda")->SetAsCurrency(Currency::FromInt(mzda));
            Osoby.Post();
        }
        Osoby.SetIndexFieldNames("Id");
        Osoby.SetMasterSource(&Firmy);
        Osoby.SetMasterFields("Id");
    }
};

// Every prepared item's text, in page and item order, whatever band produced it.
std::vector<std::string> AllTexts(const TfrxReport& report)
{
    std::vector<std::string> texts;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            texts.push_back(item.Text.toStdString());
    return texts;
}

} // namespace

TEST(TClientDataSetReportSource, WalksEachMastersOwnDetailRowsThroughTheLink)
{
    struct Case
    {
        const char* printIfDetailEmpty;
        std::vector<std::string> expected;
    };
    // With PrintIfDetailEmpty False, Beta is left out because it has nobody; with True its master
    // row prints alone, without the detail header or footer. [Line#] restarts at 1 for each firm.
    // The detail footer sums one firm (100 + 250 = 350, then 300), and the master footer's total
    // over DD comes to 650.
    const Case cases[] = {
        {"False",
         {"F:Alfa", "lidé", "1 Adam", "2 Bara", "n=2 s=350", "F:Gama", "lidé", "1 Cyril", "n=1 s=300",
          "celkem 650"}},
        {"True",
         {"F:Alfa", "lidé", "1 Adam", "2 Bara", "n=2 s=350", "F:Beta", "F:Gama", "lidé", "1 Cyril",
          "n=1 s=300", "celkem 650"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printIfDetailEmpty);
        TFirmsAndPeople data;
        // The master cursor starts on Beta and must be back there after preparing.
        data.Firmy.SetRecNo(2);
        TfrxReport report;
        const std::string xml =
            std::string("<TfrxReport><TfrxReportPage Name=\"P\">"
                        "<TfrxMasterData Name=\"M\" Top=\"10\" Height=\"20\" DataSetName=\"Firmy\" "
                        "PrintIfDetailEmpty=\"") +
            c.printIfDetailEmpty +
            "\"><TfrxMemoView Name=\"A\" Width=\"200\" Height=\"18\" "
            "Text=\"F:[Firmy.Nazev]\"/></TfrxMasterData>"
            "<TfrxHeader Name=\"DH\" Top=\"40\" Height=\"20\"><TfrxMemoView Name=\"B\" Width=\"200\" "
            "Height=\"18\" Text=\"lidé\"/></TfrxHeader>"
            "<TfrxDetailData Name=\"DD\" Top=\"70\" Height=\"20\" DataSetName=\"Osoby\"><TfrxMemoView "
            "Name=\"C\" "
            "Width=\"200\" Height=\"18\" Text=\"[Line#] [Osoby.Jmeno]\"/></TfrxDetailData>"
            "<TfrxFooter Name=\"DF\" Top=\"100\" Height=\"20\"><TfrxMemoView Name=\"D\" Width=\"200\" "
            "Height=\"18\" Text=\"n=[COUNT(DD)] s=[SUM(&lt;Osoby.&quot;Mzda&quot;&gt;,DD)]\"/></TfrxFooter>"
            "<TfrxFooter Name=\"MF\" Top=\"130\" Height=\"20\"><TfrxMemoView Name=\"E\" Width=\"200\" "
            "Height=\"18\" Text=\"celkem [SUM(&lt;Osoby.&quot;Mzda&quot;&gt;,DD)]\"/></TfrxFooter>"
            "</TfrxReportPage></TfrxReport>";
        ASSERT_TRUE(report.LoadFromBytes(QByteArray::fromStdString(xml)));
        report.AddDataSet("Firmy", data.Firmy);
        report.AddDataSet("Osoby", data.Osoby);
        report.PrepareReport();
        EXPECT_EQ(AllTexts(report), c.expected);
        EXPECT_TRUE(report.Warnings().empty());
        EXPECT_EQ(data.Firmy.RecNo(), 2);
    }
}

TEST(TClientDataSetReportSource, TotalsAmountsOfACurrencyFieldWithoutBinaryDrift)
{
    struct Case
    {
        TFieldType type;
        const char* expected;
    };
    // A hundred rows of 0,10: summed as binary floats they make 9,99999999999998.
    const Case cases[] = {
        {TFieldType::ftCurrency, "10"}, {TFieldType::ftBCD, "10"}, {TFieldType::ftFloat, "9,99999999999998"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TClientDataSet ds;
        ds.FieldDefs().Add("Castka", c.type);
        ds.CreateDataSet();
        for (int i = 0; i < 100; ++i) {
            ds.Append();
            // Each amount is set as the double 0.1. Currency and BCD fields must then total
            // exactly 10, while ftFloat keeps the binary drift, so the sum depends on the field's
            // type.
            ds.FieldByName("Castka")->SetAsFloat(0.1);
            ds.Post();
        }
        TfrxReport report;
        // The master band has no objects; it only steps through the rows for the summary's SUM
        // over band D.
        ASSERT_TRUE(report.LoadFromBytes(
            "<TfrxReport><TfrxReportPage Name=\"P\">"
            "<TfrxMasterData Name=\"D\" Top=\"10\" Height=\"5\" DataSetName=\"R\"/>"
            "<TfrxReportSummary Name=\"S\" Top=\"40\" Height=\"20\"><TfrxMemoView Name=\"T\" Width=\"200\" "
            "Height=\"18\" Text=\"[SUM(&lt;R.&quot;Castka&quot;&gt;,D)]\"/></TfrxReportSummary>"
            "</TfrxReportPage></TfrxReport>"));
        report.AddDataSet("R", ds);
        report.PrepareReport();
        EXPECT_EQ(MemoTexts(report, "T"), std::vector<std::string>{c.expected});
    }
}

TEST(TClientDataSetReportSource, NestsSubdetailRowsUnderTheirDetailRow)
{
    TFirmsAndPeople data;
    // Deductions are linked to Osoby by Jmeno, one level below the firm-to-people link, so each
    // deduction appears only under its person, and only while that person's firm is current.
    TClientDataSet srazky;
    srazky.FieldDefs().Add("Jmeno", TFieldType::ftString, 20);
    srazky.FieldDefs().Add("Druh", TFieldType::ftString, 20);
    srazky.CreateDataSet();
    for (auto [jmeno, druh] : std::vector<std::pair<const char*, const char*>>{
             {"Bara", "exekuce"}, {"Adam", "stravenky"}, {"Bara", "půjčka"}}) {
        srazky.Append();
        srazky.FieldByName("Jmeno")->SetAsString(jmeno);
        srazky.FieldByName("Druh")->SetAsString(druh);
        srazky.Post();
    }
    srazky.SetIndexFieldNames("Jmeno");
    srazky.SetMasterSource(&data.Osoby);
    srazky.SetMasterFields("Jmeno");
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromBytes(
        "<TfrxReport><TfrxReportPage Name=\"P\">"
        "<TfrxMasterData Name=\"M\" Top=\"10\" Height=\"20\" DataSetName=\"Firmy\">"
        "<TfrxMemoView Name=\"A\" Width=\"200\" Height=\"18\" Text=\"[Firmy.Nazev]\"/></TfrxMasterData>"
        "<TfrxDetailData Name=\"DD\" Top=\"40\" Height=\"20\" DataSetName=\"Osoby\">"
        "<TfrxMemoView Name=\"B\" Width=\"200\" Height=\"18\" Text=\"- [Osoby.Jmeno]\"/></TfrxDetailData>"
        "<TfrxSubdetailData Name=\"SD\" Top=\"70\" Height=\"20\" DataSetName=\"Srazky\">"
        "<TfrxMemoView Name=\"C\" Width=\"200\" Height=\"18\" Text=\"-- [Srazky.Druh]\"/></TfrxSubdetailData>"
        "</TfrxReportPage></TfrxReport>"));
    report.AddDataSet("Firmy", data.Firmy);
    report.AddDataSet("Osoby", data.Osoby);
    report.AddDataSet("Srazky", srazky);
    report.PrepareReport();
    // Beta has nobody and is left out; Cyril has no deductions and is left out, his firm Gama is not.
    EXPECT_EQ(AllTexts(report), (std::vector<std::string>{"Alfa", "- Adam", "-- stravenky", "- Bara",
                                                          "-- exekuce", "-- půjčka", "Gama"}));
}

#include "platform/gui/report/TReportTemplate.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"
#include "support/qt/CanonicalXmlText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* name)
{
    return QByteArray::fromStdString(ReadFile(TestData(std::string("report/") + name)));
}

} // namespace

TEST(TReportTemplate, KeepsUnknownElementsAndAttributesThroughReadAndWrite)
{
    const QByteArray original = Fixture("unknown-elements.fr3");
    TReportTemplate t;
    QString error;
    ASSERT_TRUE(t.LoadFromBytes(original, error)) << error.toStdString();
    const QByteArray written = t.SaveToBytes();
    EXPECT_EQ(CanonicalXmlText(written), CanonicalXmlText(original));

    // The written file reads back to the same tree, newlines and quotes in attributes included.
    TReportTemplate again;
    ASSERT_TRUE(again.LoadFromBytes(written, error));
    const TReportElement* memo = again.Root().FindByName("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Attribute("Text"), QString::fromUtf8("Řádek 1\r\nŘádek 2 & \"uvozovky\""));
    EXPECT_EQ(memo->Attribute("Highlight.Condition"), "Value < 0");
    EXPECT_NE(again.Root().FindByName("BarCode1"), nullptr);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
}

TEST(TReportTemplate, ReportsDamagedTemplatesAndStaysEmpty)
{
    struct Case
    {
        const char* file;
        const char* errorPart;
    };
    const Case cases[] = {
        {"not-xml.fr3", "není platné XML"},
        {"wrong-root.fr3", "TfrxDialogForm"},
        {"truncated.fr3", "není platné XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TReportTemplate t;
        QString error;
        ASSERT_TRUE(t.LoadFromBytes(Fixture("title-header-master-footer-summary.fr3"), error));
        EXPECT_FALSE(t.LoadFromBytes(Fixture(c.file), error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        EXPECT_TRUE(t.Pages().empty());
        EXPECT_EQ(t.Root().Name(), "TfrxReport");
    }
}

TEST(TReportTemplate, ATemplateNameHoldingAFifoOrADeviceIsNamedNotWaitedOn)
{
    TTempFolder folder;
    const std::string roura = folder.File("roura.fr3");
    ASSERT_EQ(::mkfifo(roura.c_str(), 0600), 0);
    const std::string nuly = folder.File("nuly.fr3");
    ASSERT_EQ(::symlink("/dev/zero", nuly.c_str()), 0);
    for (const std::string& path : {roura, nuly}) {
        SCOPED_TRACE(path);
        TReportTemplate t;
        QString error;
        EXPECT_FALSE(t.LoadFromFile(QString::fromStdString(path), error));
        EXPECT_EQ(error.toStdString(), "Soubor " + path + " nelze přečíst: není to obyčejný soubor");
        EXPECT_TRUE(t.Pages().empty());
    }
    QString error;
    TReportTemplate t;
    EXPECT_FALSE(t.LoadFromFile(QString::fromStdString(folder.File("chybi.fr3")), error));
    EXPECT_EQ(error.toStdString(), "Šablonu reportu " + folder.File("chybi.fr3") +
                                       " nelze otevřít: Soubor nebo složka neexistuje");
}

TEST(TReportTemplate, ReadsNoExternalEntities)
{
    TTempFolder folder;
    WriteFile(folder.File("secret.txt"), "TAJNE");
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE TfrxReport [<!ENTITY x SYSTEM \"file://" +
                            folder.File("secret.txt") +
                            "\">]>\n<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" "
                            "Height=\"20\"><TfrxMemoView Name=\"M\" Text=\"a\"/></TfrxReportTitle>&x;"
                            "</TfrxReportPage></TfrxReport>";
    TReportTemplate t;
    QString error;
    t.LoadFromBytes(QByteArray::fromStdString(xml), error);
    EXPECT_FALSE(t.SaveToBytes().contains("TAJNE"));
}

TEST(TReportTemplate, NewTemplateHasOneA4PageAndUniqueNamesCountOn)
{
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    ASSERT_EQ(t.Pages().size(), 1u);
    EXPECT_EQ(t.Pages()[0]->Number("PaperWidth", 0), 210);
    EXPECT_EQ(t.Pages()[0]->Number("PaperHeight", 0), 297);
    EXPECT_EQ(t.UniqueName("Page"), "Page2");
    t.Pages()[0]->AddChild("TfrxMemoView")->SetAttribute("Name", "Memo1");
    EXPECT_EQ(t.UniqueName("Memo"), "Memo2");
}

TEST(TReportTemplate, SavesToFileAndReadsBack)
{
    TTempFolder folder;
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    t.Pages()[0]->SetNumber("LeftMargin", 12.5);
    t.SaveToFile(QString::fromStdString(folder.File("a.fr3")));
    TReportTemplate back;
    QString error;
    ASSERT_TRUE(back.LoadFromFile(QString::fromStdString(folder.File("a.fr3")), error));
    EXPECT_EQ(back.Pages()[0]->Attribute("LeftMargin"), "12.5");
    EXPECT_THROW(t.SaveToFile(QString::fromStdString(folder.File("missing/a.fr3"))), Exception);
}

TEST(TReportTemplate, KeepsCarriageReturnsInTextThroughSaveAndLoad)
{
    const char* const texts[] = {"a\rb", "\r", "a\r\nb\r", "  odsazeno\r"};
    for (const char* text : texts) {
        SCOPED_TRACE(QString::fromUtf8(text).toUtf8().toPercentEncoding().toStdString());
        TReportTemplate t = TReportTemplate::NewWithA4Page();
        t.Pages()[0]->AddChild("TfrxMemoView")->SetText(QString::fromUtf8(text));
        const QByteArray saved = t.SaveToBytes();
        TReportTemplate back;
        QString error;
        ASSERT_TRUE(back.LoadFromBytes(saved, error)) << error.toStdString();
        EXPECT_EQ(back.Pages()[0]->FindChild("TfrxMemoView")->Text(), QString::fromUtf8(text));
        EXPECT_EQ(back.SaveToBytes(), saved);
    }
}

TEST(TReportTemplate, RefusesATemplateNestedTooDeepWithoutExhaustingTheStack)
{
    constexpr int Depth = 200'000;
    QByteArray xml = "<TfrxReport>";
    xml += QByteArray("<a>").repeated(Depth) + QByteArray("</a>").repeated(Depth) + "</TfrxReport>";
    TReportTemplate t;
    QString error;
    EXPECT_FALSE(t.LoadFromBytes(xml, error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("vnořena hlouběji"))) << error.toStdString();
    EXPECT_TRUE(t.Pages().empty());

    // A tree built deep in memory is freed without recursion as well.
    auto root = std::make_unique<TReportElement>("TfrxReport");
    TReportElement* e = root.get();
    for (int i = 0; i < Depth; ++i)
        e = e->AddChild("a");
    root.reset();
}

// Both caps refuse while the template is read, before its tree grows; the shipped templates stay far below.
TEST(TReportTemplate, RefusesATemplateOverTheSizeOrElementCap)
{
    struct Case
    {
        const char* name;
        QByteArray xml;
        const char* errorPart;
    };
    const QByteArray band = "<TfrxMasterData Name=\"M\" Height=\"1\"/>";
    const Case cases[] = {
        {"over 16 MB", "<TfrxReport Tag=\"" + QByteArray(MaxTemplateBytes, 'x') + "\"/>", "má 17 MB"},
        {"one element too many",
         "<TfrxReport><TfrxReportPage Name=\"P\">" + band.repeated(MaxTemplateElements - 1) +
             "</TfrxReportPage></TfrxReport>",
         "více než 50000 prvků"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TReportTemplate t;
        QString error;
        EXPECT_FALSE(t.LoadFromBytes(c.xml, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        EXPECT_TRUE(t.Pages().empty());
    }
    // At the cap itself the template is read.
    TReportTemplate t;
    QString error;
    EXPECT_TRUE(t.LoadFromBytes("<TfrxReport><TfrxReportPage Name=\"P\">" +
                                    band.repeated(MaxTemplateElements - 2) + "</TfrxReportPage></TfrxReport>",
                                error))
        << error.toStdString();
}

// The fuzz target's inputs, kept in the corpus: each loads and saves to bytes that load to the same bytes,
// or is refused with a reason.
TEST(TReportTemplate, FuzzCorpusInputsLoadAndSaveStablyOrAreRefused)
{
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestData("report/corpus"))) {
        SCOPED_TRACE(entry.path().filename().string());
        TReportTemplate t;
        QString error;
        if (!t.LoadFromBytes(QByteArray::fromStdString(ReadFile(entry.path().string())), error)) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ++loaded;
        // Its expressions are parsed and prepared; one nested too deep is only a note.
        TfrxReport report;
        ASSERT_TRUE(report.LoadFromBytes(t.SaveToBytes()));
        report.PrepareReport();
        const QByteArray saved = t.SaveToBytes();
        TReportTemplate again;
        ASSERT_TRUE(again.LoadFromBytes(saved, error)) << error.toStdString();
        EXPECT_EQ(again.SaveToBytes(), saved);
    }
    EXPECT_GE(loaded, 5);
}

TEST(TReportElement, FormatsNumbersWithoutExponentOrTrailingZeros)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {{18.89765, "18.89765"}, {0, "0"},
                          {-2.5, "-2.5"},         {1e-9, "0"},
                          {718.1107, "718.1107"}, {1234567.0, "1234567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatReportNumber(c.value), c.text);
    }
    double v = 0;
    EXPECT_TRUE(ParseReportNumber("3,5", v));
    EXPECT_EQ(v, 3.5);
    EXPECT_FALSE(ParseReportNumber("abc", v));
}

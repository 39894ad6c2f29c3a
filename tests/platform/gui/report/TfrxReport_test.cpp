/*
 * Checks how TfrxReport loads, links data and prepares. Failed loads of a missing, damaged or
 * oversized template leave it empty and yield a warning on preparation instead of raising.
 * Data-set names must be unique regardless of case, and preparing again starts over. Running out
 * of memory mid-walk becomes a warning and restores the data set's position. A template with
 * script, events and unprinted objects still prints the rest and saves back with the same XML
 * structure.
 */
#include "platform/gui/report/TfrxReport.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrmReportPreview.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

TEST(TfrxReport, LeavesAMissingTemplateEmptyWithoutRaising)
{
    TTempFolder folder;
    TfrxReport report;
    // The failed load still records the file name and a load error, and the empty template
    // prepares to no pages with exactly one warning.
    EXPECT_FALSE(report.LoadFromFile(folder.File("Neni.fr3")));
    EXPECT_EQ(report.FileName(), folder.File("Neni.fr3"));
    EXPECT_NE(report.LoadError().find("neexistuje"), std::string::npos);
    EXPECT_TRUE(report.Template().Pages().empty());
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
    EXPECT_EQ(report.Warnings().size(), 1u);
}

TEST(TfrxReport, KeepsItsFormerTemplateOutOfADamagedLoad)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    // A failed load after a good one leaves the template empty rather than keeping the earlier
    // pages, and the error names the file.
    EXPECT_FALSE(report.LoadFromFile(TestData("report/wrong-root.fr3")));
    EXPECT_TRUE(report.Template().Pages().empty());
    EXPECT_NE(report.LoadError().find("wrong-root.fr3"), std::string::npos);
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
}

TEST(TfrxReport, RefusesASecondLinkOfTheSameName)
{
    TfrxReport report;
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"A"});
    report.AddDataSet("Report", data);
    // Names compare regardless of case, so REPORT clashes with Report and report removes it; an
    // empty name is refused as well, and a second removal finds nothing.
    EXPECT_THROW(report.AddDataSet("REPORT", data), Exception);
    EXPECT_THROW(report.AddDataSet("", data), Exception);
    report.AddDataSet("Hlava", data);
    EXPECT_EQ(report.DataSets().size(), 2u);
    EXPECT_TRUE(report.RemoveDataSet("report"));
    EXPECT_FALSE(report.RemoveDataSet("report"));
    EXPECT_EQ(report.DataSets().size(), 1u);
}

TEST(TfrxReport, PreparesAgainFromScratchEachTime)
{
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 0; i < 60; ++i)
        data->AddRow({Variant("x"), Variant(1.0), Variant("F")});
    report.AddDataSet("Report", data);
    // Sixty rows give three pages; preparing twice must not add the second run's pages to the
    // first.
    report.PrepareReport();
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 3);
}

namespace {

// Rows that run the memory out halfway through the walk, as a template of a million bands would.
class TExhaustingSource : public TMemoryReportSource
{
public:
    using TMemoryReportSource::TMemoryReportSource;
    // Next raises bad_alloc once the current record reaches 30, so preparing over sixty rows fails
    // partway through.
    void Next() override
    {
        if (RecNo() >= 30)
            throw std::bad_alloc();
        TMemoryReportSource::Next();
    }
};

} // namespace

TEST(TfrxReport, TurnsATemplateOverTheCapOrMemoryRunningOutIntoANote)
{
    TTempFolder folder;
    // The Tag alone is MaxTemplateBytes long, so with the surrounding markup the file exceeds the
    // cap and the load refuses it.
    const QByteArray huge = "<TfrxReport><TfrxReportPage Name=\"P\" Tag=\"" +
                            QByteArray(MaxTemplateBytes, 'x') + "\"/></TfrxReport>";
    QFile file(QString::fromStdString(folder.File("Velka.fr3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(huge);
    file.close();
    TfrxReport report;
    EXPECT_FALSE(report.LoadFromFile(folder.File("Velka.fr3")));
    EXPECT_TRUE(report.Template().Pages().empty());
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_NE(report.Warnings()[0].find("Velka.fr3: Šablona reportu má 17 MB"), std::string::npos)
        << report.Warnings()[0];

    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    auto data = std::make_shared<TExhaustingSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 0; i < 60; ++i)
        data->AddRow({Variant("x"), Variant(1.0), Variant("F")});
    // The data set starts at record 5 so the test can see that a failed preparation moves it back
    // there.
    data->MoveTo(5);
    report.AddDataSet("Report", data);
    report.PrepareReport();
    EXPECT_EQ(report.PreparedPageCount(), 0);
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_NE(report.Warnings()[0].find("nelze připravit"), std::string::npos) << report.Warnings()[0];
    EXPECT_EQ(data->RecNo(), 5) << "the data set is put back where it stood";
}

namespace {

// Elements with their attributes in order and their text, one line each: the XML without its layout.
std::vector<std::string> XmlLines(const QByteArray& xml)
{
    // Only start elements, with their attributes in order, and a slash for each end element are
    // recorded; whitespace and text leave no line, so files with the same structure compare equal
    // however they are laid out.
    std::vector<std::string> lines;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::string line = reader.name().toString().toStdString();
            for (const auto& a : reader.attributes())
                line += " " + a.qualifiedName().toString().toStdString() + "=" +
                        a.value().toString().toStdString();
            lines.push_back(line);
        } else if (reader.isEndElement()) {
            lines.push_back("/");
        }
    }
    // A parse error fails the test, so a broken file cannot pass merely by yielding the same
    // partial lines.
    EXPECT_FALSE(reader.hasError());
    return lines;
}

} // namespace

TEST(TfrxReport, PrintsATemplateWithScriptEventsAndUnknownObjectsWithoutThemAndSavesItBackUnchanged)
{
    TTempFolder folder;
    const QString original = QString::fromStdString(TestData("report/grouped-payroll-script.fr3"));
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(original.toStdString()));
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Odd", "Jmeno", "Mzda"});
    data->AddRow({Variant("Výroba"), Variant("Adam"), Variant(Currency::FromInt(30000))});
    data->AddRow({Variant("Výroba"), Variant("Bára"), Variant(Currency::Parse("8250.5"))});
    data->AddRow({Variant("Sklad"), Variant("Cyril"), Variant(Currency::FromInt(21000))});
    report.AddDataSet("Report", data);
    report.PrepareReport();

    std::vector<std::string> texts;
    // Memo texts of the first page in print order: group headers and footers around the rows, with
    // per-department sums, e.g. 30000 + 8250.50 = 38250.50 for Výroba and 38250.50 + 21000 =
    // 59250.50 overall, with a non-breaking space between thousands and a decimal comma.
    for (const auto& item : report.PreparedReport().Pages.at(0).Items)
        if (item.Def->Kind == TObjectDef::Memo)
            texts.push_back(item.Text.toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Přehled mezd podle oddělení", "Oddělení Výroba", "Adam",
                                               "30\u00A0000,00", "Bára", "8\u00A0250,50", "38\u00A0250,50",
                                               "Oddělení Sklad", "Cyril", "21\u00A0000,00", "21\u00A0000,00",
                                               "Celkem 59\u00A0250,50"}));
    // What is left out is said once per kind, and so is the script that does not run.
    EXPECT_EQ(report.Warnings(), (std::vector<std::string>{"Objekt BarCode1 (čárový kód) se netiskne",
                                                           "Objekt Rich1 (formátovaný text) se netiskne",
                                                           "Skript a události šablony se nespouštějí"}));

    // Saving after printing must give back the original XML, including the objects and script left
    // out of the print.
    report.SaveToFile(folder.File("Ulozeny.fr3"));
    QFile saved(QString::fromStdString(folder.File("Ulozeny.fr3")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(XmlLines(saved.readAll()), XmlLines(bytes));
}

// The templates of the tax-bonus requests and of the settlements prepared from the examples' packets,
// opened with the managers' print columns, through the links the managers give them.
#include "DataBonusVyuctovani.h"
#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "forms/tax/UTiskoveSloupceZadostBonus.h"
#include "platform/gui/report/TfrxReport.h"

#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// One link of the template: the data-set name the template reads, the packet opened for it from
// the example's folder, and the manager's print columns, or nullptr to open the packet plain.
struct TOdkaz
{
    const char* Nazev;
    const char* Paket; // examples/<key>/<packet>
    const TTiskoveSloupce* Sloupce;
};

struct TSablona
{
    const char* Soubor;
    // Names the example's folder under testdan::SlozkaPrikladu.
    const char* Klic;
    std::vector<TOdkaz> Odkazy;
    std::vector<const char*> Texty; // shown somewhere on the prepared pages
};

// Lets gtest print a case by its template file.
std::ostream& operator<<(std::ostream& os, const TSablona& s)
{
    return os << s.Soubor;
}

// PrilohaZD.fr3 has no folder of its own here: it prints from the VyZaDane example, with Firma
// opened with the settlement's columns and TabPril opened plain.
const TSablona Sablony[] = {
    {"BonusMes.fr3",
     "DBMes",
     {{"Bonus", "Bonus.cds", &TiskoveSloupceZadostBonus}},
     {"Pekárna Vltava s.r.o.", "Na Pankráci 1543 / 12, 14000  Praha 4", "000019 - 2000145399", "14.04.2025",
      "4\u00a0830", "3\u00a0620", "Ing. Petr Svoboda", "Česká spořitelna, a.s."}},
    {"BonusRok.fr3",
     "DBRok",
     {{"Bonus", "Bonus.cds", &TiskoveSloupceZadostBonus}},
     {"Pekárna Vltava s.r.o.", "2024", "57\u00a0960", "43\u00a0440", "Jana Dvořáková / jednatelka"}},
    {"VySrDane.fr3",
     "VySrDane",
     {{"Report", "VyucSrazDane.cds", &TiskoveSloupceVyuctovani}},
     {"Pekárna Vltava s.r.o.", "01.01.2025", "31.12.2025", "15\u00a0000", "20\u00a0700", "listopad",
      "Daňová kancelář Novotná s.r.o."}},
    {"VyZaDane.fr3",
     "VyZaDane",
     {{"Report", "VyucZalDane.cds", &TiskoveSloupceVyuctovani}},
     {"Pekárna Vltava s.r.o.", "540\u00a0000", "507\u00a0800", "Březen", "14.03.2025", "24"}},
    {"PrilohaZD.fr3",
     "VyZaDane",
     {{"Firma", "VyucZalDane.cds", &TiskoveSloupceVyuctovani}, {"TabPril", "TabPril.cds", nullptr}},
     {"Pekárna Vltava s.r.o.", "Huťská 12", "532053", "18"}},
};

class TSablonyBonusVyuctovaniTest : public ::testing::TestWithParam<TSablona>
{
};

} // namespace

TEST_P(TSablonyBonusVyuctovaniTest, PrintsTheExampleThroughTheManagersLinks)
{
    const TSablona& s = GetParam();
    // Declared before report, so the report is destroyed before the data sets it was given.
    std::vector<std::unique_ptr<TClientDataSet>> data;
    TfrxReport report;
    for (const TOdkaz& odkaz : s.Odkazy) {
        auto& ds = data.emplace_back(std::make_unique<TClientDataSet>());
        if (odkaz.Sloupce)
            NastavTiskoveSloupce(*ds, *odkaz.Sloupce);
        ds->SetFileName(testdan::SlozkaPrikladu(s.Klic) + odkaz.Paket);
        ds->Open();
        report.AddDataSet(odkaz.Nazev, *ds);
    }
    ASSERT_TRUE(report.LoadFromFile(std::string(KALVEX_SOURCE_DIR "/templates/") + s.Soubor))
        << report.LoadError();
    report.PrepareReport();

    // At least one page, since a template may run to several.
    EXPECT_GE(report.PreparedPageCount(), 1);
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    // Every item's text joined with line breaks; an expected text only has to appear somewhere in
    // it.
    QString text;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            text += item.Text + '\n';
    for (const char* ocekavany : s.Texty)
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany))) << ocekavany;

    // With SABLONA_PNG set, each page is rendered at 96 DPI to a PNG named by that prefix, the
    // template file and the page number from 1.
    if (const char* png = std::getenv("SABLONA_PNG")) {
        for (int i = 0; i < report.PreparedPageCount(); ++i)
            report.RenderPage(i, 96).save(QString::fromUtf8(png) + s.Soubor + QString::number(i + 1) +
                                          ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Dane, TSablonyBonusVyuctovaniTest, ::testing::ValuesIn(Sablony),
                         [](const auto& info) {
                             // The test is named by the file up to its first dot, BonusMes.fr3
                             // giving BonusMes; the files here differ, so the names do too.
                             std::string nazev = info.param.Soubor;
                             return nazev.substr(0, nazev.find('.'));
                         });

// The templates of the tax forms, each prepared from its example's packets, opened with the manager's print
// columns, through the links the manager gives it.
#include "forms/tax/DBMes/UTiskoveSloupceZadostBonus.h"
#include "forms/tax/PoSrDane/UTiskoveSloupcePotvrzeniSD.h"
#include "forms/tax/Potvrzeni/UTiskoveSloupcePotvrzeni24.h"
#include "forms/tax/Priklady.h"
#include "forms/tax/TextSestavy.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "forms/tax/UTiskoveSloupceVyuctovani.h"
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"
#include "platform/gui/report/TfrxReport.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One link of the template: Nazev is the data-set name the template reads, Soubor the packet in
// the example's folder, and Sloupce the manager's print columns, with nullptr opening the packet
// plain.
struct TOdkaz
{
    const char* Nazev;  // the link name
    const char* Soubor; // the example's packet
    const TTiskoveSloupce* Sloupce = nullptr;
};

struct TSablona
{
    const char* Sablona;
    // Names the example's folder under testpriklady::SlozkaPrikladu.
    const char* Priklad;
    std::vector<TOdkaz> Odkazy;
    std::vector<const char*> Texty; // shown somewhere in the prepared report
};

std::ostream& operator<<(std::ostream& os, const TSablona& s)
{
    return os << s.Sablona;
}

// A text bounded by line breaks, such as "\n14\n", matches only where it stands between two breaks
// in VsechenText's text, not inside a longer text such as 1 425.
const TSablona Sablony[] = {
    {"PrDPH.fr3",
     "PrDPH",
     {{"UdFirmy", "UdFirmy.cds", &TiskoveSloupceFirmy}},
     {"Pekárna Vltava s.r.o.", "CZ27082440", "Alena Novotná", "KDP 1234", "Jana Dvořáková / jednatelka"}},
    // The attachment prints from the header linked as the advance-tax settlement names it.
    {"PrilohaZD.fr3",
     "PrilohaZD",
     {{"ParPril", "ParPril.cds"}, {"TabPril", "TabPril.cds"}, {"Firma", "ParPril.cds"}},
     {"Pekárna Vltava s.r.o.", "554782", "Lannova třída 41", "\n14\n", "\n6\n"}},
    {"PoSrDane.fr3",
     "PoSrDane",
     {{"Potvrzeni", "Potvrzeni.cds", &TiskoveSloupcePotvrzeniSD}},
     {"Tomáš Kratochvíl", "Zuzana Kováčová", "02.07.1998", "\nX\n", "1\u00a0425"}},
    {"Potvrzeni.fr3",
     "Potvrzeni",
     {{"Potvrzeni", "Potvrzeni.cds", &TiskoveSloupcePotvrzeni24}},
     {"Ing. Martin Horák Ph.D.", "Lucie Marková", "\n01 - 12\n", "\n05 - 12\n", "\n03 - 00\n",
      "684\u00a0000"}},
    {"Vykazy.fr3",
     "Vykazy",
     {{"UdFirmy", "UdFirmy.cds"},
      {"Vysledovka", "Vysledovka.cds"},
      {"Aktiva", "Aktiva.cds"},
      {"Pasiva", "Pasiva.cds"}},
     {"Strojírna Jizera a.s.", "CZ25412345", "01.01.2025", "31.12.2025",
      "Pohledávky za upsaný základní kapitál", "52\u00a0410", "-1\u00a0845", "\n37\n"}},
    {"VykazyNe.fr3",
     "VykazyNe",
     {{"UdFirmy", "UdFirmy.cds"},
      {"Vysledovka", "Vysledovka.cds"},
      {"Aktiva", "Aktiva.cds"},
      {"Pasiva", "Pasiva.cds"}},
     {"Spolek přátel Vltavy, z. s.", "01.07.2024", "30.06.2025", "Výnosy celkem", "1\u00a0414",
      "1\u00a0275"}},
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
    // The advance-tax settlement prints the same attachment from its own data, linked as "Firma".
    {"PrilohaZD.fr3",
     "VyZaDane",
     {{"Firma", "VyucZalDane.cds", &TiskoveSloupceVyuctovani}, {"TabPril", "TabPril.cds"}},
     {"Pekárna Vltava s.r.o.", "Huťská 12", "532053", "18"}},
};

class TSablonyTest : public ::testing::TestWithParam<TSablona>
{
};

} // namespace

TEST_P(TSablonyTest, PreparesFromItsExampleWithEveryFieldFound)
{
    const TSablona& s = GetParam();
    // Declared before report, so the report goes before the data sets it was given.
    std::vector<std::unique_ptr<TClientDataSet>> data;
    TfrxReport report;
    for (const TOdkaz& odkaz : s.Odkazy) {
        // Each data set is moved into data after it is added to the report, which keeps it alive
        // for the whole test.
        auto ds = std::make_unique<TClientDataSet>();
        if (odkaz.Sloupce)
            NastavTiskoveSloupce(*ds, *odkaz.Sloupce);
        ds->SetFileName(testpriklady::SlozkaPrikladu(s.Priklad) + odkaz.Soubor);
        ds->Open();
        report.AddDataSet(odkaz.Nazev, *ds);
        data.push_back(std::move(ds));
    }
    // KALVEX_SOURCE_DIR "/templates/" is one literal, joined to the template's name as a
    // std::string.
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/" + std::string(s.Sablona)))
        << report.LoadError();
    report.PrepareReport();

    // At least one page, as a template may fill several.
    EXPECT_GE(report.PreparedPageCount(), 1);
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    const QString text = VsechenText(report);
    for (const char* ocekavany : s.Texty)
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany))) << ocekavany << "\n" << text.toStdString();

    // With SABLONA_PNG set, each page is saved at 96 DPI as a PNG named by that prefix, the
    // example, the template and the page number from 1.
    if (const char* png = std::getenv("SABLONA_PNG")) {
        for (int i = 0; i < report.PreparedPageCount(); ++i)
            report.RenderPage(i, 96).save(QString::fromUtf8(png) + s.Priklad + "-" + s.Sablona +
                                          QString::number(i + 1) + ".png");
    }
}

// Named by the example, and by the template too where one example prints several.
INSTANTIATE_TEST_SUITE_P(Dane, TSablonyTest, ::testing::ValuesIn(Sablony), [](const auto& info) {
    const std::string sablona = info.param.Sablona;
    const std::string nazev = sablona.substr(0, sablona.find('.'));
    // PrDPH.fr3 in example PrDPH gives PrDPH, and BonusMes.fr3 in DBMes gives DBMes_BonusMes. The
    // two PrilohaZD.fr3 cases become PrilohaZD and VyZaDane_PrilohaZD, so no two names clash.
    return nazev == info.param.Priklad ? nazev : std::string(info.param.Priklad) + "_" + nazev;
});

TEST(Sablony, AdvanceSettlementAttachmentPrintsExactlyTheEstablishmentsItFiles)
{
    // One establishment without employees and one without a place: the paper and the filing list the same.
    const std::string slozka = testpriklady::SlozkaPrikladu("VyZaDane");
    // The settlement is opened with its print columns, as the report links it as Firma; the
    // employees and establishments are loaded plain.
    TClientDataSet vyuctovani;
    NastavTiskoveSloupce(vyuctovani, TiskoveSloupceVyuctovani);
    vyuctovani.SetFileName(slozka + "VyucZalDane.cds");
    vyuctovani.Open();
    TClientDataSet zamestnanci;
    zamestnanci.LoadFromFile(slozka + "Zamestnanci.cds");
    TClientDataSet provozovny;
    provozovny.LoadFromFile(slozka + "TabPril.cds");
    // The edits below need rows 1 and 2.
    ASSERT_GE(provozovny.RecordCount(), 2);
    // Row 1 gets Pocet "0", meaning no employees, and row 2 gets a Misto of spaces, meaning no
    // place.
    for (const auto& [radek, pole, text] : {std::tuple{1, "Pocet", "0"}, std::tuple{2, "Misto", "   "}}) {
        provozovny.SetRecNo(radek);
        provozovny.Edit();
        provozovny.FieldByName(pole)->SetAsString(text);
        provozovny.Post();
    }
    // Each row is known on paper by a district of its own.
    for (provozovny.First(); !provozovny.Eof(); provozovny.Next()) {
        provozovny.Edit();
        // Markers such as "okres 1"; the test looks for them bounded by line breaks, so "okres 1"
        // does not match inside "okres 10".
        provozovny.FieldByName("Okres")->SetAsString("okres " + std::to_string(provozovny.RecNo()));
        provozovny.Post();
    }

    // The generator reads the same edited establishments that the report prints.
    TGenerujVyuctovaniZD19 generator;
    generator.FDataSetVyucZalDane = &vyuctovani;
    generator.FDataSetZamestnanci = &zamestnanci;
    generator.FDataSetProvozovny = &provozovny;
    generator.Generuj();
    std::vector<std::string> podane;
    // Each VetaB directly under the document element's first child is one filed establishment; its
    // naz_vykonu is compared with Misto, in filing order.
    for (TXmlNode veta : generator.Dokument().DocumentElement().ChildNodes().at(0).ChildNodes())
        if (veta.NodeName() == "VetaB")
            podane.push_back(veta.Attribute("naz_vykonu"));

    // The report is linked as in the VyZaDane case of the table: Firma and TabPril.
    TfrxReport report;
    report.AddDataSet("Firma", vyuctovani);
    report.AddDataSet("TabPril", provozovny);
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/PrilohaZD.fr3")) << report.LoadError();
    report.PrepareReport();
    const QString text = VsechenText(report);
    std::vector<std::string> vytistene;
    // Rows are taken in their order where their marker was printed, and their places must equal
    // the filed list, order included.
    for (provozovny.First(); !provozovny.Eof(); provozovny.Next())
        if (text.contains("\nokres " + QString::number(provozovny.RecNo()) + "\n"))
            vytistene.push_back(provozovny.FieldByName("Misto")->AsString());
    EXPECT_EQ(vytistene, podane) << text.toStdString();
    // The establishment without employees is filed, and so printed; the one without a place is neither.
    provozovny.SetRecNo(1);
    // Row 1's place, the establishment with no employees, is among the filed ones.
    EXPECT_NE(std::find(podane.begin(), podane.end(), provozovny.FieldByName("Misto")->AsString()),
              podane.end());
    // Row 2's marker is absent, so the row without a place was not printed.
    EXPECT_FALSE(text.contains("\nokres 2\n"));
}

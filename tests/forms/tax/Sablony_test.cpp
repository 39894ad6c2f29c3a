// The templates of the print-only tax forms and the financial statements, each prepared from its example's
// packets, opened with the manager's print columns, through the links the manager gives it.
#include "Priklady.h"
#include "TextSestavy.h"
#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "forms/tax/UTiskoveSloupcePotvrzeni24.h"
#include "forms/tax/UTiskoveSloupcePotvrzeniSD.h"
#include "platform/gui/report/TfrxReport.h"

#include <QImage>

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TOdkaz
{
    const char* Nazev;  // the link name
    const char* Soubor; // the example's packet
    const TTiskoveSloupce* Sloupce = nullptr;
};

struct TSablona
{
    const char* Sablona;
    const char* Priklad;
    std::vector<TOdkaz> Odkazy;
    std::vector<const char*> Texty; // shown somewhere in the prepared report
};

std::ostream& operator<<(std::ostream& os, const TSablona& s)
{
    return os << s.Sablona;
}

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
     {"Ing. Martin Horák Ph.D.", "Lucie Marková", "xxxxxxxxxxxxxx", "xxxxxxxxxx", "\n01 - 12\n",
      "\n05 - 12\n", "\n03 - 00\n", "684\u00a0000"}},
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
};

class TSablonyTest : public ::testing::TestWithParam<TSablona>
{
};

} // namespace

TEST_P(TSablonyTest, PreparesFromItsExampleWithEveryFieldFound)
{
    const TSablona& s = GetParam();
    std::vector<std::unique_ptr<TClientDataSet>> data;
    TfrxReport report;
    for (const TOdkaz& odkaz : s.Odkazy) {
        auto ds = std::make_unique<TClientDataSet>();
        if (odkaz.Sloupce)
            NastavTiskoveSloupce(*ds, *odkaz.Sloupce);
        ds->SetFileName(testpriklady::SlozkaPrikladu(s.Priklad) + odkaz.Soubor);
        ds->Open();
        report.AddDataSet(odkaz.Nazev, *ds);
        data.push_back(std::move(ds));
    }
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/" + std::string(s.Sablona)))
        << report.LoadError();
    report.PrepareReport();

    EXPECT_GE(report.PreparedPageCount(), 1);
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    const QString text = VsechenText(report);
    for (const char* ocekavany : s.Texty)
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany))) << ocekavany << "\n" << text.toStdString();

    if (const char* png = std::getenv("SABLONA_PNG")) {
        for (int i = 0; i < report.PreparedPageCount(); ++i)
            report.RenderPage(i, 96).save(QString::fromUtf8(png) + s.Priklad + QString::number(i + 1) +
                                          ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Dane, TSablonyTest, ::testing::ValuesIn(Sablony),
                         [](const auto& info) { return std::string(info.param.Priklad); });

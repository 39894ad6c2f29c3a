// Every shipped template printed from its form's example through the main window, as a clerk prints it:
// no note in the preview, every field found, no fixed label wider or taller than its box in its font, and
// nothing placed off the paper.
#include "apps/URegistraceSprav.h"
#include "frame/TStandardFormManager.h"
#include "platform/gui/report/TReportDisplayFormat.h"
#include "platform/gui/report/TReportTemplate.h"
#include "support/TMemoryReportSource.h"
#include "support/qt/CanonicalXmlText.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TTisk
{
    const char* Priklad; // examples/<folder>/
    const char* Ini;
    std::vector<const char*> Sablony; // what its print shows, in order
};

std::ostream& operator<<(std::ostream& os, const TTisk& t)
{
    return os << t.Priklad;
}

const TTisk Tisky[] = {
    {"DPH", "DPH.ini", {"DPH.fr3"}},
    {"PrDPH", "PrDPH.ini", {"PrDPH.fr3"}},
    {"PrilohaZD", "PrilohaZD.ini", {"PrilohaZD.fr3"}},
    {"PoSrDane", "PoSrDane.ini", {"PoSrDane.fr3"}},
    {"Potvrzeni", "Potvrzeni.ini", {"Potvrzeni.fr3"}},
    {"Vykazy", "Vykazy.ini", {"Vykazy.fr3"}},
    {"VykazyNe", "VykazyNe.ini", {"VykazyNe.fr3"}},
    {"HlasDPP", "HlasDPP.ini", {"HlasDPP.fr3"}},
    {"PrilohaND", "PrilohaND.ini", {"PrilND.fr3"}},
    {"HZUPN", "HZUPN.ini", {"HZUPN.fr3"}},
    {"HlasVO25", "HlasVO25.ini", {"HlasVO25.fr3"}},
    {"HlasZP", "HlasZP.ini", {"HlasZP111.fr3"}},
    {"SHlaseni", "SHlaseni.ini", {"SHlaseni.fr3"}},
    {"PrilDPH", "PrilDPH.ini", {"PrilDPH.fr3"}},
    {"DBMes", "DBMes.ini", {"BonusMes.fr3"}},
    {"DBRok", "DBRok.ini", {"BonusRok.fr3"}},
    {"VySrDane", "VySrDane.ini", {"VySrDane.fr3"}},
    {"VyZaDane", "VyZaDane.ini", {"VyZaDane.fr3", "PrilohaZD.fr3"}},
    {"Prihl", "Prihl.ini", {"Prihl.fr3"}},
    {"Ostatni", "Ostatni.ini", {}}, // the fallback's template comes with its example
};

// A memo whose text holds no expression: what it says is fixed by the template.
bool IsFixedText(const TObjectDef& memo)
{
    for (const auto& segment : memo.Segments)
        if (segment.Kind != TMemoSegment::Literal)
            return false;
    return true;
}

class TTiskSablonTest : public ::testing::TestWithParam<TTisk>
{
};

} // namespace

TEST_P(TTiskSablonTest, PrintsFromItsExampleWithoutNotesCutLabelsOrItemsOffThePaper)
{
    const TTisk& t = GetParam();
    TOknoFormulare svet;
    RegistrujSpravyFormularu();
    svet.InstalujPriklad(t.Priklad);
    for (const char* sablona : t.Sablony)
        svet.InstalujSablonu(sablona);
    int checked = 0;
    svet.FDialogs->OnPreview = [&](const TfrxReport& report) {
        SCOPED_TRACE(report.FileName());
        ++checked;
        EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
        EXPECT_GE(report.PreparedPageCount(), 1);
        for (const auto& page : report.PreparedReport().Pages) {
            const QRectF paper(0, 0, page.WidthUnits(), page.HeightUnits());
            for (const auto& item : page.Items) {
                const TObjectDef& def = *item.Def;
                // By corners: a line's box has no width or no height.
                const QRectF r = item.Rect.normalized();
                EXPECT_TRUE(r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= paper.right() + 0.5 &&
                            r.bottom() <= paper.bottom() + 0.5)
                    << def.Name.toStdString() << " lies off the paper";
                if (def.Kind == TObjectDef::Memo && IsFixedText(def)) {
                    EXPECT_FALSE(item.Clip)
                        << def.Name.toStdString() << " is cut: " << item.Text.toStdString();
                }
            }
        }
    };
    auto okno = svet.Okno(t.Ini);
    ASSERT_TRUE(okno->btnTisk->isEnabled());
    okno->btnTisk->click();
    ASSERT_TRUE(svet.FDialogs->Exceptions.empty()) << svet.FDialogs->Exceptions[0].Message;
    EXPECT_EQ(checked, std::max<int>(1, static_cast<int>(t.Sablony.size())));
}

INSTANTIATE_TEST_SUITE_P(Kalvex26, TTiskSablonTest, ::testing::ValuesIn(Tisky),
                         [](const auto& info) { return std::string(info.param.Priklad); });

// The table above is kept by hand: a form whose description prints through a template must have its row.
TEST(TTiskSablon, EveryFormThatPrintsThroughATemplateHasItsRow)
{
    int tisknouci = 0;
    for (const TRadekRegistrace& radek : TabulkaRegistrace()) {
        if (!radek.TridaSpravy)
            continue;
        const auto sprava = radek.TridaSpravy(nullptr, "");
        const auto* standard = dynamic_cast<const TStandardFormManager*>(sprava.get());
        if (!standard || !standard->Popis().Tisk || !standard->Popis().Sablona)
            continue;
        ++tisknouci;
        const bool maRadek = std::any_of(std::begin(Tisky), std::end(Tisky), [&](const TTisk& t) {
            return std::string(t.Priklad) == radek.Klic;
        });
        EXPECT_TRUE(maRadek) << "add the row of " << radek.Klic << " to Tisky in " << __FILE__;
    }
    EXPECT_GE(tisknouci, 18); // the descriptions were reached at all
}

namespace {

// One printed memo: its name, its text and whether it is struck through.
struct TVytisk
{
    std::string Nazev;
    std::string Text;
    bool Preskrtnuto = false;
};

// The memos of every report the example's print shows, in placing order.
std::vector<TVytisk> Vytiskni(const TTisk& t)
{
    TOknoFormulare svet;
    RegistrujSpravyFormularu();
    svet.InstalujPriklad(t.Priklad);
    for (const char* sablona : t.Sablony)
        svet.InstalujSablonu(sablona);
    std::vector<TVytisk> vytisk;
    svet.FDialogs->OnPreview = [&](const TfrxReport& report) {
        for (const auto& page : report.PreparedReport().Pages)
            for (const auto& item : page.Items)
                if (item.Def->Kind == TObjectDef::Memo)
                    vytisk.push_back(
                        {item.Def->Name.toStdString(), item.Text.toStdString(), item.Def->Font.StrikeOut});
    };
    auto okno = svet.Okno(t.Ini);
    okno->btnTisk->click();
    return vytisk;
}

const TTisk& Tisk(const std::string& priklad)
{
    for (const auto& t : Tisky)
        if (priklad == t.Priklad)
            return t;
    throw std::runtime_error(priklad);
}

std::vector<std::string> Texty(const std::vector<TVytisk>& vytisk, const std::string& nazev)
{
    std::vector<std::string> texty;
    for (const auto& v : vytisk)
        if (v.Nazev == nazev)
            texty.push_back(v.Text);
    return texty;
}

} // namespace

// What the clerks found wrong on paper, each form from its example.
TEST(TTiskSablon, ReadsAsTheFilingSaysIt)
{
    struct Case
    {
        const char* priklad;
        const char* memo;
        std::vector<std::string> texts; // of the memo, in printing order
    };
    const Case cases[] = {
        // An address without an orientation number has no slash; one with it keeps it.
        {"VykazyNe", "Memo8", {"Nábřežní 312, 15000 Praha 5"}},
        {"PrDPH", "Memo15", {"Na Pankráci 1543/12, 14000 Praha 4"}},
        // Amounts with thousands and their haléře.
        {"HlasDPP", "Memo56", {"11\u00A0500,50", "4\u00A0000,00", "0,00"}},
        {"HlasVO25", "Memo32", {"250\u00A0000,00"}},
        {"Prihl", "Memo127", {"", "38\u00A0250,00"}},
        {"Potvrzeni", "Memo30", {"684\u00A0000,00", "212\u00A0500,50"}},
        // An empty account prints empty, a month without a base prints no zero.
        {"PrilohaND", "Memo176", {"19 - 2000145399 / 0800", "123457 / 0100", "", ""}},
        // Hours of a person who did not start work, a quantity the filing leaves out.
        {"HZUPN", "Memo45", {"7,5", ""}},
        // A period without days prints empty, not a lone dash.
        {"HZUPN", "Memo52", {"", ""}},
        {"PrilDPH", "Memo47", {"", "12", "1\u00A0250", ""}},
        // The attachment lists only establishments with employees (after the settlement's own Memo20).
        {"VyZaDane", "Memo20", {"Kód rozlišení:", "18", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.priklad) + " " + c.memo);
        EXPECT_EQ(Texty(Vytiskni(Tisk(c.priklad)), c.memo), c.texts);
    }
}

// Each taxpayer's confirmation is handed over alone: the two of the example on two pages.
TEST(TTiskSablon, PrintsEachWithholdingConfirmationOnAPageOfItsOwn)
{
    TOknoFormulare svet;
    RegistrujSpravyFormularu();
    svet.InstalujPriklad("PoSrDane");
    svet.InstalujSablonu("PoSrDane.fr3");
    std::vector<std::vector<std::string>> strany;
    svet.FDialogs->OnPreview = [&](const TfrxReport& report) {
        for (const auto& page : report.PreparedReport().Pages) {
            strany.emplace_back();
            for (const auto& item : page.Items)
                if (item.Def->Name == "MasterData1" || item.Def->Kind == TObjectDef::Memo)
                    strany.back().push_back(item.Def->Name.toStdString());
        }
    };
    auto okno = svet.Okno("PoSrDane.ini");
    okno->btnTisk->click();
    ASSERT_EQ(strany.size(), 2u);
    EXPECT_EQ(strany[0], strany[1]) << "the same confirmation, once on each page";
}

TEST(TTiskSablon, StrikesOutTheOptionThatDoesNotApply)
{
    const auto vytisk = Vytiskni(Tisk("Potvrzeni"));
    std::string struck;
    for (const auto& v : vytisk)
        if (v.Text == "podepsal" || v.Text == "nepodepsal" || v.Text == "provedeno" ||
            v.Text == "neprovedeno")
            struck += v.Text + (v.Preskrtnuto ? "-" : "+") + " ";
    EXPECT_EQ(struck,
              "podepsal+ nepodepsal- provedeno+ neprovedeno- podepsal- nepodepsal+ provedeno- neprovedeno+ ");
    for (const auto& v : vytisk)
        EXPECT_EQ(v.Text.find("xxxx"), std::string::npos) << v.Nazev;
}

// Figures a clerk's data holds that the examples do not: an amount with haléře, a start with a time, a long
// surname.
TEST(TTiskSablon, ShowsHalereDatesAndLongNamesWhole)
{
    auto memoOf = [](const char* sablona, const char* text) {
        TReportTemplate t;
        QString chyba;
        EXPECT_TRUE(t.LoadFromFile(KALVEX_SOURCE_DIR "/templates/" + QString(sablona), chyba));
        for (TReportElement* page : t.Pages()) {
            for (const TBandDef& band : ReadPageDef(*page).Bands)
                for (const TObjectDef& o : band.Objects)
                    if (o.Text == QString::fromUtf8(text))
                        return o;
        }
        ADD_FAILURE() << sablona << " has no memo " << text;
        return TObjectDef{};
    };
    const Variant halere(Currency::Parse("212500.5"));
    EXPECT_EQ(FormatDisplayValue(halere, memoOf("Potvrzeni.fr3", "[Potvrzeni.\"Prijem\"]").DisplayFormat,
                                 ReportPrintSettings())
                  .toStdString(),
              "212\u00A0500,50");
    // A period prints its days without their time; one without a start prints nothing, not a lone dash.
    TfrxReport hzupn;
    ASSERT_TRUE(hzupn.LoadFromFile(KALVEX_SOURCE_DIR "/templates/HZUPN.fr3"));
    hzupn.AddDataSet("HlasHZUPN", std::make_shared<TMemoryReportSource>(
                                      std::vector<std::string>{"PracovalOd1", "PracovalDo1", "PracovalOd2",
                                                               "PracovalDo2", "PracovalOd3", "PracovalDo3"},
                                      std::vector<std::vector<Variant>>{
                                          {Variant::FromDate(EncodeDate(2025, 3, 20) + EncodeTime(13, 0, 0)),
                                           Variant::FromDate(EncodeDate(2025, 3, 22)), Variant(), Variant(),
                                           Variant::FromDate(EncodeDate(2025, 3, 24)), Variant()}}));
    hzupn.PrepareReport();
    std::map<std::string, std::string> obdobi;
    for (const auto& item : hzupn.PreparedReport().Pages.at(0).Items)
        obdobi[item.Def->Name.toStdString()] = item.Text.toStdString();
    EXPECT_EQ(obdobi["Memo50"], "20.03.2025 – 22.03.2025");
    EXPECT_EQ(obdobi["Memo52"], "");
    EXPECT_EQ(obdobi["Memo54"], "24.03.2025 – ");

    // The fallback's list grows a row for a surname that wraps, its cells with it.
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/examples/Ostatni/SeznamZamestnancu.fr3"));
    auto data = std::make_shared<TMemoryReportSource>(
        std::vector<std::string>{"OsobniCislo", "Prijmeni", "Jmeno", "Nastup", "Mzda"});
    data->AddRow({Variant("7"), Variant("Kowalczyk-Dvořáková-Procházková"), Variant("Eva"), Variant(""),
                  Variant(Currency::FromInt(1))});
    report.AddDataSet("Report", data);
    report.PrepareReport();
    std::vector<double> heights;
    for (const auto& item : report.PreparedReport().Pages.at(0).Items)
        if (item.Def->Name == "Prijmeni" || item.Def->Name == "Jmeno" || item.Def->Name == "Mzda") {
            EXPECT_FALSE(item.Clip) << item.Def->Name.toStdString();
            heights.push_back(item.Rect.height());
        }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_GT(heights[0], 30);
    EXPECT_EQ(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[0]);
}

// The designer saves what it loaded: every shipped template, saved as it saves, says what it said.
TEST(TTiskSablon, EveryShippedTemplateIsSavedBackAsItWas)
{
    TTempFolder slozka;
    int sablon = 0;
    for (const char* koren : {KALVEX_SOURCE_DIR "/templates", KALVEX_SOURCE_DIR "/examples"})
        for (const auto& soubor : std::filesystem::recursive_directory_iterator(koren)) {
            if (soubor.path().extension() != ".fr3")
                continue;
            SCOPED_TRACE(soubor.path().string());
            ++sablon;
            TfrxReport report;
            ASSERT_TRUE(report.LoadFromFile(soubor.path().string())) << report.LoadError();
            report.SaveToFile(slozka.File("ulozena.fr3"));
            EXPECT_EQ(CanonicalXmlText(QByteArray::fromStdString(ReadFile(slozka.File("ulozena.fr3")))),
                      CanonicalXmlText(QByteArray::fromStdString(ReadFile(soubor.path().string()))));
        }
    EXPECT_GE(sablon, 20);
}

// Every shipped template printed from its form's example through the main window, as a clerk prints it:
// no note in the preview, every field found, no fixed label wider or taller than its box in its font, and
// nothing placed off the paper.
#include "apps/URegistraceSprav.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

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
                if (def.Kind == TObjectDef::Memo && IsFixedText(def))
                    EXPECT_FALSE(item.Clip)
                        << def.Name.toStdString() << " is cut: " << item.Text.toStdString();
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

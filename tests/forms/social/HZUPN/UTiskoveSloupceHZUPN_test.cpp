// The worked days of the end-of-incapacity report's print: the first twelve in their boxes, and every
// further day the filing holds named below them, so that the paper lists what the filing reports.
#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"

#include "forms/social/DataCSSZ.h"
#include "platform/gui/report/TfrxReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using TIntervaly = std::vector<std::pair<TDateTime, TDateTime>>;

// A copy of the example's packet with the first report's intervals replaced, opened with the print columns.
std::unique_ptr<TClientDataSet> SIntervaly(const TIntervaly& intervaly, const TTempFolder& folder)
{
    // A data set opened from a file writes its changes back there: the example itself stays as it is.
    WriteFile(folder.File("priklad.cds"), ReadFile(testcssz::SlozkaPrikladu("HZUPN") + "HlasHZUPN.cds"));
    auto data = testcssz::OtevriPaket(folder.File("priklad.cds"));
    data->First();
    data->Edit();
    for (int i = 1; i <= PocetIntervaluHZUPN; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        TField& od = *data->FieldByName("PracovalOd" + std::to_string(i));
        TField& konec = *data->FieldByName("PracovalDo" + std::to_string(i));
        od.Clear();
        konec.Clear();
        if (k < intervaly.size()) {
            od.SetAsDateTime(intervaly[k].first);
            konec.SetAsDateTime(intervaly[k].second);
        }
    }
    data->Post();
    auto tisk = testcssz::SeSloupci(*data, TiskoveSloupceHlasHZUPN, folder);
    tisk->First();
    return tisk;
}

TDateTime D(int mesic, int den)
{
    return EncodeDate(2025, mesic, den);
}

} // namespace

TEST(UTiskoveSloupceHZUPN, NamesEveryWorkedDayPastTheTwelveBoxes)
{
    struct Case
    {
        const char* nazev;
        TIntervaly intervaly;
        std::vector<int> vRameccich; // days of March in the boxes
        std::string dalsi;
    };
    const Case cases[] = {
        {"twelve days fill the boxes", {{D(3, 1), D(3, 12)}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, ""},
        {"the thirteenth day",
         {{D(3, 1), D(3, 13)}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "Další dny, kdy pojištěnec pracoval (1): 13.03.2025"},
        {"four intervals, sixteen days",
         {{D(3, 1), D(3, 10)}, {D(3, 14), D(3, 16)}, {D(3, 20), D(3, 20)}, {D(3, 24), D(3, 25)}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15},
         "Další dny, kdy pojištěnec pracoval (4): 16.03.2025, 20.03.2025, 24.03.2025 – 25.03.2025"},
        {"an interval that adds no day is passed over",
         {{D(3, 1), D(3, 12)}, {D(3, 20), D(3, 18)}, {D(3, 22), D(3, 22)}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "Další dny, kdy pojištěnec pracoval (1): 22.03.2025"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        auto tisk = SIntervaly(c.intervaly, folder);
        std::vector<int> dny;
        for (int i = 1; i <= PocetDnuHZUPN; ++i) {
            const TField& den = *tisk->FieldByName("DatumPracoval" + std::to_string(i));
            if (!den.IsNull())
                dny.push_back(DayOf(den.AsDateTime()));
        }
        EXPECT_EQ(dny, c.vRameccich);
        EXPECT_EQ(tisk->FieldByName(SloupecDalsichDnuHZUPN)->AsString(), c.dalsi);
    }
    // Six intervals of half a year: the longest text the column must hold whole.
    auto tisk = SIntervaly({{D(1, 1), D(1, 31)},
                            {D(2, 1), D(2, 28)},
                            {D(3, 1), D(3, 31)},
                            {D(4, 1), D(4, 30)},
                            {D(5, 1), D(5, 31)},
                            {D(6, 1), D(6, 30)}},
                           folder);
    EXPECT_EQ(tisk->FieldByName(SloupecDalsichDnuHZUPN)->AsString(),
              "Další dny, kdy pojištěnec pracoval (169): 13.01.2025 – 31.01.2025, 01.02.2025 – 28.02.2025, "
              "01.03.2025 – 31.03.2025, 01.04.2025 – 30.04.2025, 01.05.2025 – 31.05.2025, "
              "01.06.2025 – 30.06.2025");
}

// The shipped template prints the further days below the boxes, within the page.
TEST(UTiskoveSloupceHZUPN, TheTemplatePrintsTheFurtherDaysBelowTheBoxes)
{
    TTempFolder folder;
    auto tisk = SIntervaly({{D(3, 1), D(3, 10)}, {D(3, 14), D(3, 16)}, {D(3, 24), D(3, 25)}}, folder);
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/HZUPN.fr3")) << report.LoadError();
    report.AddDataSet("HlasHZUPN", *tisk);
    report.PrepareReport();
    const auto& pages = report.PreparedReport().Pages;
    ASSERT_EQ(pages.size(), 2u); // one page per report
    const TPreparedItem* dalsi = nullptr;
    const TPreparedItem* posledniRamecek = nullptr;
    for (const auto& item : pages[0].Items) {
        if (item.Def->Name == "MemoDalsiDny")
            dalsi = &item;
        if (item.Def->Name == "Memo85")
            posledniRamecek = &item;
    }
    ASSERT_TRUE(dalsi);
    ASSERT_TRUE(posledniRamecek);
    EXPECT_EQ(dalsi->Text.toStdString(),
              "Další dny, kdy pojištěnec pracoval (3): 16.03.2025, 24.03.2025 – 25.03.2025");
    EXPECT_EQ(posledniRamecek->Text.toStdString(), "15.03.2025");
    EXPECT_GE(dalsi->Rect.top(), posledniRamecek->Rect.bottom());
    EXPECT_FALSE(dalsi->Clip) << "the text fits its box";
    // The second report has no further day: its line stays empty.
    for (const auto& item : pages[1].Items)
        if (item.Def->Name == "MemoDalsiDny") {
            EXPECT_EQ(item.Text.toStdString(), "");
        }
}

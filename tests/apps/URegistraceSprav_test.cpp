// The registration table of Kalvex26: what can go wrong in it. Every row makes its manager, which checks its
// form's description as it is made; the fallback serves an unknown key and the letter case of a known one;
// a few rows whose manager a reader would look for. The rows themselves, form by form, are the all-forms
// test's (Formulare_test.cpp).
#include "apps/URegistraceSprav.h"

#include "forms/social/JMHZ/USpravaFormJMHZ.h"
#include "forms/tax/DPH/USpravaFormDPH25.h"
#include "frame/USpravaFormOstatni.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>

namespace {

class TURegistraceSpravTest : public ::testing::Test
{
protected:
    void SetUp() override { RegistrujSpravyFormularu(); }
    std::type_index Trida(const std::string& klic) const
    {
        const auto sprava = TFactorySpravaForm::Instance().CreateSpravaForm(klic, "", nullptr);
        return typeid(*sprava);
    }

    TTempFolder FProgram;
    TRegistrSpravScope FRegistr{FProgram.Path()};
};

} // namespace

// Made as the window makes it: a description whose generator names a data set it lacks, or leaves one
// without a field, stops here rather than in a golden file.
TEST_F(TURegistraceSpravTest, EveryRowMakesAManagerThatPassesItsDescriptionsCheck)
{
    std::set<std::string> klice;
    int ostatni = 0;
    for (const TRadekRegistrace& radek : TabulkaRegistrace()) {
        SCOPED_TRACE(radek.Klic);
        EXPECT_TRUE(klice.insert(radek.Klic).second) << "registered twice";
        ostatni += radek.Ostatni ? 1 : 0;
        ASSERT_NE(radek.TridaSpravy, nullptr);
        std::unique_ptr<TSpravaFormAbstract> sprava;
        EXPECT_NO_THROW(sprava = TFactorySpravaForm::Instance().CreateSpravaForm(radek.Klic, "", nullptr));
        ASSERT_NE(sprava, nullptr);
        if (radek.Ostatni)
            continue;
        EXPECT_NE(std::type_index(typeid(*sprava)), std::type_index(typeid(TSpravaFormOstatni)));
    }
    EXPECT_EQ(ostatni, 1);
}

TEST_F(TURegistraceSpravTest, AnUnknownKeyOrAKnownOneInAnotherCaseFallsBack)
{
    for (const char* klic : {"", "dph", "Nic", "Ostatni"})
        EXPECT_EQ(Trida(klic), std::type_index(typeid(TSpravaFormOstatni))) << klic;
}

TEST_F(TURegistraceSpravTest, NamedRowsMakeTheirManagers)
{
    EXPECT_EQ(Trida("DPH"), std::type_index(typeid(TSpravaFormDPH25)));
    EXPECT_EQ(Trida("JMHZ"), std::type_index(typeid(TSpravaFormJMHZ)));
    EXPECT_EQ(std::string(TabulkaRegistrace().front().Klic), "SHlaseni");
    EXPECT_EQ(std::string(TabulkaRegistrace().back().Klic), "JMHZ");
}

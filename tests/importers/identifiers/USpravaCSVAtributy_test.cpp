/*
 * Checks how TSpravaCSVAtributy fills a record's properties from CSV cells. Each property that
 * carries SloupecCSV(n) is read by calling the supplied function with n and converting the
 * returned text to the property's type. The properties are visited in the order the property table
 * lists them. Properties without a column keep their value, and text that is no number throws
 * EConvertError. An unsupported type throws after the earlier properties are set, and a null
 * record calls nothing.
 */
#include "importers/identifiers/USpravaCSVAtributy.h"

#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An attribute of another family before the column.
class TPopis : public TCustomAttribute
{
};

// Text is listed first but takes column 3, so the order of the callback's requests shows that the
// table order drives the reads, not the column number. BezSloupce has an attribute but no column
// and must keep "puvodni".
class TRadek : public TVetaTransfer
{
public:
    std::string Text;
    int Pocet = 0;
    std::int64_t Velke = 0;
    double Podil = 0;
    std::string BezSloupce = "puvodni";

    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("Text", &TRadek::Text, TPopis(), SloupecCSV(3)),
            Property("Pocet", &TRadek::Pocet, SloupecCSV(0)),
            Property("Velke", &TRadek::Velke, SloupecCSV(1)),
            Property("Podil", &TRadek::Podil, SloupecCSV(2)),
            Property("BezSloupce", &TRadek::BezSloupce, TPopis()),
        };
        return table;
    }
};

class TRadekSBoolean : public TVetaTransfer
{
public:
    std::string Prvni;
    bool Priznak = false;

    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("Prvni", &TRadekSBoolean::Prvni, SloupecCSV(0)),
            Property("Priznak", &TRadekSBoolean::Priznak, SloupecCSV(1)),
        };
        return table;
    }
};

} // namespace

TEST(TSpravaCSVAtributy, FillsColumnPropertiesInDeclarationOrderByTheirType)
{
    // Column 1 holds 9000000000, above the 32-bit range, so Velke shows a 64-bit conversion. The
    // blanks around " text " must survive because text is taken as it is.
    const std::vector<std::string> bunky = {"42", "9000000000", "2.5", " text "};
    std::vector<int> dotazy;
    TRadek radek;
    TSpravaCSVAtributy(&radek).PrectiDleProperty([&](int sloupec) {
        dotazy.push_back(sloupec);
        return bunky.at(static_cast<std::size_t>(sloupec));
    });
    EXPECT_EQ(dotazy, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(radek.Text, " text ");
    EXPECT_EQ(radek.Pocet, 42);
    EXPECT_EQ(radek.Velke, 9'000'000'000);
    EXPECT_DOUBLE_EQ(radek.Podil, 2.5);
    EXPECT_EQ(radek.BezSloupce, "puvodni");
    // Only four of the five properties carry SloupecCSV, so BezSloupce is not counted.
    EXPECT_EQ(TSpravaCSVAtributy::PocetSloupcu(radek), 4);
}

TEST(TSpravaCSVAtributy, RefusesTextThatIsNoNumberForANumberProperty)
{
    TRadek radek;
    // Text at column 3 reads "t" first without trouble; the int Pocet then gets "4x" from column 0
    // and the read throws.
    const std::vector<std::string> bunky = {"4x", "1", "1", "t"};
    EXPECT_THROW(TSpravaCSVAtributy(&radek).PrectiDleProperty(
                     [&](int sloupec) { return bunky.at(static_cast<std::size_t>(sloupec)); }),
                 EConvertError);
}

TEST(TSpravaCSVAtributy, NamesTheKindOfAnUnsupportedPropertyAfterSettingTheEarlierOnes)
{
    TRadekSBoolean radek;
    try {
        // Every cell is "A". Prvni takes it, then the bool Priznak is reached, and its kind,
        // tkEnumeration, is named in the message.
        TSpravaCSVAtributy(&radek).PrectiDleProperty([](int) { return std::string("A"); });
        FAIL() << "a Boolean property was filled from text";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "tkEnumeration: Typ neni podporovan");
    }
    // The throw does not undo Prvni, and Priznak keeps its default false.
    EXPECT_EQ(radek.Prvni, "A");
    EXPECT_FALSE(radek.Priznak);
}

TEST(TSpravaCSVAtributy, DoesNothingWithoutARecord)
{
    bool volano = false;
    // With a null record the callback is never asked for a cell and nothing throws.
    TSpravaCSVAtributy(nullptr).PrectiDleProperty([&](int) {
        volano = true;
        return std::string();
    });
    EXPECT_FALSE(volano);
}

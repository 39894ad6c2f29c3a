/*
 * Checks TSpravaDralAtributy, which walks the property table of a TVetaTransfer record and calls
 * back once for each property that has a Dral field attribute. DeklaraceDleProperty passes each
 * name with its first field attribute. ZapisDleProperty passes each current value as a Variant.
 * PrectiDleProperty asks for a Variant per name and stores it converted to the property's own
 * kind. The walks go in table order, stop at the first exception, and do nothing when built with a
 * null object.
 */
#include "legacydb/USpravaDralAtributy.h"

#include "legacydb/UExportParamWin.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// An attribute of another family, as the CSV reader puts on its properties.
class TPopis : public TCustomAttribute
{
public:
    explicit TPopis(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

// Covers each field attribute kind, a property with only a foreign attribute, and one reached
// through a getter and setter.
class TZkusebniVeta : public TVetaTransfer
{
public:
    std::int64_t CisPrac = 0;
    std::string Poznamka; // no field attribute: left out
    std::string Jmeno;
    int Pocet = 0;
    TDateTime Narozen = 0;
    bool Aktivni = false;
    double Koeficient = 0;

    std::int64_t GetRodneCislo() const { return FRodneCislo; }
    void SetRodneCislo(std::int64_t value) { FRodneCislo = value; }

    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("CisPrac", &TZkusebniVeta::CisPrac, TPopis("osobni cislo"), DralTypN(4)),
            Property("Poznamka", &TZkusebniVeta::Poznamka, TPopis("jen pro CSV")),
            Property("Jmeno", &TZkusebniVeta::Jmeno, DralTypA(20, sifraNe)),
            Property("Pocet", &TZkusebniVeta::Pocet, DralTypN(3)),
            DateProperty("Narozen", &TZkusebniVeta::Narozen, DralTypD()),
            Property("Aktivni", &TZkusebniVeta::Aktivni, DralTypB()),
            Property("Koeficient", &TZkusebniVeta::Koeficient, DralTypF(3, 2)),
            Property("RodneCislo", &TZkusebniVeta::GetRodneCislo, &TZkusebniVeta::SetRodneCislo,
                     DralTypN(10)),
        };
        return table;
    }

private:
    std::int64_t FRodneCislo = 0;
};

// The Variant field between two text fields shows how far a reading walk gets before an
// unsupported kind.
class TVetaSVariantou : public TVetaTransfer
{
public:
    std::string Prvni;
    Variant Hodnota;
    std::string Posledni;
    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("Prvni", &TVetaSVariantou::Prvni, DralTypA(3, sifraNe)),
            Property("Hodnota", &TVetaSVariantou::Hodnota, DralTypA(3, sifraNe)),
            Property("Posledni", &TVetaSVariantou::Posledni, DralTypA(3, sifraNe)),
        };
        return table;
    }
};

} // namespace

TEST(TSpravaDralAtributy, DeclaresAttributedPropertiesInOrderWithTheirFirstFieldAttribute)
{
    TZkusebniVeta veta;
    std::vector<std::string> seen;
    TSpravaDralAtributy(&veta).DeklaraceDleProperty([&](const std::string& nazev, const DralTyp& typ) {
        std::string entry = nazev + ":" + typ.GetZnakTypu();
        // Only N attributes add their length, so text, date, boolean and float entries show just
        // their letter.
        if (const auto* n = dynamic_cast<const DralTypN*>(&typ))
            entry += std::to_string(n->Delka);
        seen.push_back(entry);
    });
    // Poznamka is absent because it has no field attribute.
    EXPECT_EQ(seen, (std::vector<std::string>{"CisPrac:N4", "Jmeno:A", "Pocet:N3", "Narozen:D", "Aktivni:B",
                                              "Koeficient:F", "RodneCislo:N10"}));
}

TEST(TSpravaDralAtributy, CopiesValuesOutAsVariantsOfTheirOwnKind)
{
    TZkusebniVeta veta;
    veta.CisPrac = 12;
    veta.Jmeno = "Novák";
    veta.Pocet = 7;
    veta.Narozen = 45322;
    veta.Aktivni = true;
    veta.Koeficient = 1.25;
    veta.SetRodneCislo(8001011234);
    std::vector<std::pair<std::string, Variant>> seen;
    TSpravaDralAtributy(&veta).ZapisDleProperty(
        [&](const std::string& udaj, const Variant& hodnota) { seen.emplace_back(udaj, hodnota); });
    // The int property gives a 32-bit Variant and the int64 ones a 64-bit Variant; the date is
    // built with FromDate, so it compares as a date, not a double.
    const std::vector<std::pair<std::string, Variant>> expected = {
        {"CisPrac", Variant(std::int64_t{12})},
        {"Jmeno", Variant("Novák")},
        {"Pocet", Variant(std::int32_t{7})},
        {"Narozen", Variant::FromDate(45322)},
        {"Aktivni", Variant(true)},
        {"Koeficient", Variant(1.25)},
        {"RodneCislo", Variant(std::int64_t{8001011234})},
    };
    EXPECT_EQ(seen, expected);
}

TEST(TSpravaDralAtributy, HandOffRecordGivesItsTwoFlagsInOrder)
{
    TExportParamWin veta;
    veta.Konec = true;
    veta.Importovano = false;
    std::vector<std::pair<std::string, Variant>> seen;
    TSpravaDralAtributy(&veta).ZapisDleProperty(
        [&](const std::string& udaj, const Variant& hodnota) { seen.emplace_back(udaj, hodnota); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, Variant>>{{"Konec", Variant(true)},
                                                                  {"Importovano", Variant(false)}}));
}

TEST(TSpravaDralAtributy, SetsPropertiesConvertedToTheirKind)
{
    TZkusebniVeta veta;
    // Each Variant is of a different kind from its property: text to integer, integer to text,
    // double to int and to date, and text to double.
    const std::map<std::string, Variant> values = {
        {"CisPrac", Variant("42")},
        {"Jmeno", Variant(std::int64_t{5})},
        {"Pocet", Variant(3.0)},
        {"Narozen", Variant(45322.0)},
        {"Aktivni", Variant(true)},
        {"Koeficient", Variant("2.5")},
        {"RodneCislo", Variant(std::int64_t{123})},
    };
    // at throws for a name not in the map, so the walk must ask only for these seven names.
    TSpravaDralAtributy(&veta).PrectiDleProperty([&](const std::string& udaj) { return values.at(udaj); });
    EXPECT_EQ(veta.CisPrac, 42);
    EXPECT_EQ(veta.Jmeno, "5");
    EXPECT_EQ(veta.Pocet, 3);
    EXPECT_EQ(veta.Narozen, 45322);
    EXPECT_TRUE(veta.Aktivni);
    EXPECT_EQ(veta.Koeficient, 2.5);
    EXPECT_EQ(veta.GetRodneCislo(), 123);
}

TEST(TSpravaDralAtributy, BooleanPropertyTakesOnlyABooleanVariant)
{
    TExportParamWin veta;
    EXPECT_EQ(ExceptionMessage([&] {
                  TSpravaDralAtributy(&veta).PrectiDleProperty(
                      [](const std::string& udaj) { return udaj == "Konec" ? Variant(true) : Variant("1"); });
              }),
              "tkEnumeration: Typ neni podporovan");
    EXPECT_TRUE(veta.Konec) << "properties before the failure keep their new values";
    EXPECT_FALSE(veta.Importovano);
}

TEST(TSpravaDralAtributy, UnsupportedPropertyKindStopsTheReadingWalk)
{
    TVetaSVariantou veta;
    EXPECT_EQ(ExceptionMessage([&] {
                  TSpravaDralAtributy(&veta).PrectiDleProperty(
                      [](const std::string&) { return Variant("abc"); });
              }),
              "tkVariant: Typ neni podporovan");
    // Prvni is set before the walk reaches Hodnota, and Posledni, after it, is never set.
    EXPECT_EQ(veta.Prvni, "abc");
    EXPECT_EQ(veta.Posledni, "");
}

TEST(TSpravaDralAtributy, WithoutObjectEveryWalkDoesNothing)
{
    int calls = 0;
    // A null object gives walks that never call back.
    TSpravaDralAtributy walker(nullptr);
    walker.DeklaraceDleProperty([&](const std::string&, const DralTyp&) { ++calls; });
    walker.ZapisDleProperty([&](const std::string&, const Variant&) { ++calls; });
    walker.PrectiDleProperty([&](const std::string&) {
        ++calls;
        return Variant();
    });
    EXPECT_EQ(calls, 0);
}

TEST(TSpravaDralAtributy, CallbackFailureEndsTheWalk)
{
    TExportParamWin veta;
    int calls = 0;
    // The first callback throws, and the walk passes the exception on without calling back for
    // Importovano.
    EXPECT_THROW(TSpravaDralAtributy(&veta).ZapisDleProperty([&](const std::string&, const Variant&) {
        ++calls;
        throw Exception("stop");
    }),
                 Exception);
    EXPECT_EQ(calls, 1);
}

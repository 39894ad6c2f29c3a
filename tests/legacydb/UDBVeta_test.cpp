/*
 * Tests TDBVeta, a record buffer. Fields are declared in order with the PridejTyp* calls, and each
 * declaration adds its byte width to the record. In a record of an indexed file, a leading
 * deleted-flag byte comes before the fields. Values are written and read by field name. Free-text
 * fields keep only a position in the buffer, and the text itself goes through the owning file.
 * TFakeSoubor is that file: it answers only the indexed question and keeps free texts in a map, so
 * a test can count how many texts are still stored.
 */
#include "legacydb/UDBVeta.h"

#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

// A data file reduced to what a record buffer asks of it: whether it is indexed, and free texts kept in
// memory.
class TFakeSoubor : public IDralSoubor
{
public:
    explicit TFakeSoubor(bool indexovany) : FIndexovany(indexovany) {}
    void NaPrvniVetu() override {}
    std::shared_ptr<IDBVeta> PrectiVetu(int) override { return nullptr; }
    void ZapisVetu(int) override {}
    void SmazVetu(int) override {}
    bool IsOpen() const override { return true; }
    bool IsIndexovany() const override { return FIndexovany; }
    int GetPocetVet() const override { return 0; }
    int GetDelkaVety() const override { return 0; }
    void ZapisPocetVet() override {}
    // at() throws std::out_of_range for a position that was never written or was already erased,
    // so reading a released text fails instead of returning an empty text.
    TLatin2String PrectiVolnyText(int pozice) override { return Texty.at(pozice); }
    int ZapisVolnyText(const TLatin2String& text) override
    {
        // Positions are 100, 200, 300 and so on, and are never reused. Texty.size() therefore
        // counts exactly the texts that are still held.
        Texty[++Posledni * 100] = text;
        return Posledni * 100;
    }
    void SmazVolnyText(int pozice) override { Texty.erase(pozice); }
    void Open(bool, TDralSouborPrazdny) override {}
    void Open(TDralSouborPrazdny, int) override {}
    void Close() override {}
    std::shared_ptr<IDBVeta> GetDBVEta() override { return nullptr; }

    std::map<int, TLatin2String> Texty;
    int Posledni = 0;

private:
    bool FIndexovany;
};

} // namespace

TEST(TDBVeta, LaysFieldsOutAfterTheFlagByteOfAnIndexedRecord)
{
    struct Case
    {
        bool indexed;
        int numberAt, textAt, length;
    };
    // Indexed case: flag byte at 0, the four-digit number packed into 2 bytes at 1, and the
    // 36-character text at 3, giving 1 + 2 + 36 = 39 bytes. Without the flag, each offset shifts
    // down by one and the total is 38.
    const Case cases[] = {{true, 1, 3, 39}, {false, 0, 2, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indexed);
        TFakeSoubor soubor(c.indexed);
        TDBVeta veta(&soubor);
        veta.PridejTypN("CisPrac", 4);
        veta.PridejTypA("Guid", 36, false);
        ASSERT_EQ(veta.GetPocetBajtu(), c.length);
        veta.InicializaceVety();
        veta.SetAsInteger("CisPrac", 1234);
        veta.SetAsString("Guid", "AB");
        const std::string bytes(veta.GetBuffer(), static_cast<std::size_t>(veta.GetPocetBajtu()));
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(c.numberAt), 2), "\x12\x34");
        // A text shorter than its field is padded with spaces to the field's width: "AB" plus 34
        // spaces.
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(c.textAt)), "AB" + std::string(34, ' '));
        if (c.indexed) {
            EXPECT_EQ(bytes[0], '\0');
        }
    }
}

TEST(TDBVeta, EveryTypeDeclaresItsWidth)
{
    TDBVeta veta(nullptr);
    // Widths expected per type. N packs two decimal digits per byte, so 5 digits round up to 3
    // bytes. D takes 6 bytes, and T takes 4 bytes for a file position. The running total ends at
    // 24.
    const std::pair<std::function<void()>, int> declarations[] = {
        {[&] { veta.PridejTypF("F", 3, 2); }, 3},  {[&] { veta.PridejTypA("A", 7, true); }, 7},
        {[&] { veta.PridejTypN("N", 5); }, 3},     {[&] { veta.PridejTypD("D"); }, 6},
        {[&] { veta.PridejTypT("T", false); }, 4}, {[&] { veta.PridejTypB("B"); }, 1},
    };
    int expected = 0;
    for (const auto& [declare, width] : declarations) {
        declare();
        expected += width;
        EXPECT_EQ(veta.GetPocetBajtu(), expected);
    }
    // The single T field declared above is what makes the record report a free-text field.
    EXPECT_TRUE(veta.IsUdajVolnyText());
}

TEST(TDBVeta, FindsNamesFoldingOnlyAsciiLetters)
{
    TDBVeta veta(nullptr);
    veta.PridejTypN("CisPrac", 4);
    veta.PridejTypA("Čas", 2, false);
    // Only ASCII letters fold. "CISPRAC" and "cisprac" reach CisPrac, and "ČAS" reaches "Čas"
    // because only its "as" differs in case. "čas" differs in its non-ASCII first letter and is
    // not found.
    veta.SetAsInteger("CISPRAC", 12);
    EXPECT_EQ(veta.GetAsInteger("cisprac"), 12);
    veta.SetAsString("ČAS", "x");
    // The two-byte text field returns its padding, hence "x ".
    EXPECT_EQ(veta.GetAsString("Čas"), "x ");
    EXPECT_EQ(ExceptionMessage([&] { veta.GetAsString("čas"); }),
              "Doslo k chybe programu, sloupec čas nebyl nalezen");
    EXPECT_EQ(ExceptionMessage([&] { veta.SetValue("Jmeno", Variant("x")); }),
              "Doslo k chybe programu, sloupec Jmeno nebyl nalezen");
}

// Each name pair differs in a single byte at every position, for every length from 1 to 20.
// Writing opposite values and reading the raw bytes shows that each name reached its own field,
// whatever part of the name the lookup looks at.
TEST(TDBVeta, NamesDifferingInAnyOneByteReachTheirOwnField)
{
    // Names of every length up to 20 that differ from each other in one byte only, wherever that byte is.
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(std::to_string(length) + " " + std::to_string(at));
            const std::string prvni(length, 'a');
            std::string druhy = prvni;
            druhy[at] = 'b';
            TDBVeta veta(nullptr);
            veta.PridejTypB(prvni);
            veta.PridejTypB(druhy);
            veta.InicializaceVety();
            veta.SetAsBoolean(druhy, true);
            veta.SetAsBoolean(prvni, false);
            EXPECT_EQ(std::string(veta.GetBuffer(), 2), std::string("\x00\x01", 2));
            veta.SetAsBoolean(prvni, true);
            veta.SetAsBoolean(druhy, false);
            EXPECT_EQ(std::string(veta.GetBuffer(), 2), std::string("\x01\x00", 2));
        }
    }
}

// "X" and "x" fold to the same name, so both declarations are reachable only through the first
// field. Byte 1 stays 0 throughout.
TEST(TDBVeta, DuplicateNameAlwaysReachesTheFirstField)
{
    TDBVeta veta(nullptr);
    veta.PridejTypB("X");
    veta.PridejTypB("x");
    veta.InicializaceVety();
    // Setting the second name first and then again keeps the lookup on the first field whatever it guessed.
    veta.SetAsBoolean("X", true);
    veta.SetAsBoolean("x", true);
    veta.SetAsBoolean("X", true);
    EXPECT_EQ(std::string(veta.GetBuffer(), 2), std::string("\x01\x00", 2));
}

// A Boolean field refuses text writes and leaves its byte untouched. It reads as integer 0.
TEST(TDBVeta, UnsupportedAccessOfABooleanField)
{
    TDBVeta veta(nullptr);
    veta.PridejTypB("Konec");
    veta.InicializaceVety();
    EXPECT_EQ(ExceptionMessage([&] { veta.SetAsString("Konec", "1"); }), "Tato metoda neni podporovana");
    EXPECT_EQ(veta.GetAsInteger("Konec"), 0);
    EXPECT_EQ(veta.GetBuffer()[0], 0);
}

// After the reset, the text field is spaces and the N(2) field (1 byte), the D field (6 bytes) and
// the B field (1 byte) are zero bytes. The leading byte keeps its deleted value of 1.
TEST(TDBVeta, InicializaceVetyResetsFieldsButNotTheDeletedFlag)
{
    TFakeSoubor soubor(true);
    TDBVeta veta(&soubor);
    veta.PridejTypA("A", 3, false);
    veta.PridejTypN("N", 2);
    veta.PridejTypD("D");
    veta.PridejTypB("B");
    veta.SetAsString("A", "xyz");
    veta.SetAsInteger("N", 42);
    veta.SetAsDouble("D", 45322);
    veta.SetAsBoolean("B", true);
    veta.SetVetaSmazana();
    ASSERT_TRUE(veta.IsSmazana());
    veta.InicializaceVety();
    const std::string expected = std::string("\x01", 1) + "   " + std::string(1 + 6 + 1, '\0');
    EXPECT_EQ(std::string(veta.GetBuffer(), static_cast<std::size_t>(veta.GetPocetBajtu())), expected);
    EXPECT_TRUE(veta.IsSmazana());
}

// Without an index there is no flag byte. Byte 0 belongs to field B, which keeps the 1 written
// into it, and the refused call does not change it.
TEST(TDBVeta, RecordOfANonIndexedFileCannotBeMarkedDeleted)
{
    TFakeSoubor soubor(false);
    TDBVeta veta(&soubor);
    veta.PridejTypB("B");
    veta.SetAsBoolean("B", true);
    EXPECT_EQ(ExceptionMessage([&] { veta.SetVetaSmazana(); }),
              "Nemuzu oznacit vetu jako smazanou pro neindexovany soubor");
    EXPECT_FALSE(veta.IsSmazana());
    EXPECT_EQ(veta.GetBuffer()[0], 1);
}

TEST(TDBVeta, LargeRecordHoldsEveryByte)
{
    TFakeSoubor soubor(true);
    TDBVeta veta(&soubor);
    for (int i = 0; i < 107; ++i)
        veta.PridejTypA("A" + std::to_string(i), 23, false);
    // 1 flag byte plus 107 × 23 = 2461, so the last field gets 2496 − 2462 = 34 bytes. The
    // 100-character write is cut to that width, and the final byte of the record is 'z'.
    veta.PridejTypA("Posledni", 2496 - 1 - 107 * 23, false);
    ASSERT_EQ(veta.GetPocetBajtu(), 2496);
    veta.InicializaceVety();
    veta.SetAsString("Posledni", std::string(100, 'z'));
    const std::string bytes(veta.GetBuffer(), 2496);
    EXPECT_EQ(bytes.back(), 'z');
    // Byte 1 is the first field's start and stays a space, so the long write did not spill
    // backwards.
    EXPECT_EQ(bytes[1], ' ');
}

TEST(TDBVeta, DeclarationBeyondTheLargestRecordIsRefused)
{
    TDBVeta veta(nullptr);
    veta.PridejTypA("A", 65000, false);
    // A declaration that would take the record from 65000 to 66000 bytes throws, and the record
    // keeps its earlier width.
    EXPECT_THROW(veta.PridejTypA("B", 1000, false), Exception);
    EXPECT_EQ(veta.GetPocetBajtu(), 65000);
}

// The T field's 4 bytes hold only a position. Setting a new text releases the old one from the
// file. Setting an empty text releases it and zeroes the 4 bytes. A reset zeroes the bytes without
// releasing, so the file still holds one text while the field reads back as "".
TEST(TDBVeta, FreeTextFieldGoesThroughTheFile)
{
    TFakeSoubor soubor(false);
    TDBVeta veta(&soubor);
    veta.PridejTypT("Poznamka", false);
    veta.InicializaceVety();
    veta.SetAsString("Poznamka", "první");
    EXPECT_EQ(veta.GetAsString("Poznamka"), "první");
    ASSERT_EQ(soubor.Texty.size(), 1u);
    veta.SetAsString("Poznamka", "druhá");
    EXPECT_EQ(soubor.Texty.size(), 1u) << "the old text is released";
    EXPECT_EQ(veta.GetValue("Poznamka"), Variant("druhá"));
    veta.SetValue("Poznamka", Variant(""));
    EXPECT_TRUE(soubor.Texty.empty());
    EXPECT_EQ(std::string(veta.GetBuffer(), 4), std::string(4, '\0'));

    veta.SetAsString("Poznamka", "třetí");
    veta.InicializaceVety();
    EXPECT_EQ(soubor.Texty.size(), 1u) << "a reset does not release the old text";
    EXPECT_EQ(veta.GetAsString("Poznamka"), "");
}

TEST(TDBVeta, InicializaceVetyGivesEveryCodecsDefaultBytes)
{
    TFakeSoubor soubor(false);
    TDBVeta veta(&soubor);
    veta.PridejTypF("F", 3, 2);
    veta.PridejTypA("Sifra", 5, true);
    veta.PridejTypN("N", 5);
    veta.PridejTypD("D");
    veta.PridejTypT("T", true);
    veta.PridejTypB("B");
    // The 0x5A fill makes any byte that the reset does not write stand out in the comparison.
    std::memset(veta.GetBuffer(), 0x5A, static_cast<std::size_t>(veta.GetPocetBajtu()));
    veta.InicializaceVety();
    // Each field as its codec writes its default value on its own bytes.
    std::string expected(static_cast<std::size_t>(veta.GetPocetBajtu()), '\x5A');
    int at = 0;
    TTypF f(3, 2);
    TTypA a(5, true);
    TTypN n(5);
    TTypD d;
    // This free-text codec is given the record, unlike the others, which are built from their
    // widths alone.
    TTypT t(&veta, true);
    TTypB b;
    for (TTypDral* codec : std::initializer_list<TTypDral*>{&f, &a, &n, &d, &t, &b}) {
        codec->NastavVychoziHodnotu(expected.data() + at);
        at += codec->GetPocetBajtu();
    }
    EXPECT_EQ(std::string(veta.GetBuffer(), expected.size()), expected);
    // The scrambled text field's default reads back as five spaces, whatever raw bytes the codec
    // stored.
    EXPECT_EQ(veta.GetAsString("Sifra"), "     ");
}

TEST(TDBVeta, FindsFieldsInAnyOrder)
{
    TDBVeta veta(nullptr);
    for (int i = 0; i < 40; ++i)
        veta.PridejTypN("Pole" + std::to_string(i), 4);
    veta.InicializaceVety();
    // Only i = 39, 36, …, 0 are set, in descending order, so lookups go backwards and skip fields.
    // Every other field stays 0.
    for (int i = 39; i >= 0; i -= 3)
        veta.SetAsInteger("POLE" + std::to_string(i), i);
    for (int i = 0; i < 40; ++i) {
        const unsigned char high = static_cast<unsigned char>(veta.GetBuffer()[2 * i]);
        const unsigned char low = static_cast<unsigned char>(veta.GetBuffer()[2 * i + 1]);
        const int expected = (39 - i) % 3 == 0 ? i : 0;
        EXPECT_EQ(veta.GetAsInteger("pole" + std::to_string(i)), expected);
        // Each nibble is one decimal digit, high nibble first. For example, field 36 holds the
        // bytes 0x00 0x36.
        EXPECT_EQ((high >> 4) * 1000 + (high & 15) * 100 + (low >> 4) * 10 + (low & 15), expected) << i;
    }
}

// Zero-width fields accept writes and return "" or 0. When declared after Cislo, they do not
// overwrite its bytes.
TEST(TDBVeta, FieldsOfLengthZeroHoldNothingAndTouchNoByte)
{
    // A record of such fields alone has no bytes at all; one after other fields sits at the record's end.
    for (const bool others : {false, true}) {
        SCOPED_TRACE(others ? "after other fields" : "alone");
        TDBVeta veta(nullptr);
        if (others)
            veta.PridejTypN("Cislo", 3);
        veta.PridejTypA("Prazdny", 0, false);
        veta.PridejTypA("Sifra", 0, true);
        veta.PridejTypN("Nic", 0);
        veta.PridejTypF("Bez", 0, 0);
        veta.InicializaceVety();
        for (const char* nazev : {"Prazdny", "Sifra"}) {
            veta.SetAsString(nazev, "text");
            EXPECT_EQ(veta.GetAsString(nazev), "");
        }
        veta.SetAsInteger("Nic", 42);
        EXPECT_EQ(veta.GetAsInteger("Nic"), 0);
        // Writing back a zero-width field's own value must also be accepted.
        veta.SetValue("Prazdny", veta.GetValue("Prazdny"));
        if (others) {
            veta.SetAsInteger("Cislo", 123);
            EXPECT_EQ(veta.GetAsInteger("Cislo"), 123);
        }
    }
}

/*
 * Tests the round trip of record declarations. TDeklaraceDralVety<T> turns a class's property
 * table, where each property carries a type attribute, into a windows-1250 XML document of Udaj
 * elements. TCteniUdajuVety reads such a document back into a TDBVeta by declaring its fields in
 * order. Declaration and Declare are the two ends of that path, and Document wraps hand-written
 * Udaj elements for reader-only cases.
 */
#include "legacydb/UDeklaraceDralVety.h"

#include "legacydb/UCteniUdajuVety.h"
#include "legacydb/UDBVeta.h"
#include "legacydb/UExportParamWin.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TZaznamGuid.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// One property of each attribute type, so a single declaration exercises every element the writer
// can produce.
class TVsechnyTypy : public TVetaTransfer
{
public:
    Currency Castka;
    std::string Heslo;
    std::int64_t Cislo = 0;
    TDateTime Datum = 0;
    std::string Poznamka;
    bool Priznak = false;
    const TPropertyTable& Properties() const override
    {
        // The table is built once as a function-local static, and each entry pairs a member with
        // the attribute object that becomes its type element.
        static const TPropertyTable table = {
            Property("Castka", &TVsechnyTypy::Castka, DralTypF(3, 2)),
            Property("Heslo", &TVsechnyTypy::Heslo, DralTypA(5, sifraAno)),
            Property("Cislo", &TVsechnyTypy::Cislo, DralTypN(4)),
            DateProperty("Datum", &TVsechnyTypy::Datum, DralTypD()),
            Property("Poznamka", &TVsechnyTypy::Poznamka, DralTypT(sifraAno)),
            Property("Priznak", &TVsechnyTypy::Priznak, DralTypB()),
        };
        return table;
    }
};

class TBezAtributu : public TVetaTransfer
{
};

// Derived from a registered attribute class but not registered itself.
class DralTypAVelka : public DralTypA
{
public:
    // Because this class is not registered itself, declaring a property with it fails with
    // "Nenalezen typ", as tested below.
    DralTypAVelka() : DralTypA(10, sifraNe) {}
};

class TVetaSOdvozenymAtributem : public TVetaTransfer
{
public:
    std::string Text;
    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {
            Property("Text", &TVetaSOdvozenymAtributem::Text, DralTypAVelka())};
        return table;
    }
};

template <class T> std::string Declaration()
{
    TDeklaraceDralVety<T> deklarace;
    return deklarace.CreateStreamDeklarace()->str();
}

// Declares a buffer's fields from a document and describes what it got: name, offset and width per field.
std::string Declare(const std::string& document, TDBVeta& veta)
{
    std::istringstream stream(document);
    TCteniUdajuVety(veta).PrectiXML(stream);
    // Only the total byte count of the declared fields is returned.
    return std::to_string(veta.GetPocetBajtu());
}

std::string Document(const std::string& udaje)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DBVeta>" + udaje + "</DBVeta>";
}

} // namespace

TEST(TDeklaraceDralVety, IdentifierRecordDeclaresNumberAndText)
{
    EXPECT_EQ(Declaration<TZaznamGuid>(), "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                                          "<DBVeta>\n"
                                          "  <Udaj Nazev=\"CisPrac\">\n"
                                          "    <TypN Delka=\"4\"/>\n"
                                          "  </Udaj>\n"
                                          "  <Udaj Nazev=\"Guid\">\n"
                                          "    <TypA Delka=\"36\" Sifrovani=\"0\"/>\n"
                                          "  </Udaj>\n"
                                          "</DBVeta>\n");
}

// The attribute values are compared in document order, so the reader's field order follows the
// class's property order.
TEST(TDeklaraceDralVety, HandOffRecordDeclaresTwoBooleans)
{
    TXmlDocument document;
    document.LoadFromString(Declaration<TExportParamWin>());
    EXPECT_EQ(document.Encoding(), "windows-1250");
    const auto udaje = document.DocumentElement().ChildNodes();
    ASSERT_EQ(udaje.size(), 2u);
    EXPECT_EQ(udaje[0].Attribute("Nazev"), "Konec");
    EXPECT_EQ(udaje[1].Attribute("Nazev"), "Importovano");
    for (const auto& udaj : udaje) {
        ASSERT_EQ(udaj.ChildNodes().size(), 1u);
        EXPECT_EQ(udaj.FirstChild().NodeName(), "TypB");
        // A Boolean type element has no width or scrambling attributes and no children.
        EXPECT_TRUE(udaj.FirstChild().Attributes().empty());
        EXPECT_TRUE(udaj.FirstChild().ChildNodes().empty());
    }
}

TEST(TDeklaraceDralVety, EveryTypeTravelsThroughTheDocumentIntoABuffer)
{
    TDBVeta veta(nullptr);
    // 3 + 5 + 2 + 6 + 4 + 1 = 21: F(3,2), A(5), N(4) in 2 bytes, D, the T position, and B.
    EXPECT_EQ(Declare(Declaration<TVsechnyTypy>(), veta), std::to_string(3 + 5 + 2 + 6 + 4 + 1));
    EXPECT_TRUE(veta.IsUdajVolnyText());
    veta.InicializaceVety();
    veta.SetValue("Castka", Variant(Currency::Parse("123.45")));
    veta.SetValue("Cislo", Variant(std::int64_t{1234}));
    veta.SetValue("Datum", Variant::FromDate(45322));
    veta.SetValue("Priznak", Variant(true));
    const std::string bytes(veta.GetBuffer(), 21);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x00\x30\x39", 3));
    // Heslo was never set, so after the reset its raw bytes differ from spaces only because the
    // field is scrambled. It still reads back as five spaces.
    EXPECT_NE(bytes.substr(3, 5), "     ") << "the text field is declared scrambled";
    EXPECT_EQ(veta.GetAsString("Heslo"), "     ");
    EXPECT_EQ(bytes.substr(8, 2), "\x12\x34");
    EXPECT_EQ(bytes.substr(10, 6), std::string("\x94\x00\x00\x40\x66\x34", 6));
    // No file is attached, and Poznamka was never set, so its position bytes stay zero.
    EXPECT_EQ(bytes.substr(16, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes[20], '\x01');
}

TEST(TDeklaraceDralVety, ClassWithoutFieldsDeclaresAnEmptyRecord)
{
    const std::string document = Declaration<TBezAtributu>();
    TXmlDocument parsed;
    parsed.LoadFromString(document);
    EXPECT_EQ(parsed.DocumentElement().NodeName(), "DBVeta");
    EXPECT_TRUE(parsed.DocumentElement().ChildNodes().empty());
    TDBVeta veta(nullptr);
    EXPECT_EQ(Declare(document, veta), "0");
}

TEST(TDeklaraceDralVety, AttributeClassWithoutNodeWriterIsRefused)
{
    EXPECT_EQ(ExceptionMessage([] { Declaration<TVetaSOdvozenymAtributem>(); }), "Nenalezen typ");
}

// Element names fold case, so TYPA and typn declare fields. The unknown TypQ is skipped without
// declaring X, leaving 3 + 2 = 5 bytes.
TEST(TCteniUdajuVety, SkipsUnknownTypeElementsAndFoldsTheCaseOfKnownOnes)
{
    TDBVeta veta(nullptr);
    Declare(Document("<Udaj Nazev=\"A\"><TYPA Delka=\"3\" Sifrovani=\"0\"/></Udaj>"
                     "<Udaj Nazev=\"X\"><TypQ Delka=\"9\"/></Udaj>"
                     "<Udaj Nazev=\"N\"><typn Delka=\"4\"/></Udaj>"),
            veta);
    EXPECT_EQ(veta.GetPocetBajtu(), 5);
    veta.InicializaceVety();
    veta.SetAsInteger("N", 1234);
    EXPECT_EQ(std::string(veta.GetBuffer(), 5), "   \x12\x34");
    EXPECT_EQ(ExceptionMessage([&] { veta.GetAsString("X"); }),
              "Doslo k chybe programu, sloupec X nebyl nalezen");
}

// Only the value "1" scrambles. "2", "0" and a missing attribute all store the text as written.
TEST(TCteniUdajuVety, OnlySifrovaniOneScrambles)
{
    struct Case
    {
        const char* attribute;
        bool scrambled;
    };
    const Case cases[] = {
        {" Sifrovani=\"1\"", true}, {" Sifrovani=\"0\"", false}, {" Sifrovani=\"2\"", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        TDBVeta veta(nullptr);
        Declare(Document(std::string("<Udaj Nazev=\"A\"><TypA Delka=\"2\"") + c.attribute + "/></Udaj>"),
                veta);
        veta.SetAsString("A", "ab");
        EXPECT_EQ(std::string(veta.GetBuffer(), 2) != "ab", c.scrambled);
    }
}

TEST(TCteniUdajuVety, NamesInWindows1250ArriveAsUtf8)
{
    TDBVeta veta(nullptr);
    // "Příjmení" in windows-1250 bytes.
    Declare(Document("<Udaj Nazev=\"P\xF8\xED"
                     "jmen\xED\"><TypA Delka=\"3\" Sifrovani=\"0\"/></Udaj>"),
            veta);
    veta.SetAsString("Příjmení", "Nov");
    EXPECT_EQ(veta.GetAsString("PříJMENí"), "Nov") << "ASCII letters fold";
    // Only ASCII letters fold, so a differing "Ř" makes the name unknown.
    EXPECT_THROW(veta.GetAsString("PŘíjmení"), Exception) << "other letters must match";
}

TEST(TCteniUdajuVety, MalformedDeclarationsRaiseTheirMessages)
{
    struct Case
    {
        std::string document;
        const char* message;
    };
    // The root must be DBVeta, each child must be an Udaj element, and each Udaj must hold exactly
    // one type element. Even a comment node among the children breaks the structure.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><Veta/>", "Chybny typ XML souboru"},
        {Document("<Pole Nazev=\"A\"><TypB/></Pole>"), "Chybna struktura XML souboru"},
        {Document("<Udaj Nazev=\"A\"/>"), "Chybna struktura XML souboru"},
        {Document("<Udaj Nazev=\"A\"><TypB/><TypB/></Udaj>"), "Chybna struktura XML souboru"},
        {Document("<!-- comment --><Udaj Nazev=\"A\"><TypB/></Udaj>"), "Chybna struktura XML souboru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        TDBVeta veta(nullptr);
        EXPECT_EQ(ExceptionMessage([&] { Declare(c.document, veta); }), c.message);
    }
}

TEST(TCteniUdajuVety, BadNumbersAndBrokenXmlRaise)
{
    // A missing or non-numeric width, or a missing F attribute, raises EConvertError. Unterminated
    // XML raises the general Exception.
    const std::string documents[] = {
        Document("<Udaj Nazev=\"A\"><TypA Sifrovani=\"0\"/></Udaj>"),
        Document("<Udaj Nazev=\"N\"><TypN Delka=\"ctyri\"/></Udaj>"),
        Document("<Udaj Nazev=\"F\"><TypF CislicPredCarkou=\"3\"/></Udaj>"),
    };
    for (const auto& document : documents) {
        TDBVeta veta(nullptr);
        EXPECT_THROW(Declare(document, veta), EConvertError) << document;
    }
    TDBVeta veta(nullptr);
    EXPECT_THROW(Declare("<DBVeta><Udaj>", veta), Exception);
}

TEST(TCteniUdajuVety, FailureKeepsTheFieldsDeclaredSoFar)
{
    TDBVeta veta(nullptr);
    // B is declared before the bad TypN fails, so the buffer keeps its 1 byte.
    EXPECT_THROW(Declare(Document("<Udaj Nazev=\"B\"><TypB/></Udaj><Udaj Nazev=\"N\"><TypN/></Udaj>"), veta),
                 EConvertError);
    EXPECT_EQ(veta.GetPocetBajtu(), 1);
}

/*
 * Tests TZapisDoXML, a writer bound to one node and a TFormatSettings: its ZapisAtr* methods set
 * attributes and its ZapisNode* methods add child elements in the node's namespace. Two helpers
 * build a fresh node, run a writer lambda and return what it left. Each helper also fails the test
 * if the writer touched the other kind of content. Every case runs under both the default settings
 * and TFormatSettings::Comma(), so the two expected columns differ only where a decimal separator
 * appears. The last test saves a written document and reads it back.
 */
#include "frame/UZapisDoXML.h"

#include "platform/core/types/Exception.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;
using Write = std::function<void(TZapisDoXML&)>;

// 7 March 2025. One case adds 0.5, half a day, to show that the time of day is not written.
const TDate Datum = EncodeDate(2025, 3, 7);

// The attributes a writer leaves on a fresh node.
Attrs AttributesAfter(const Write& write, const TFormatSettings& settings)
{
    TXmlDocument doc;
    TXmlNode node = doc.CreateDocumentElement("VetaD");
    TZapisDoXML zapis(node, settings);
    write(zapis);
    // An attribute writer must add no child elements.
    EXPECT_TRUE(node.ChildNodes().empty());
    return node.Attributes();
}

// The child elements a writer adds to a fresh node, as (name, text).
Attrs ElementsAfter(const Write& write, const TFormatSettings& settings)
{
    TXmlDocument doc;
    // A prefixed root in a namespace, so the test can check that children take the same prefix and
    // namespace.
    TXmlNode node = doc.CreateDocumentElement("n:zam", "http://schemas.example/ELDP09");
    TZapisDoXML zapis(node, settings);
    write(zapis);
    // An element writer must set no attributes on the node.
    EXPECT_TRUE(node.Attributes().empty());
    Attrs result;
    for (const TXmlNode& child : node.ChildNodes()) {
        // Writers are given bare names such as "prijmeni", yet every child is expected in the
        // parent's namespace.
        EXPECT_EQ(child.NamespaceURI(), "http://schemas.example/ELDP09");
        // NodeName includes the prefix, which is why the expectations read "n:prijmeni".
        result.emplace_back(child.NodeName(), child.Text());
    }
    return result;
}

} // namespace

TEST(TZapisDoXML, AttributeWritersFormatAndLeaveOutEmptyValues)
{
    struct Case
    {
        const char* name;
        Write write;
        Attrs point; // under the "." settings
        Attrs comma; // under the decimal-comma settings
    };
    // Empty, blank, 0 and "0" values produce no attribute (expected {}), except with
    // ZapisAtrNodeCurrencyNula, which keeps 0. ZapisAtrNodeStrI trims and drops leading zeros, so
    // " 0120 " becomes "120". Amounts drop trailing zeros ("1234.50" becomes "1234.5") and use the
    // settings' decimal separator. Flags are written as A or N.
    const Case cases[] = {
        {"text trimmed",
         [](auto& z) { z.ZapisAtrNodeStr("a", "  Novák \t"); },
         {{"a", "Novák"}},
         {{"a", "Novák"}}},
        {"blank text", [](auto& z) { z.ZapisAtrNodeStr("a", "   "); }, {}, {}},
        {"code 0", [](auto& z) { z.ZapisAtrNodeStrI("a", "0"); }, {}, {}},
        {"code 0105", [](auto& z) { z.ZapisAtrNodeStrI("a", "0105"); }, {{"a", "105"}}, {{"a", "105"}}},
        {"code 10", [](auto& z) { z.ZapisAtrNodeStrI("a", "10"); }, {{"a", "10"}}, {{"a", "10"}}},
        {"code 0120 padded",
         [](auto& z) { z.ZapisAtrNodeStrI("a", " 0120 "); },
         {{"a", "120"}},
         {{"a", "120"}}},
        {"integer 0", [](auto& z) { z.ZapisAtrNodeInteger("a", 0); }, {}, {}},
        {"integer -12", [](auto& z) { z.ZapisAtrNodeInteger("a", -12); }, {{"a", "-12"}}, {{"a", "-12"}}},
        {"amount 0", [](auto& z) { z.ZapisAtrNodeCurrency("a", Currency()); }, {}, {}},
        {"amount 1234.50",
         [](auto& z) { z.ZapisAtrNodeCurrency("a", Currency::Parse("1234.50")); },
         {{"a", "1234.5"}},
         {{"a", "1234,5"}}},
        {"amount -0.0001",
         [](auto& z) { z.ZapisAtrNodeCurrency("a", Currency::FromUnits(-1)); },
         {{"a", "-0.0001"}},
         {{"a", "-0,0001"}}},
        {"amount 1000000",
         [](auto& z) { z.ZapisAtrNodeCurrency("a", Currency::FromInt(1000000)); },
         {{"a", "1000000"}},
         {{"a", "1000000"}}},
        {"amount 0 kept",
         [](auto& z) { z.ZapisAtrNodeCurrencyNula("a", Currency()); },
         {{"a", "0"}},
         {{"a", "0"}}},
        {"date 0", [](auto& z) { z.ZapisAtrNodeDate("a", 0); }, {}, {}},
        {"date",
         [](auto& z) { z.ZapisAtrNodeDate("a", Datum + 0.5); },
         {{"a", "07.03.2025"}},
         {{"a", "07.03.2025"}}},
        {"authority date 0", [](auto& z) { z.ZapisAtrNodeDateCSSZ("a", 0); }, {}, {}},
        {"authority date",
         [](auto& z) { z.ZapisAtrNodeDateCSSZ("a", Datum); },
         {{"a", "2025-03-07"}},
         {{"a", "2025-03-07"}}},
        {"flag true", [](auto& z) { z.ZapisAtrNodeBoolCSSZ("a", true); }, {{"a", "A"}}, {{"a", "A"}}},
        {"flag false", [](auto& z) { z.ZapisAtrNodeBoolCSSZ("a", false); }, {{"a", "N"}}, {{"a", "N"}}},
        {"overwrite keeps place",
         [](auto& z) {
             // Writing "a" again after "b" replaces its value but leaves "a" first in attribute
             // order.
             z.ZapisAtrNodeStr("a", "1");
             z.ZapisAtrNodeStr("b", "2");
             z.ZapisAtrNodeInteger("a", 3);
         },
         {{"a", "3"}, {"b", "2"}},
         {{"a", "3"}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributesAfter(c.write, TFormatSettings()), c.point);
        EXPECT_EQ(AttributesAfter(c.write, TFormatSettings::Comma()), c.comma);
    }
}

TEST(TZapisDoXML, ElementWritersFormatAndLeaveOutEmptyValues)
{
    struct Case
    {
        const char* name;
        Write write;
        Attrs point;
        Attrs comma;
    };
    // Unlike the attribute writers, ZapisNodeText keeps an empty element for blank text, and
    // ZapisNodeCeleCislo and ZapisNodeCislo keep 0. The *Nepovinne variants omit empty text, zero
    // and date 0. Elements write booleans as true/false where attributes use A/N.
    // ZapisNodeDatumCSSZ writes date 0 as "1899-12-30".
    const Case cases[] = {
        {"text",
         [](auto& z) { z.ZapisNodeText("prijmeni", " Novák "); },
         {{"n:prijmeni", "Novák"}},
         {{"n:prijmeni", "Novák"}}},
        {"empty text kept",
         [](auto& z) { z.ZapisNodeText("prijmeni", " "); },
         {{"n:prijmeni", ""}},
         {{"n:prijmeni", ""}}},
        {"optional text empty", [](auto& z) { z.ZapisNodeTextNepovinne("titul", "\t"); }, {}, {}},
        {"optional text",
         [](auto& z) { z.ZapisNodeTextNepovinne("titul", "Ing."); },
         {{"n:titul", "Ing."}},
         {{"n:titul", "Ing."}}},
        {"boolean",
         [](auto& z) {
             z.ZapisNodeBoolean("b", true);
             z.ZapisNodeBoolean("c", false);
         },
         {{"n:b", "true"}, {"n:c", "false"}},
         {{"n:b", "true"}, {"n:c", "false"}}},
        {"integer 0 kept", [](auto& z) { z.ZapisNodeCeleCislo("i", 0); }, {{"n:i", "0"}}, {{"n:i", "0"}}},
        {"optional integer 0", [](auto& z) { z.ZapisNodeCeleCisloNepovinne("i", 0); }, {}, {}},
        {"optional integer",
         [](auto& z) { z.ZapisNodeCeleCisloNepovinne("i", -7); },
         {{"n:i", "-7"}},
         {{"n:i", "-7"}}},
        {"amount 0 kept", [](auto& z) { z.ZapisNodeCislo("c", Currency()); }, {{"n:c", "0"}}, {{"n:c", "0"}}},
        {"amount",
         [](auto& z) { z.ZapisNodeCislo("c", Currency::Parse("1234.50")); },
         {{"n:c", "1234.5"}},
         {{"n:c", "1234,5"}}},
        {"optional amount 0", [](auto& z) { z.ZapisNodeCisloNepovinne("c", Currency()); }, {}, {}},
        {"optional amount",
         [](auto& z) { z.ZapisNodeCisloNepovinne("c", Currency::Parse("0.25")); },
         {{"n:c", "0.25"}},
         {{"n:c", "0,25"}}},
        // A negative correction is an amount too: "not 0", never "above 0".
        {"optional negative amount",
         [](auto& z) { z.ZapisNodeCisloNepovinne("c", Currency::Parse("-0.25")); },
         {{"n:c", "-0.25"}},
         {{"n:c", "-0,25"}}},
        {"date",
         [](auto& z) { z.ZapisNodeDatum("d", Datum); },
         {{"n:d", "07.03.2025"}},
         {{"n:d", "07.03.2025"}}},
        {"optional date 0", [](auto& z) { z.ZapisNodeDatumNepovinne("d", 0); }, {}, {}},
        {"optional date",
         [](auto& z) { z.ZapisNodeDatumNepovinne("d", Datum); },
         {{"n:d", "07.03.2025"}},
         {{"n:d", "07.03.2025"}}},
        {"authority date",
         [](auto& z) { z.ZapisNodeDatumCSSZ("d", Datum); },
         {{"n:d", "2025-03-07"}},
         {{"n:d", "2025-03-07"}}},
        {"authority date 0 is day zero",
         [](auto& z) { z.ZapisNodeDatumCSSZ("d", 0); },
         {{"n:d", "1899-12-30"}},
         {{"n:d", "1899-12-30"}}},
        {"short date",
         [](auto& z) { z.ZapisNodeDatumYYMMDD("d", Datum); },
         {{"n:d", "25-03-07"}},
         {{"n:d", "25-03-07"}}},
        {"order kept",
         [](auto& z) {
             // Written "z" before "a": children stay in call order and are not sorted.
             z.ZapisNodeCeleCislo("z", 1);
             z.ZapisNodeCeleCislo("a", 2);
         },
         {{"n:z", "1"}, {"n:a", "2"}},
         {{"n:z", "1"}, {"n:a", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElementsAfter(c.write, TFormatSettings()), c.point);
        EXPECT_EQ(ElementsAfter(c.write, TFormatSettings::Comma()), c.comma);
    }
}

TEST(TZapisDoXML, WritesADocumentThatReadsBack)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("ns:RELDP", "http://schemas.example/ELDP09");
    {
        // A scoped writer on a new "zam" child. The root's prefix "ns" is expected on it and on
        // every element written below it.
        TZapisDoXML zapis(root.AddChild("zam"), FormatSettings());
        zapis.ZapisNodeText("prijmeni", "Nováková");
        // The empty optional title leaves no element, and it is absent from the expected text.
        zapis.ZapisNodeTextNepovinne("titul", "");
        zapis.ZapisNodeDatumCSSZ("datNar", EncodeDate(1980, 12, 1));
        zapis.ZapisNodeCislo("vymZaklad", Currency::Parse("25000.5"));
    }
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<ns:RELDP xmlns:ns=\"http://schemas.example/ELDP09\">\n"
                                 "  <ns:zam>\n"
                                 "    <ns:prijmeni>Nováková</ns:prijmeni>\n"
                                 "    <ns:datNar>1980-12-01</ns:datNar>\n"
                                 "    <ns:vymZaklad>25000.5</ns:vymZaklad>\n"
                                 "  </ns:zam>\n"
                                 "</ns:RELDP>\n";
    // The expected text pins the declaration, the two-space indentation and the trailing newline
    // exactly.
    EXPECT_EQ(doc.SaveToString(), expected);
    TXmlDocument back;
    // Reloading shows that the prefixed names still resolve to the declared namespace after a
    // round trip.
    back.LoadFromString(expected);
    EXPECT_EQ(back.DocumentElement().FindChild("ns:zam").FindChild("ns:datNar").NamespaceURI(),
              "http://schemas.example/ELDP09");
    // A prefixed name takes the namespace bound to the prefix at the node.
    root.DeclareNamespace("p", "urn:p");
    // A second writer on the root, created after "p" was declared there.
    TZapisDoXML zapis(root, FormatSettings());
    zapis.ZapisNodeBoolean("p:x", true);
    EXPECT_EQ(root.FindChild("p:x").NamespaceURI(), "urn:p");
    // "q" is bound nowhere at this node, so writing a name with it throws.
    EXPECT_THROW(zapis.ZapisNodeBoolean("q:x", true), Exception);
}

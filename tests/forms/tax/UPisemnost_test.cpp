/*
 * Tests the helpers that build a tax filing as XML: ZalozPisemnost resets a document to a
 * "Pisemnost" root that names the software and holds one form element. PridejVetu and
 * PridejVetuZaKazdyRadek append sentence elements under that form, and UpravDIC, UpravTypDPH and
 * RadkyTextu normalise the values written into them. A small TGenerujPisemnost subclass then
 * checks that Generuj followed by Uloz puts the built document on disk. Each test builds its own
 * document, so no test depends on another's order.
 */
#include "forms/tax/UPisemnost.h"

#include "forms/tax/DPH/DataDPH.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Collects the element names of a node's direct children in document order, so a test can compare
// the whole child sequence with one vector.
std::vector<std::string> NazvyDeti(TXmlNode node)
{
    std::vector<std::string> nazvy;
    for (const TXmlNode& dite : node.ChildElements())
        nazvy.push_back(dite.NodeName());
    return nazvy;
}

} // namespace

TEST(UPisemnost, FrameNamesTheSoftwareAndHoldsTheFormElement)
{
    TXmlDocument doc;
    TXmlNode formular = ZalozPisemnost(doc, "DPHDP3");
    PridejVetu(formular, "VetaD");
    PridejVetu(formular, "VetaP").SetAttribute("dic", "12345678");

    const std::string text = doc.SaveToString();
    // rfind from position 0 is a prefix test: it gives 0 only when the saved text begins with
    // exactly this declaration, utf-8 and newline included.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << text;
    // No namespace declaration may appear anywhere in the output.
    EXPECT_EQ(text.find("xmlns"), std::string::npos);
    TXmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.NodeName(), "Pisemnost");
    // Without a version argument the root carries the software name alone; the next test passes a
    // third argument and gets "verzeSW" as well.
    EXPECT_EQ(root.Attributes(), (std::vector<std::pair<std::string, std::string>>{{"nazevSW", "VORTAN"}}));
    EXPECT_EQ(NazvyDeti(root), std::vector<std::string>{"DPHDP3"});
    // A sentence that nothing fills stays as an empty element.
    EXPECT_EQ(NazvyDeti(formular), (std::vector<std::string>{"VetaD", "VetaP"}));
    EXPECT_TRUE(formular.FindChild("VetaD").Attributes().empty());
}

TEST(UPisemnost, SoftwareVersionOnlyWhenTheFilingGivesOne)
{
    TXmlDocument doc;
    ZalozPisemnost(doc, "DPHKH1", "2019.09.30");
    EXPECT_EQ(doc.DocumentElement().Attributes(), (std::vector<std::pair<std::string, std::string>>{
                                                      {"nazevSW", "VORTAN"}, {"verzeSW", "2019.09.30"}}));
}

TEST(UPisemnost, NewFrameReplacesAnEarlierDocument)
{
    TXmlDocument doc;
    // The second ZalozPisemnost must discard the first frame and its VetaD, leaving one fresh,
    // empty DPHDP3 rather than reusing the old form.
    PridejVetu(ZalozPisemnost(doc, "DPHDP3"), "VetaD");
    ZalozPisemnost(doc, "DPHDP3");
    EXPECT_TRUE(doc.DocumentElement().FindChild("DPHDP3").ChildElements().empty());
}

TEST(UPisemnost, UpravDICDropsTheCountryPrefix)
{
    struct Case
    {
        const char* dic;
        const char* result;
    };
    // The two-character prefix is dropped without checking it is "CZ": "ČZ123" still gives "123",
    // a single "C" or empty input gives "", and a blank after the prefix is kept.
    const Case cases[] = {{"CZ12345678", "12345678"},   {"CZ", ""},       {"C", ""},     {"", ""},
                          {"CZ699001234", "699001234"}, {"ČZ123", "123"}, {"CZ 1", " 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dic);
        EXPECT_EQ(UpravDIC(c.dic), c.result);
    }
    // The optional second argument caps the length after the prefix is removed: 25 digits are cut
    // to 20, 20 digits to 15, and a shorter value comes back whole.
    EXPECT_EQ(UpravDIC("CZ1234567890123456789012345", 20), "12345678901234567890");
    EXPECT_EQ(UpravDIC("CZ12345678901234567890", 15), "123456789012345");
    EXPECT_EQ(UpravDIC("CZ123", 15), "123");
}

// The VAT return and the control statement write their form through the same rule.
TEST(UPisemnost, UpravTypDPHMakesTheRegularFilingB)
{
    // Only an exact uppercase "R" becomes "B"; lowercase, a trailing blank and every other code,
    // empty included, pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {{"R", "B"}, {"D", "D"}, {"O", "O"},  {"N", "N"},
                                                         {"", ""},   {"r", "r"}, {"R ", "R "}};
    for (const auto& [typ, forma] : cases)
        EXPECT_EQ(UpravTypDPH(typ), forma) << typ;
}

TEST(UPisemnost, TextSplitsIntoLinesAsAStringListDoes)
{
    using Radky = std::vector<std::string>;
    struct Case
    {
        const char* text;
        Radky radky;
    };
    // "\r\n", "\n" and a lone "\r" each end a line, and a final terminator adds no empty line, so
    // "\n" alone gives one empty line; blanks inside lines are kept.
    const Case cases[] = {
        {"", {}},
        {"jeden", {"jeden"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a \r\n b ", {"a ", " b "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RadkyTextu(c.text), c.radky);
    }
}

TEST(UPisemnost, OneSentencePerRowFromTheFirstRowOn)
{
    auto radky = testdph::VytvorDataSet({{"Kod", TFieldType::ftString, 3}},
                                        {{{"Kod", "A"}}, {{"Kod", "B"}}, {{"Kod", "C"}}});
    // The cursor is left on the last row, so the test shows that PridejVetuZaKazdyRadek rewinds to
    // the first row itself.
    radky->Last();
    TXmlDocument doc;
    TXmlNode formular = ZalozPisemnost(doc, "DPHEVD");
    // The callback reads the current row through the same dataset, so it sees each row while the
    // helper walks them.
    PridejVetuZaKazdyRadek(formular, "VetaE", *radky, [&](TXmlNode veta) {
        veta.SetAttribute("kod", radky->FieldByName("Kod")->AsString());
    });
    std::vector<std::string> kody;
    for (const TXmlNode& veta : formular.ChildElements()) {
        EXPECT_EQ(veta.NodeName(), "VetaE");
        kody.push_back(veta.Attribute("kod"));
    }
    EXPECT_EQ(kody, (std::vector<std::string>{"A", "B", "C"}));
    // After the walk the cursor stays at the end; it is not restored.
    EXPECT_TRUE(radky->Eof());
}

namespace {

// The smallest filing: one "VetaD" with one attribute.
class TGenerujZkusebni : public TGenerujPisemnost
{
public:
    // Fills the inherited FXMLDoc; the accented value lets the test below check that non-ASCII
    // text survives saving and reloading.
    void Generuj() override
    {
        PridejVetu(ZalozPisemnost(FXMLDoc, "DPHDP3"), "VetaD").SetAttribute("t", "Žluťoučký");
    }
};

} // namespace

TEST(UPisemnost, SaveReplacesAnExistingFileWithTheDocument)
{
    TTempFolder folder;
    const std::string soubor = folder.File("DPH.xml");
    // The old content is longer than the new document, so a leftover tail would show if Uloz did
    // not replace the whole file.
    WriteFile(soubor, "stary obsah, delsi nez novy dokument a jeste delsi");
    TGenerujZkusebni generator;
    generator.Generuj();
    EXPECT_TRUE(generator.Uloz(soubor));
    TXmlDocument nacteny;
    nacteny.LoadFromFile(soubor);
    EXPECT_EQ(nacteny.DocumentElement().FindChild("DPHDP3").FindChild("VetaD").Attribute("t"), "Žluťoučký");
    // The file must equal the in-memory serialisation byte for byte, not just parse to the same
    // tree.
    EXPECT_EQ(ReadFile(soubor), generator.Dokument().SaveToString());
}

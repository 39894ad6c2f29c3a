/*
 * Tests the schema checks of submitted XML. ZvalidujXML checks a file and returns a flag plus an
 * error string. UlozAZvalidujXML and ZvalidujXMLText report through a callback and, when given a
 * TZaznamPuvodu record, turn each finding into a sentence naming the row, the field and the value.
 * The fixture copies the schemas into a temporary program folder, registers it with
 * SetProgramFolder before each test and clears it afterwards, so a bare schema name is looked up
 * there. Message prefixes are checked with rfind(prefix, 0) == 0, which is a starts-with test.
 */
#include "frame/UValidaceXML.h"

#include "frame/UZaznamPuvodu.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Passed together with jmhzPodani.xsd. The "other namespace" case shows that a namespace the
// schema does not declare is expected to be reported as a schema problem, not as a document error.
const std::string JmhzNs = "http://schemas.cssz.cz/JMHZ/podani/1.0";

// The authority schemas copied into a temporary "program folder", as an installation has them, and a small
// monthly report whose only fault is its year.
class ZvalidujXMLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The schemas are copied before the folder is registered, so the program folder already
        // holds them when any test validates.
        CopySchemas(FProgram.Path());
        SetProgramFolder(FProgram.Path());
    }
    // Resets the folder setting so that later tests do not look into this fixture's temporary
    // folder.
    void TearDown() override { SetProgramFolder(""); }

    // The sample with its reporting year replaced.
    std::string SampleWithYear(const std::string& year)
    {
        std::string xml = ReadFile(FSample);
        // Only the first occurrence of this exact text is replaced. If the sample lacks it, the
        // EXPECT_NE below fails the test, but the file is still written unchanged.
        const std::string from = "<n1:rok>2016</n1:rok>";
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            xml.replace(at, from.size(), "<n1:rok>" + year + "</n1:rok>");
        // The file is named by the year, so two calls with the same year overwrite the same file,
        // as SampleWithACurrentYearIsValid does.
        const std::string path = FWork.File("jmhz-" + year + ".xml");
        WriteFile(path, xml);
        return path;
    }

    // Only ever read. Derived documents go to FWork, and the first test checks that validation
    // leaves this file byte for byte as it was.
    const std::string FSample = TestData("xml/jmhz-hlaseni.xml");
    // Holds the schemas, as an installation folder would.
    TTempFolder FProgram;
    // Receives the derived documents, so it never holds schemas.
    // BareSchemaNameIsLookedForInTheProgramFolderNotTheCurrentOne relies on this when it registers
    // FWork as the program folder.
    TTempFolder FWork;
};

} // namespace

TEST_F(ZvalidujXMLTest, SampleWithAnOldYearFailsWithItsOnlyError)
{
    const std::string before = ReadFile(FSample);
    std::string chyba = "left over";
    EXPECT_FALSE(ZvalidujXML(FSample, "jmhzPodani.xsd", JmhzNs, chyba));
    EXPECT_EQ(chyba.rfind("Chyba na řádku 11, pozice 26: ", 0), 0u) << chyba;
    EXPECT_NE(chyba.find("'2016'"), std::string::npos) << chyba;
    EXPECT_NE(chyba.find("minInclusive"), std::string::npos) << chyba;
    EXPECT_EQ(ReadFile(FSample), before); // the file is left as it was

    // Validates directly through TXmlSchema to confirm that the year is the sample's only fault,
    // so the message above is the whole story and not merely the first of several errors.
    const auto error = TXmlSchema(FProgram.File("jmhzPodani.xsd"), JmhzNs).ValidateFile(FSample);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCount, 1);
}

TEST_F(ZvalidujXMLTest, SampleWithACurrentYearIsValid)
{
    std::string chyba = "left over";
    EXPECT_TRUE(ZvalidujXML(SampleWithYear("2025"), "jmhzPodani.xsd", JmhzNs, chyba));
    // A successful check empties the out string rather than leaving the caller's earlier text in
    // it.
    EXPECT_EQ(chyba, "");
    // A full path is taken as it is.
    EXPECT_TRUE(ZvalidujXML(SampleWithYear("2025"), FProgram.File("jmhzPodani.xsd"), JmhzNs, chyba));
}

TEST_F(ZvalidujXMLTest, SchemaProblemsGiveTheObjectErrorText)
{
    const std::string xml = SampleWithYear("2025");
    struct Case
    {
        const char* name;
        std::string xsd;
        std::string ns;
    };
    // Three ways the schema cannot be used: a name absent from the program folder, a full path
    // into a folder that does not exist, and a namespace the schema does not declare. Each is
    // expected under the object prefix, never in the line form.
    const Case cases[] = {
        {"missing schema", "ELDP09.xsd", "http://schemas.cssz.cz/ELDP09"},
        {"missing folder", FWork.File("none/jmhzPodani.xsd"), JmhzNs},
        {"other namespace", "jmhzPodani.xsd", "http://schemas.cssz.cz/REGZEC/2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string chyba;
        EXPECT_FALSE(ZvalidujXML(xml, c.xsd, c.ns, chyba));
        EXPECT_EQ(chyba.rfind("Chyba COM objektu: ", 0), 0u) << chyba;
        // Some explanatory text must follow the prefix; the bare prefix alone does not pass.
        EXPECT_GT(chyba.size(), std::string("Chyba COM objektu: ").size());
    }
    // A schema whose root element is never closed, so it cannot be parsed. Its failure is expected
    // under the same object prefix.
    WriteFile(FProgram.File("broken.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    std::string chyba;
    EXPECT_FALSE(ZvalidujXML(xml, "broken.xsd", JmhzNs, chyba));
    EXPECT_EQ(chyba.rfind("Chyba COM objektu: ", 0), 0u) << chyba;
}

TEST_F(ZvalidujXMLTest, BareSchemaNameIsLookedForInTheProgramFolderNotTheCurrentOne)
{
    const std::string xml = SampleWithYear("2025");
    // Kept so the directory can be restored. chdir changes process-wide state that later tests
    // would otherwise inherit.
    const std::string cwd = std::filesystem::current_path().string();
    // The schemas sit in the current directory but not in the program folder: not found.
    SetProgramFolder(FWork.Path());
    // Makes the current directory the one holding the schemas. Resolving the bare name against the
    // current directory would therefore make the check pass.
    ASSERT_EQ(::chdir(FProgram.Path().c_str()), 0);
    std::string chyba;
    const bool valid = ZvalidujXML(xml, "jmhzPodani.xsd", JmhzNs, chyba);
    // Restored before any expectation, so the process leaves this test in its original directory
    // whatever the outcome.
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(chyba.rfind("Chyba COM objektu: ", 0), 0u) << chyba;
    // The message is expected to name FWork, the registered program folder, which shows the bare
    // name was joined to it.
    EXPECT_NE(chyba.find(FWork.Path()), std::string::npos) << chyba;
}

TEST_F(ZvalidujXMLTest, UnreadableOrMalformedDocumentsGiveTheLineForm)
{
    const std::string broken = FWork.File("broken.xml");
    WriteFile(broken, "<?xml version=\"1.0\"?>\n\n<a b=1/>\n"); // broken before any element opens
    struct Case
    {
        std::string xml;
        const char* prefix;
    };
    const Case cases[] = {
        {broken, "Chyba na řádku 3, pozice "},
        {FWork.File("missing.xml"), "Chyba na řádku 0, pozice 0: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string chyba;
        EXPECT_FALSE(ZvalidujXML(c.xml, "jmhzPodani.xsd", JmhzNs, chyba));
        EXPECT_EQ(chyba.rfind(c.prefix, 0), 0u) << chyba;
    }
}

// Uses its own temporary folder rather than the fixture's. Only the two schema files named below
// are copied into it.
TEST(ZvalidujXML, RegistrationSampleFailsOnItsFirstBadFlag)
{
    const std::string xml = TestData("xml/regzec-dve-osoby.xml");
    TTempFolder program;
    for (const char* name : {"REGZEC25_ver_1.4_0_4.xsd", "baseTypes2.xsd"})
        std::filesystem::copy_file(Schema(name), program.File(name));
    SetProgramFolder(program.Path());
    std::string chyba;
    const bool valid =
        ZvalidujXML(xml, "REGZEC25_ver_1.4_0_4.xsd", "http://schemas.cssz.cz/REGZEC/2025", chyba);
    // Cleared right after the call and before the expectations.
    SetProgramFolder("");
    EXPECT_FALSE(valid);
    EXPECT_EQ(chyba.rfind("Chyba na řádku 37, pozice ", 0), 0u) << chyba;
    EXPECT_NE(chyba.find("'T'"), std::string::npos) << chyba;
}

namespace {

// People with a code of at most five characters and a whole-number attribute.
const char* const SchemaOsob = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="osoby">
    <xs:complexType><xs:sequence>
      <xs:element name="osoba" maxOccurs="unbounded">
        <xs:complexType>
          <xs:sequence>
            <xs:element name="kod">
              <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="5"/></xs:restriction></xs:simpleType>
            </xs:element>
          </xs:sequence>
          <xs:attribute name="c" type="xs:integer"/>
        </xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
)";

// A document of people given as (attribute c, code); each person's record names its row and fields.
struct TOsoby
{
    std::string Xml;
    // One entry per osoba element, added in document order. Each entry maps the child kod and the
    // attribute c to the field names the clerk sees.
    TZaznamPuvodu Puvod;
};

// Builds the XML by string concatenation, so values go in exactly as given. The apostrophe case
// works because the attribute is written in double quotes.
TOsoby Osoby(const std::vector<std::pair<std::string, std::string>>& osoby)
{
    TOsoby vysledek;
    vysledek.Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osoby>\n";
    int cislo = 0;
    for (const auto& [c, kod] : osoby) {
        vysledek.Xml += "  <osoba c=\"" + c + "\">\n    <kod>" + kod + "</kod>\n  </osoba>\n";
        // ++cislo runs before use, so rows are numbered from 1. The first person is "Zaměstnanec
        // číslo 1".
        vysledek.Puvod.Zaznamenej("osoba", "Zaměstnanec číslo " + std::to_string(++cislo),
                                  {{"kod", "KodELDP"}, {"c", "Cislo"}});
    }
    vysledek.Xml += "</osoby>\n";
    return vysledek;
}

// Splits on '\n', keeping empty pieces, and always adds the text after the last newline. For
// example, "a\nb" gives {"a", "b"} and "" gives a single empty line.
std::vector<std::string> Radky(const std::string& text)
{
    std::vector<std::string> radky;
    std::size_t od = 0;
    for (std::size_t konec; (konec = text.find('\n', od)) != std::string::npos; od = konec + 1)
        radky.push_back(text.substr(od, konec - od));
    // This final push is why a message ending with a newline would produce one more, empty, line.
    radky.push_back(text.substr(od));
    return radky;
}

} // namespace

TEST_F(ZvalidujXMLTest, FindingsNameTheRowTheFieldAndTheWholeValueInTheFileAndTheArchiveAlike)
{
    WriteFile(FProgram.File("osoby.xsd"), SchemaOsob);
    // 70 characters is above the 60 kept, so the expected value is 59 characters and an ellipsis.
    const std::string dlouhy(70, 'Z');
    struct Case
    {
        const char* popis;
        std::vector<std::pair<std::string, std::string>> osoby;
        std::vector<std::string> vety; // the findings' sentences, in order
    };
    const Case cases[] = {
        {"a code too long, the second person",
         {{"1", "ABC"}, {"2", "ABCDEFG"}},
         {"Zaměstnanec číslo 2, pole „KodELDP“, hodnota „ABCDEFG“: hodnota je delší, než úřad připouští."}},
        {"an attribute with an apostrophe and a long value shortened",
         {{"x'y", "A"}, {"3", dlouhy}},
         {"Zaměstnanec číslo 1, pole „Cislo“, hodnota „x'y“: hodnota nemá tvar, který úřad připouští.",
          "Zaměstnanec číslo 2, pole „KodELDP“, hodnota „" + std::string(59, 'Z') +
              "…“: hodnota je delší, než úřad připouští."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popis);
        // A fresh document for each case. The record is passed by pointer to both checks so they
        // can name rows alike.
        TOsoby osoby = Osoby(c.osoby);
        TXmlDocument dokument;
        dokument.LoadFromString(osoby.Xml);
        // The same path in every case. UlozAZvalidujXML writes it, and the text check then reads
        // it back.
        const std::string soubor = FWork.File("osoby.xml");
        std::vector<std::string> zpravy;
        // Collects every message from both calls, in order.
        const auto zprava = [&](const std::string& text) { zpravy.push_back(text); };
        EXPECT_FALSE(UlozAZvalidujXML(dokument, soubor, "osoby.xsd", "", zprava, &osoby.Puvod));
        // The archive's form checks the same text, named by the archive.
        EXPECT_FALSE(ZvalidujXMLText(ReadFile(soubor), "osoby.xsd", "", zprava, soubor, &osoby.Puvod));
        // Each call is expected to report exactly once, as one multi-line message, so the two
        // messages can be compared whole.
        ASSERT_EQ(zpravy.size(), 2u);
        EXPECT_EQ(zpravy[0], zpravy[1]);
        const std::vector<std::string> radky = Radky(zpravy[0]);
        // One line per finding, then the sentence naming the file, then the validator's own line.
        ASSERT_EQ(radky.size(), c.vety.size() + 2) << zpravy[0];
        for (std::size_t i = 0; i < c.vety.size(); ++i)
            EXPECT_EQ(radky[i], c.vety[i]);
        EXPECT_EQ(radky[c.vety.size()], "Soubor " + soubor + " neodpovídá schématu úřadu.");
        // The validator's own line last.
        EXPECT_EQ(radky.back().rfind("XML je NEVALIDNÍ! Chyba na řádku ", 0), 0u) << radky.back();
    }
}

TEST_F(ZvalidujXMLTest, ManyFindingsAreListedUpToTenThenCounted)
{
    WriteFile(FProgram.File("osoby.xsd"), SchemaOsob);
    std::vector<std::pair<std::string, std::string>> seznam;
    // 13 persons whose codes "DLOUHY1" to "DLOUHY13" all exceed the five-character limit, so every
    // row yields a finding.
    for (int i = 1; i <= 13; ++i)
        seznam.emplace_back(std::to_string(i), "DLOUHY" + std::to_string(i));
    TOsoby osoby = Osoby(seznam);
    std::string zprava;
    EXPECT_FALSE(ZvalidujXMLText(
        osoby.Xml, "osoby.xsd", "", [&](const std::string& z) { zprava = z; }, "", &osoby.Puvod));
    const std::vector<std::string> radky = Radky(zprava);
    // Ten findings, the count of the other three, the summary sentence and the validator line: 13
    // lines.
    ASSERT_EQ(radky.size(), 13u) << zprava;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(radky[static_cast<std::size_t>(i)].rfind("Zaměstnanec číslo " + std::to_string(i + 1) +
                                                               ", pole „KodELDP“, hodnota „DLOUHY" +
                                                               std::to_string(i + 1) + "“",
                                                           0),
                  0u)
            << radky[static_cast<std::size_t>(i)];
    EXPECT_EQ(radky[10], "… a další 3 chyby.");
    // The file name passed is empty, so the summary names the filing without a file.
    EXPECT_EQ(radky[11], "Podání neodpovídá schématu úřadu.");
}

TEST_F(ZvalidujXMLTest, WithoutARecordTheFindingNamesTheElementAndAttribute)
{
    WriteFile(FProgram.File("osoby.xsd"), SchemaOsob);
    const TOsoby osoby = Osoby({{"1", "ABCDEFG"}});
    std::string zprava;
    // No record is passed, so the finding falls back to the element's own name.
    EXPECT_FALSE(ZvalidujXMLText(osoby.Xml, "osoby.xsd", "", [&](const std::string& z) { zprava = z; }));
    EXPECT_EQ(Radky(zprava)[0], "Prvek „kod“, hodnota „ABCDEFG“: hodnota je delší, než úřad připouští.")
        << zprava;

    // Records of only some of the elements of a name cannot say which row is which: they are not used.
    const TOsoby dve = Osoby({{"1", "ABCDEFG"}, {"2", "A"}});
    // A record with one entry against a document with two osoba elements. Rows cannot be matched,
    // so the generic form is expected.
    TZaznamPuvodu jenPrvni;
    jenPrvni.Zaznamenej("osoba", "Zaměstnanec číslo 9", {{"kod", "KodELDP"}});
    EXPECT_FALSE(ZvalidujXMLText(
        dve.Xml, "osoby.xsd", "", [&](const std::string& z) { zprava = z; }, "", &jenPrvni));
    EXPECT_EQ(Radky(zprava)[0], "Prvek „kod“, hodnota „ABCDEFG“: hodnota je delší, než úřad připouští.")
        << zprava;
}

namespace {

// A header of a month and a year, both required and in that order, with a document number of at most ten
// characters.
const char* const SchemaHlavicky = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="hlavicka">
    <xs:complexType><xs:sequence>
      <xs:element name="mesic" type="xs:integer"/>
      <xs:element name="rok" type="xs:integer"/>
    </xs:sequence>
    <xs:attribute name="doklad">
      <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType>
    </xs:attribute>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

} // namespace

TEST_F(ZvalidujXMLTest, AMissingElementIsBlamedOnItsOwnFieldNotOnTheOneAfterIt)
{
    WriteFile(FProgram.File("hlavicka.xsd"), SchemaHlavicky);
    TZaznamPuvodu puvod;
    // One record maps both child elements of the header to their field names.
    puvod.Zaznamenej("hlavicka", "Řádek 1 souboru HlSouhrn.cds", {{"mesic", "Mesic"}, {"rok", "Rok"}});
    struct Case
    {
        const char* xml;
        const char* veta;
    };
    const Case cases[] = {
        // Found at the element after the missing one.
        {"<hlavicka><rok>2025</rok></hlavicka>",
         "Řádek 1 souboru HlSouhrn.cds, pole „Mesic“: chybí povinný údaj."},
        // Found at the parent, the missing one last.
        {"<hlavicka><mesic>3</mesic></hlavicka>",
         "Řádek 1 souboru HlSouhrn.cds, pole „Rok“: chybí povinný údaj."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string zprava;
        EXPECT_FALSE(ZvalidujXMLText(
            c.xml, "hlavicka.xsd", "", [&](const std::string& z) { zprava = z; }, "", &puvod));
        // Only the first line is compared; any further lines are not checked here.
        EXPECT_EQ(Radky(zprava)[0], c.veta) << zprava;
    }
}

TEST_F(ZvalidujXMLTest, ALongValueIsCutAlikeInEveryLineTheValidatorsOwnIncluded)
{
    WriteFile(FProgram.File("hlavicka.xsd"), SchemaHlavicky);
    TZaznamPuvodu puvod;
    puvod.Zaznamenej("hlavicka", "Řádek 1 souboru Doklady.cds", {{"doklad", "Doklad"}});
    // 20000 characters, far beyond the 60 kept.
    const std::string dlouhy(20000, 'D');
    std::string zprava;
    EXPECT_FALSE(ZvalidujXMLText(
        "<hlavicka doklad=\"" + dlouhy + "\"><mesic>3</mesic><rok>2025</rok></hlavicka>", "hlavicka.xsd", "",
        [&](const std::string& z) { zprava = z; }, "", &puvod));
    // The same cut as in the finding sentences: 59 characters and an ellipsis.
    const std::string zkraceny = std::string(59, 'D') + "…";
    const std::vector<std::string> radky = Radky(zprava);
    // The finding, the summary sentence and the validator's line.
    ASSERT_EQ(radky.size(), 3u) << zprava;
    EXPECT_EQ(radky[0], "Řádek 1 souboru Doklady.cds, pole „Doklad“, hodnota „" + zkraceny +
                            "“: hodnota je delší, než úřad připouští.");
    EXPECT_EQ(radky[2].rfind("XML je NEVALIDNÍ! Chyba na řádku ", 0), 0u) << radky[2];
    // The validator's own line quotes the value cut the same way.
    EXPECT_NE(radky[2].find("'" + zkraceny + "'"), std::string::npos) << radky[2];
    // Because of that cut, the line stays short even though the input value has 20000 characters.
    EXPECT_LT(radky[2].size(), 400u) << radky[2];
}

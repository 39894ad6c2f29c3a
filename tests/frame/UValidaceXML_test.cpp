#include "frame/UValidaceXML.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

const std::string JmhzNs = "http://schemas.cssz.cz/JMHZ/podani/1.0";

// The authority schemas copied into a temporary "program folder", as an installation has them, and a small
// monthly report whose only fault is its year.
class ZvalidujXMLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CopySchemas(FProgram.Path());
        SetProgramFolder(FProgram.Path());
    }
    void TearDown() override { SetProgramFolder(""); }

    // The sample with its reporting year replaced.
    std::string SampleWithYear(const std::string& year)
    {
        std::string xml = ReadFile(FSample);
        const std::string from = "<n1:rok>2016</n1:rok>";
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            xml.replace(at, from.size(), "<n1:rok>" + year + "</n1:rok>");
        const std::string path = FWork.File("jmhz-" + year + ".xml");
        WriteFile(path, xml);
        return path;
    }

    const std::string FSample = TestData("xml/jmhz-hlaseni.xml");
    TTempFolder FProgram;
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

    const auto error = TXmlSchema(FProgram.File("jmhzPodani.xsd"), JmhzNs).ValidateFile(FSample);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCount, 1);
}

TEST_F(ZvalidujXMLTest, SampleWithACurrentYearIsValid)
{
    std::string chyba = "left over";
    EXPECT_TRUE(ZvalidujXML(SampleWithYear("2025"), "jmhzPodani.xsd", JmhzNs, chyba));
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
        EXPECT_GT(chyba.size(), std::string("Chyba COM objektu: ").size());
    }
    WriteFile(FProgram.File("broken.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    std::string chyba;
    EXPECT_FALSE(ZvalidujXML(xml, "broken.xsd", JmhzNs, chyba));
    EXPECT_EQ(chyba.rfind("Chyba COM objektu: ", 0), 0u) << chyba;
}

TEST_F(ZvalidujXMLTest, BareSchemaNameIsLookedForInTheProgramFolderNotTheCurrentOne)
{
    const std::string xml = SampleWithYear("2025");
    const std::string cwd = std::filesystem::current_path().string();
    // The schemas sit in the current directory but not in the program folder: not found.
    SetProgramFolder(FWork.Path());
    ASSERT_EQ(::chdir(FProgram.Path().c_str()), 0);
    std::string chyba;
    const bool valid = ZvalidujXML(xml, "jmhzPodani.xsd", JmhzNs, chyba);
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(chyba.rfind("Chyba COM objektu: ", 0), 0u) << chyba;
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
    SetProgramFolder("");
    EXPECT_FALSE(valid);
    EXPECT_EQ(chyba.rfind("Chyba na řádku 37, pozice ", 0), 0u) << chyba;
    EXPECT_NE(chyba.find("'T'"), std::string::npos) << chyba;
}

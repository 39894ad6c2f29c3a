// TXmlStreamWriter against libxml2's own formatted save of the same elements: the bytes must agree, escaping
// and indentation included, since the filings written as a stream have golden files made the other way.
#include "platform/core/xml/TXmlStreamWriter.h"

#include "platform/core/types/Exception.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The same small statement built as a document and written as a stream, with values that need escaping and
// characters beyond ASCII.
const std::vector<std::pair<std::string, std::string>> Hodnoty = {
    {"prosty", "Na Pankráci 12"},
    {"znacky", "a<b>c&d\"e'f"},
    {"mezery", "tab\there\nnewline\rreturn  two"},
    {"ridici", std::string("tab\t and \xC2\xA0 no-break space")},
    {"prazdny", ""},
    {"spatne", "bad \xC3 byte"},
};

// Builds the statement as a TXmlDocument tree and returns libxml2's formatted save of it: the
// exact bytes the stream has to reproduce.
std::string JakoDokument()
{
    TXmlDocument doc("1.0", "utf-8");
    TXmlNode root = doc.CreateDocumentElement("Pisemnost");
    root.SetAttribute("nazevSW", "VORTAN");
    TXmlNode form = root.AddChild("DPHKH1");
    TXmlNode veta = form.AddChild("VetaD");
    // Every value goes onto VetaD in the same order on both routes, so the escaping of markup
    // characters, tabs, line breaks, the no-break space, the empty value and the stray byte is
    // compared byte for byte.
    for (const auto& [nazev, hodnota] : Hodnoty)
        veta.SetAttribute(nazev, hodnota);
    // VetaA3 stays empty and Skupina holds a nested element, so the empty-element form and deeper
    // indentation are compared as well.
    form.AddChild("VetaA3");
    form.AddChild("Skupina").AddChild("Vnitrni").SetAttribute("x", "1");
    return doc.SaveToString();
}

// Writes the same elements through TXmlStreamWriter, in document order.
void JakoProud(TXmlOutput& out)
{
    TXmlStreamWriter xml(out, "utf-8");
    xml.StartElement("Pisemnost");
    xml.Attribute("nazevSW", "VORTAN");
    xml.StartElement("DPHKH1");
    xml.StartElement("VetaD");
    for (const auto& [nazev, hodnota] : Hodnoty)
        xml.Attribute(nazev, hodnota);
    xml.EndElement();
    xml.StartElement("VetaA3");
    xml.EndElement();
    xml.StartElement("Skupina");
    xml.StartElement("Vnitrni");
    xml.Attribute("x", "1");
    // Vnitrni, Skupina, DPHKH1 and Pisemnost are still open here, so EndDocument has to close them
    // all for the bytes to match.
    xml.EndDocument();
}

} // namespace

TEST(TXmlStreamWriter, WritesTheBytesOfLibxml2sFormattedSave)
{
    std::string text;
    TXmlOutput out(text);
    JakoProud(out);
    EXPECT_EQ(text, JakoDokument());
}

TEST(TXmlStreamWriter, RefusesAValueXmlCannotCarryAtTheSamePlaceAsTheDocument)
{
    // Drives either builder through the same three callbacks: a root, a container and three VetaR
    // rows. Only the second row (i == 1) has the control character \x0B in c_vat.
    const auto zapis = [](auto&& zacni, auto&& atribut, auto&& konec) {
        zacni("Pisemnost");
        zacni("DPHSHV");
        for (int i = 0; i < 3; ++i) {
            zacni("VetaR");
            atribut("c_vat", i == 1 ? std::string("81\x0B"
                                                  "234567")
                                    : std::string("81234567"));
            konec();
        }
    };
    std::vector<EXmlForbiddenCharacter> chyby;
    try {
        std::string text;
        TXmlOutput out(text);
        TXmlStreamWriter xml(out, "utf-8");
        zapis([&](const char* nazev) { xml.StartElement(nazev); },
              [&](const char* nazev, const std::string& hodnota) { xml.Attribute(nazev, hodnota); },
              [&] { xml.EndElement(); });
        // Reached only when no EXmlForbiddenCharacter was thrown.
        ADD_FAILURE() << "the stream took the value";
    } catch (const EXmlForbiddenCharacter& e) {
        chyby.push_back(e);
    }
    try {
        TXmlDocument doc;
        // A stack of open nodes: the first started element becomes the document element, each
        // later one goes under the innermost open node, and ending an element pops it.
        std::vector<TXmlNode> otevrene;
        zapis(
            [&](const char* nazev) {
                otevrene.push_back(otevrene.empty() ? doc.CreateDocumentElement(nazev)
                                                    : otevrene.back().AddChild(nazev));
            },
            [&](const char* nazev, const std::string& hodnota) {
                otevrene.back().SetAttribute(nazev, hodnota);
            },
            [&] { otevrene.pop_back(); });
        ADD_FAILURE() << "the document took the value";
    } catch (const EXmlForbiddenCharacter& e) {
        chyby.push_back(e);
    }
    ASSERT_EQ(chyby.size(), 2u);
    for (const auto& e : chyby) {
        // The path runs root, DPHSHV, VetaR. For the failing VetaR the test expects Place 1 and
        // Count 2, that is, the second row, written before the third has started.
        ASSERT_EQ(e.Path().size(), 3u);
        EXPECT_EQ(e.Path()[2].Element, "VetaR");
        EXPECT_EQ(e.Path()[2].Place, 1);
        EXPECT_EQ(e.Path()[2].Count, 2);
        EXPECT_EQ(e.Path()[1].Element, "DPHSHV");
        EXPECT_EQ(e.Attribute(), "c_vat");
        EXPECT_EQ(e.CodePoint(), U'\x0B');
    }
    // Both routes must describe the fault in the same words.
    EXPECT_EQ(chyby[0].Message(), chyby[1].Message());
}

TEST(TXmlStreamWriter, WritesIntoADescriptorInLargePiecesAndNamesAFailedWrite)
{
    TTempFolder dir;
    const std::string path = dir.File("proud.xml");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        TXmlOutput out(fd);
        TXmlStreamWriter xml(out, "utf-8");
        xml.StartElement("r");
        // With 20000 rows the output grows past 256 KiB, so it reaches the file in several writes;
        // loading it back shows that no piece was lost or repeated.
        for (int i = 0; i < 20000; ++i) {
            xml.StartElement("radek");
            xml.Attribute("c", std::to_string(i));
            xml.EndElement();
        }
        xml.EndDocument();
    }
    ::close(fd);
    const std::string bytes = ReadFile(path);
    EXPECT_GT(bytes.size(), 256u * 1024u);
    TXmlDocument back;
    back.LoadFromString(bytes);
    EXPECT_EQ(back.DocumentElement().ChildElements().size(), 20000u);
    EXPECT_EQ(back.DocumentElement().ChildElements().back().Attribute("c"), "19999");

    // A descriptor that takes no writes: the failure is reported when the document ends.
    const int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    TXmlOutput out(readOnly);
    TXmlStreamWriter xml(out, "utf-8");
    xml.StartElement("r");
    EXPECT_THROW(xml.EndDocument(), Exception);
    // The output keeps the errno of the failed write for its caller.
    EXPECT_NE(out.Errno(), 0);
    ::close(readOnly);
}

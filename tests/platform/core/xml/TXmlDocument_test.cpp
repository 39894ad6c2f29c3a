/*
 * Tests TXmlDocument and TXmlNode when building, saving and loading XML. The tests cover namespace
 * prefixes and default namespaces that children inherit, name checks, attribute order, and the
 * refusal of characters XML cannot carry, reported by an EXmlForbiddenCharacter that names the
 * element's path. They also check windows-1250 output, file saves that keep the old file when a
 * write fails (simulated by a file-size limit), whitespace handling on load, ignoring of external
 * entities and DTDs, and error messages that give the broken line. The saved form is the
 * declaration, then elements indented two spaces a level, one per line.
 */
#include "platform/core/xml/TXmlDocument.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The declaration SaveToString writes first by default; the expected outputs below start with it.
const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

TEST(TXmlDocument, ChildrenTakeTheParentsPrefixAndNamespace)
{
    TXmlDocument doc;
    // Children added without a prefix take the root's prefix, "ns", and its namespace URI.
    TXmlNode root = doc.CreateDocumentElement("ns:RELDP", "http://schemas.example/ELDP09");
    TXmlNode child = root.AddChild("zam");
    TXmlNode grandchild = child.AddChild("jmeno");
    grandchild.SetText("Novák");
    // A namespace declared after children exist is still written on the root, and from then on it
    // resolves "q:x".
    root.DeclareNamespace("q", "urn:other");
    TXmlNode other = root.AddChild("q:x");

    EXPECT_EQ(child.NodeName(), "ns:zam");
    EXPECT_EQ(child.Prefix(), "ns");
    EXPECT_EQ(grandchild.NamespaceURI(), "http://schemas.example/ELDP09");
    EXPECT_EQ(other.NamespaceURI(), "urn:other");
    EXPECT_EQ(other.LocalName(), "x");
    EXPECT_EQ(doc.SaveToString(),
              std::string(Declaration) +
                  "<ns:RELDP xmlns:ns=\"http://schemas.example/ELDP09\" xmlns:q=\"urn:other\">\n"
                  "  <ns:zam>\n"
                  "    <ns:jmeno>Novák</ns:jmeno>\n"
                  "  </ns:zam>\n"
                  "  <q:x/>\n"
                  "</ns:RELDP>\n");

    // Read back by another parser path: the namespaces are what a reader sees, not just what we wrote.
    TXmlDocument back;
    back.LoadFromString(doc.SaveToString());
    TXmlNode zam = back.DocumentElement().FindChild("ns:zam");
    ASSERT_TRUE(zam);
    EXPECT_EQ(zam.FindChild("ns:jmeno").NamespaceURI(), "http://schemas.example/ELDP09");
    EXPECT_EQ(zam.FindChild("ns:jmeno").Text(), "Novák");
    // Nodes read back compare equal when they are the same node, and the root's Parent converts to
    // false.
    EXPECT_EQ(zam.Parent(), back.DocumentElement());
    EXPECT_FALSE(back.DocumentElement().Parent());
}

TEST(TXmlDocument, DefaultNamespaceIsInheritedWithoutRedeclaring)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("podani", "http://schemas.example/JMHZ/podani/1.0");
    root.AddChild("hlavicka").AddChild("rok").SetText("2025");
    // Giving a URI with the child declares its prefix on that child alone, as the expected output
    // shows.
    root.AddChild("x:other", "urn:x");
    EXPECT_EQ(doc.SaveToString(), std::string(Declaration) +
                                      "<podani xmlns=\"http://schemas.example/JMHZ/podani/1.0\">\n"
                                      "  <hlavicka>\n"
                                      "    <rok>2025</rok>\n"
                                      "  </hlavicka>\n"
                                      "  <x:other xmlns:x=\"urn:x\"/>\n"
                                      "</podani>\n");
    EXPECT_EQ(root.FindChild("hlavicka").FindChild("rok").NamespaceURI(),
              "http://schemas.example/JMHZ/podani/1.0");
}

TEST(TXmlDocument, RejectsNamesThatWouldNotBeWellFormed)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("Pisemnost");
    // Each bad name throws: an unbound prefix, a space, and an attribute name that begins with a
    // digit.
    EXPECT_THROW(root.AddChild("q:x"), Exception); // prefix bound nowhere
    EXPECT_THROW(root.AddChild("a b"), Exception);
    EXPECT_THROW(root.SetAttribute("1x", "v"), Exception);
    EXPECT_THROW(doc.CreateDocumentElement("p:Root"), Exception);
    // The refused calls added nothing, and the failed CreateDocumentElement left the old root in
    // place.
    EXPECT_TRUE(root.ChildNodes().empty());
    EXPECT_EQ(doc.DocumentElement(), root);
}

TEST(TXmlDocument, AttributesKeepInsertionOrderAndOverwriteInPlace)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("Pisemnost");
    TXmlNode veta = root.AddChild("VetaD");
    veta.SetAttribute("k_uladis", "DPH");
    veta.SetAttribute("dokument", "DP3");
    veta.SetAttribute("rok", "2024");
    veta.SetAttribute("k_uladis", "DPX");
    veta.SetAttribute("text", "a<b & \"c\" 'd'");

    using Attrs = std::vector<std::pair<std::string, std::string>>;
    // Overwriting "k_uladis" changes its value but keeps its first place.
    EXPECT_EQ(
        veta.Attributes(),
        (Attrs{{"k_uladis", "DPX"}, {"dokument", "DP3"}, {"rok", "2024"}, {"text", "a<b & \"c\" 'd'"}}));
    EXPECT_TRUE(veta.HasAttribute("rok"));
    EXPECT_FALSE(veta.HasAttribute("mesic"));
    EXPECT_EQ(veta.Attribute("mesic"), "");
    // Values are written in double quotes, so "<", "&" and '"' are escaped while the apostrophe is
    // left as is.
    EXPECT_EQ(doc.SaveToString(), std::string(Declaration) +
                                      "<Pisemnost>\n"
                                      "  <VetaD k_uladis=\"DPX\" dokument=\"DP3\" rok=\"2024\" "
                                      "text=\"a&lt;b &amp; &quot;c&quot; 'd'\"/>\n"
                                      "</Pisemnost>\n");
    TXmlDocument back;
    back.LoadFromString(doc.SaveToString());
    EXPECT_EQ(back.DocumentElement().FindChild("VetaD").Attributes(), veta.Attributes());
    veta.RemoveAttribute("dokument");
    EXPECT_EQ(veta.Attributes().size(), 3u);
}

TEST(TXmlDocument, RefusesAValueWithACharacterXmlCannotCarryNamingItsElementAndPlace)
{
    struct Case
    {
        std::string in;
        std::string out; // what the document holds; empty when the value is refused
        std::string refused;
    };
    // Control characters other than tab, LF and CR are refused, as are DEL, the UTF-8-encoded C1
    // character 0x85 and U+FFFE. Malformed UTF-8 is not refused: each bad byte becomes U+FFFD, so
    // an encoded surrogate gives three.
    const Case cases[] = {
        {"81\x0B"
         "234567",
         "", "řídicí znak 0x0B"},
        {"a\x01"
         "b",
         "", "řídicí znak 0x01"},
        {std::string("nul\0x", 5), "", "řídicí znak 0x00"},
        {"del\x7F", "", "řídicí znak 0x7F"},
        {"c1\xC2\x85", "", "řídicí znak 0x85"},
        {"\xEF\xBF\xBE!", "", "znak U+FFFE"},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r", ""},
        {"\xC3(", "\xEF\xBF\xBD(", ""},                               // malformed UTF-8 becomes U+FFFD
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", ""}, // an encoded surrogate is malformed
        {"Žluťoučký kůň", "Žluťoučký kůň", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        TXmlDocument doc;
        TXmlNode root = doc.CreateDocumentElement("Pisemnost");
        root.AddChild("VetaR").SetAttribute("c_vat", "1");
        // In document order, this is the second of three VetaR elements: one before it, this one
        // inside Skupina, one after.
        TXmlNode druha = root.AddChild("Skupina").AddChild("VetaR");
        root.AddChild("VetaR");
        if (c.refused.empty()) {
            druha.SetAttribute("c_vat", c.in);
            druha.SetText(c.in);
            EXPECT_EQ(druha.Attribute("c_vat"), c.out);
            EXPECT_EQ(druha.Text(), c.out);
            // XmlSafeText gives the same cleaned text the nodes store, or throws the same
            // exception.
            EXPECT_EQ(XmlSafeText(c.in), c.out);
            continue;
        }
        EXPECT_THROW(XmlSafeText(c.in), EXmlForbiddenCharacter);
        for (const bool attribute : {true, false}) {
            try {
                attribute ? druha.SetAttribute("c_vat", c.in) : druha.SetText(c.in);
                ADD_FAILURE() << "the value was taken";
            } catch (const EXmlForbiddenCharacter& e) {
                // The path runs root, Skupina, VetaR. Place is zero-based among all VetaR in the
                // document, and Count is their total.
                ASSERT_EQ(e.Path().size(), 3u);
                EXPECT_EQ(e.Path()[2].Element, "VetaR");
                EXPECT_EQ(e.Path()[2].Place, 1) << "the second VetaR in document order";
                EXPECT_EQ(e.Path()[2].Count, 3);
                EXPECT_EQ(e.Path()[1].Element, "Skupina");
                EXPECT_EQ(e.Attribute(), attribute ? "c_vat" : "");
                EXPECT_EQ(e.Value(), c.in);
                EXPECT_NE(e.Message().find(c.refused), std::string::npos) << e.Message();
            }
            // A refused value leaves neither an attribute nor text behind, in either order of the
            // two attempts.
            EXPECT_FALSE(druha.HasAttribute("c_vat")) << "nothing of the value is kept";
            EXPECT_EQ(druha.Text(), "");
        }
    }
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("r");
    try {
        root.AddChild("VetaR").SetAttribute("c_vat", "81\x0B"
                                                     "234567");
        ADD_FAILURE() << "the value was taken";
    } catch (const EXmlForbiddenCharacter& e) {
        // The message shows the offending byte as "[0x0B]" inside the quoted value and names the
        // element and attribute.
        EXPECT_EQ(e.Message(),
                  "Prvek „VetaR“, atribut „c_vat“, hodnota „81[0x0B]234567“: hodnota obsahuje řídicí "
                  "znak 0x0B, který podání nesmí obsahovat.");
    }

    // A comment carries no value: what XML cannot hold is left out of it.
    root.AddComment("a -- b\x01-");
    const std::string saved = doc.SaveToString();
    TXmlDocument back;
    ASSERT_NO_THROW(back.LoadFromString(saved)) << saved;
    const auto children = back.DocumentElement().ChildNodes();
    // The comment comes after the VetaR added above.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].NodeType(), TXmlNodeType::Comment);
    // "--" is split to "- -", the control character is dropped, and a space follows the final "-"
    // so the comment cannot end in "--->".
    EXPECT_EQ(children[1].Text(), "a - - b- ");
}

TEST(TXmlDocument, SavesInWindows1250WhenAsked)
{
    TXmlDocument doc("1.0", "windows-1250");
    doc.CreateDocumentElement("Deklarace").SetAttribute("nazev", "Žák");
    const std::string saved = doc.SaveToString();
    // Non-ASCII letters are written as single windows-1250 bytes, and loading decodes them back to
    // the same UTF-8 text.
    EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<Deklarace nazev=\"\x8E\xE1k\"/>\n");
    TXmlDocument back;
    back.LoadFromString(saved);
    EXPECT_EQ(back.Encoding(), "windows-1250");
    EXPECT_EQ(back.DocumentElement().Attribute("nazev"), "Žák");
}

TEST(TXmlDocument, SaveToFileReplacesAtomically)
{
    TTempFolder dir;
    const std::string path = dir.File("out.xml");
    TXmlDocument doc;
    doc.CreateDocumentElement("r").SetText("first");
    doc.SaveToFile(path);
    EXPECT_EQ(ReadFile(path), std::string(Declaration) + "<r>first</r>\n");

    // A save that runs out of room fails and leaves the old file (a file-size limit stands in for a full
    // disk).
    doc.DocumentElement().SetText(std::string(1000, 'x'));
    // The 200-byte limit is below the size of the 1000-character text. SIGXFSZ is ignored so that
    // exceeding the limit makes the write fail instead of ending the process. Both are restored
    // before the file is checked.
    struct rlimit old
    {
    };
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 200;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(doc.SaveToFile(path), Exception);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(path), std::string(Declaration) + "<r>first</r>\n");
    EXPECT_EQ(FindAllCaseVariants(path).size(), 1u);

    TXmlDocument loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.DocumentElement().Text(), "first");
    // Loading a file that does not exist throws.
    EXPECT_THROW(loaded.LoadFromFile(dir.File("missing.xml")), Exception);
}

// A document of about 1.5 MB, large enough to be written in several pieces, with text that needs escaping
// and characters beyond ASCII.
TXmlDocument LargeDocument()
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("zamestnanci");
    // 12000 rows of escaped attributes and CRLF text are enough to pass 1,000,000 bytes when
    // saved.
    for (int i = 0; i < 12000; ++i) {
        TXmlNode row = root.AddChild("zamestnanec");
        row.SetAttribute("id", std::to_string(i));
        row.SetAttribute("jmeno", "Čapková & \"syn\" <" + std::to_string(i) + ">");
        row.AddChild("poznamka").SetText("Řádek\r\n" + std::string(60, 'x'));
    }
    return doc;
}

TEST(TXmlDocument, FileHoldsTheBytesOfSaveToStringHoweverLarge)
{
    TTempFolder dir;
    const std::string path = dir.File("velky.xml");
    // The declaration keeps the encoding name as given, in either case, and the file holds exactly
    // the SaveToString bytes.
    for (const char* encoding : {"UTF-8", "utf-8", "windows-1250"}) {
        SCOPED_TRACE(encoding);
        TXmlDocument doc = LargeDocument();
        doc.SetEncoding(encoding);
        doc.SaveToFile(path);
        const std::string text = doc.SaveToString();
        EXPECT_GT(text.size(), 1'000'000u);
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_NE(text.find(std::string("encoding=\"") + encoding + "\""), std::string::npos);
    }
}

TEST(TXmlDocument, SaveThatFailsHalfWayInAChildLeavesTheOldFileAndNoTemporary)
{
    TTempFolder dir;
    const std::string path = dir.File("JMHZ.xml");
    WriteFile(path, "old");
    const TXmlDocument doc = LargeDocument();
    // The child's file-size limit stands in for a disk that fills up after the first pieces were written.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 600 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 1;
        try {
            doc.SaveToFile(path);
        } catch (const Exception& e) {
            // The exit code tells the parent the outcome: 0 if the save threw with a message
            // containing "nelze zapsat", 2 if it threw another message, and 1 if it did not throw.
            // _exit skips the child's exit handlers.
            status = std::string(e.what()).find("nelze zapsat") != std::string::npos ? 0 : 2;
        }
        ::_exit(status);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save did not fail, 2: its message names no write";
    EXPECT_EQ(ReadFile(path), "old");
    // The failed save leaves the old content and no temporary file next to the target.
    EXPECT_EQ(FindTemporariesOf(path), std::vector<std::string>{});
}

TEST(TXmlDocument, LoadDropsWhitespaceOnlyText)
{
    TXmlDocument doc;
    doc.LoadFromString(
        "<?xml version=\"1.0\"?>\n<a>\n  <b> x </b>\n  <c>  \n </c>\n\t<!-- n -->\n  <d/>\n</a>\n");
    const TXmlNode a = doc.DocumentElement();
    const auto children = a.ChildNodes();
    // The children are b, c, the comment and d. ChildElements leaves the comment out.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].NodeName(), "b");
    EXPECT_EQ(children[0].Text(), " x ");
    EXPECT_TRUE(children[1].ChildNodes().empty());
    EXPECT_EQ(children[2].NodeType(), TXmlNodeType::Comment);
    EXPECT_EQ(a.ChildElements().size(), 3u);
    EXPECT_EQ(doc.Version(), "1.0");
    // A declaration without an encoding is reported as UTF-8.
    EXPECT_EQ(doc.Encoding(), "UTF-8");
    // Re-indented on save, not doubled.
    EXPECT_EQ(doc.SaveToString(),
              std::string(Declaration) + "<a>\n  <b> x </b>\n  <c/>\n  <!-- n -->\n  <d/>\n</a>\n");
}

TEST(TXmlDocument, NeverReadsExternalEntitiesOrDtds)
{
    TTempFolder dir;
    WriteFile(dir.File("secret.txt"), "TOP-SECRET");
    WriteFile(dir.File("evil.dtd"), "<!ENTITY leak \"TOP-SECRET\">");
    // There are three ways to pull in a file: an internal entity with SYSTEM, an external DTD, and
    // a parameter entity that loads one.
    const std::string cases[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file://" + dir.File("secret.txt") +
            "\">]>\n<r>&xxe;</r>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"file://" + dir.File("evil.dtd") +
            "\">\n<r a=\"x\">&leak;</r>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dir.File("evil.dtd") +
            "\"> %p;]>\n<r>&leak;</r>",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        TXmlDocument doc;
        try {
            doc.LoadFromString(text);
        } catch (const Exception&) {
            continue; // refusing the document is as good as not expanding it
        }
        EXPECT_EQ(doc.DocumentElement().Text().find("TOP-SECRET"), std::string::npos);
        EXPECT_EQ(doc.SaveToString().find("TOP-SECRET"), std::string::npos);
    }
}

TEST(TXmlDocument, ReportsWhereAMalformedDocumentBreaks)
{
    TXmlDocument doc;
    doc.CreateDocumentElement("keep");
    try {
        doc.LoadFromString("<a>\n<b>\n</a>", "broken.xml");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("broken.xml"), std::string::npos) << message;
        EXPECT_NE(message.find("řádek 3"), std::string::npos) << message;
    }
    EXPECT_EQ(doc.DocumentElement().NodeName(), "keep"); // a failed load leaves the document as it was
    // An empty string is not a document and throws.
    EXPECT_THROW(doc.LoadFromString(""), Exception);
}

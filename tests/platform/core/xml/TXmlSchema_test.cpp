#include "platform/core/xml/TXmlSchema.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const std::string Ns = "urn:test:podani";

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<podani xmlns=\"urn:test:podani\" verze=\"1\">\n" + body +
           "\n</podani>\n";
}

} // namespace

TEST(TXmlSchema, ReportsTheFirstErrorWithLineAndColumn)
{
    const TXmlSchema schema(TestData("xml/namespaced-root.xsd"), Ns);
    EXPECT_FALSE(schema.Validate(Document("  <rok>2025</rok>")).has_value());

    struct Case
    {
        const char* name;
        std::string xml;
        int line;
        int column;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"value below minimum", Document("  <rok>2016</rok>"), 3, 18, "minimum value allowed ('2023')"},
        {"missing attribute", "<podani xmlns=\"urn:test:podani\"><rok>2024</rok></podani>", 1, 0, "verze"},
        {"foreign root", "<x/>", 1, 0, "No matching global declaration"},
        {"not well-formed", Document("  <rok>2025</rok"), 4, 1, "expected '>'"},
        {"not well-formed after a schema error", Document("  <rok>2016</rok>\n  <a>&bad</a>"), 4, 10,
         "EntityRef: expecting ';'"},
        {"truncated after a schema error", "<podani xmlns=\"urn:test:podani\">\n<rok>1</rok>\n<rok>2025", 3,
         10, "Premature end of data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = schema.Validate(c.xml);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Line, c.line);
        if (c.column) {
            EXPECT_EQ(error->Column, c.column); // where the parser stood: just after the offending element
        }
        EXPECT_NE(error->Reason.find(c.reasonPart), std::string::npos) << error->Reason;
    }
    const auto two = schema.Validate("<podani xmlns=\"urn:test:podani\"><rok>1</rok></podani>");
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->ErrorCount, 2);
}

TEST(TXmlSchema, AnUnreadableDocumentIsAnErrorAtLineZero)
{
    const TXmlSchema schema(TestData("xml/namespaced-root.xsd"), Ns);
    TTempFolder dir;
    const auto error = schema.ValidateFile(dir.File("missing.xml"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Line, 0);
    EXPECT_NE(error->Reason.find("missing.xml"), std::string::npos);
}

TEST(TXmlSchema, RefusesSchemasThatCannotServe)
{
    TTempFolder dir;
    EXPECT_THROW(TXmlSchema(dir.File("none.xsd"), Ns), Exception);
    EXPECT_THROW(TXmlSchema(TestData("xml/unknown-type.xsd"), ""), Exception);
    EXPECT_THROW(TXmlSchema(TestData("xml/namespaced-root.xsd"), "urn:other"), Exception);
    WriteFile(dir.File("text.xsd"), "not a schema");
    EXPECT_THROW(TXmlSchema(dir.File("text.xsd"), Ns), Exception);
}

/*
 * Checks TXmlSchema, which loads an XSD against a required target namespace and validates
 * documents given as a string or a file. A valid document gives an empty optional. Otherwise the
 * result carries a line, a column, a reason text and a count of all errors found. The constructor
 * throws Exception when the schema cannot be used. The last test reruns this same test program in
 * a child process to measure how far peak memory grows while a large file is validated.
 */
#include "platform/core/xml/TXmlSchema.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The process environment, copied into the child that the large-file test spawns, minus the two
// variables the test sets itself.
extern char** environ;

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
    // A year in range passes, so each failing case below fails only for what it changes.
    EXPECT_FALSE(schema.Validate(Document("  <rok>2025</rok>")).has_value());

    struct Case
    {
        const char* name;
        std::string xml;
        int line;
        int column;
        const char* reasonPart;
    };
    // A column of 0 leaves the column unchecked. In the first case the body "  <rok>2016</rok>" is
    // 17 characters long, so column 18 is just past its closing tag. The two cases with a schema
    // error followed by broken markup expect the later well-formedness error rather than the
    // earlier schema error.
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
        // Only a part of the reason is matched; the full text is printed when it is missing.
        EXPECT_NE(error->Reason.find(c.reasonPart), std::string::npos) << error->Reason;
    }
    // The missing verze and a year of 1 give two errors in one document, and the count covers
    // both, not only the one reported.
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
    // Each of these fails in the constructor: a missing file, the unknown-type schema with an
    // empty namespace, a namespace other than the schema's, and a file that is no schema at all.
    EXPECT_THROW(TXmlSchema(dir.File("none.xsd"), Ns), Exception);
    EXPECT_THROW(TXmlSchema(TestData("xml/unknown-type.xsd"), ""), Exception);
    EXPECT_THROW(TXmlSchema(TestData("xml/namespaced-root.xsd"), "urn:other"), Exception);
    WriteFile(dir.File("text.xsd"), "not a schema");
    EXPECT_THROW(TXmlSchema(dir.File("text.xsd"), Ns), Exception);
}

// A filing of many megabytes is checked as it is read: peak memory does not grow by the file's size. The
// check runs in a fresh process of this test program (so that earlier tests' peaks hide nothing), with
// the address sanitizer's quarantine off: it would otherwise keep every freed parser buffer resident.
TEST(TXmlSchema, ChecksALargeFileWithoutHoldingItInMemory)
{
    // Set only in the child process spawned below: the child validates the given file, prints the
    // result for the parent to parse, and returns before generating or spawning anything.
    if (const char* path = std::getenv("KALVEX_SCHEMA_CHECK_FILE")) {
        const TXmlSchema schema(TestData("xml/unbounded-rows.xsd"), "urn:test:radky");
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const bool valid = !schema.ValidateFile(path).has_value();
        ::getrusage(RUSAGE_SELF, &after);
        // On Linux ru_maxrss is in kilobytes, hence the factor of 1024 to compare it with the
        // file's size in bytes. The leading newline puts the marker at the start of a line amid
        // the test framework's own output.
        std::printf("\nschema-check %d %ld\n", valid ? 1 : 0, (after.ru_maxrss - before.ru_maxrss) * 1024);
        return;
    }
    TTempFolder dir;
    const std::string path = dir.File("radky.xml");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("<?xml version=\"1.0\"?>\n<radky xmlns=\"urn:test:radky\">\n", out);
    long size = 0;
    // size adds up the bytes each fprintf reports, so writing stops after the first row that takes
    // the total past 20 MiB; the declaration and the root tags are not counted.
    for (int i = 0; size < 20L * 1024 * 1024; ++i)
        size += std::fprintf(out, "  <radek cislo=\"%d\">Novák Jan, Praha 4, řádek %d</radek>\n", i, i);
    std::fputs("</radky>\n", out);
    ASSERT_EQ(std::fclose(out), 0);

    // The child gets the marker with the file's path, ASAN_OPTIONS with quarantine_size_mb=0
    // appended to any options already set, and every other variable. The lengths 13 and 25 are
    // those of the two prefixes, so inherited copies of these two are dropped rather than
    // duplicated.
    std::vector<std::string> environment = {"KALVEX_SCHEMA_CHECK_FILE=" + path};
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                          "quarantine_size_mb=0");
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 &&
            std::strncmp(*e, "KALVEX_SCHEMA_CHECK_FILE=", 25) != 0)
            environment.emplace_back(*e);
    // envp points into the strings of environment, which must stay alive and unchanged until
    // posix_spawn has run.
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=TXmlSchema.ChecksALargeFileWithoutHoldingItInMemory";
    // /proc/self/exe runs this same test binary, and the filter limits it to this test, so the
    // child takes the branch at the top.
    char* argv[] = {self.data(), filter.data(), nullptr};

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    char block[4096];
    // Collects everything the child prints until end of file; skipped when the spawn failed, since
    // no child would write.
    for (ssize_t n; !failed && (n = ::read(pipeFds[0], block, sizeof block)) > 0;)
        output.append(block, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (!failed)
        ::waitpid(child, &status, 0);
    // Asserted only now, so the pipe is closed and any child reaped before the test stops.
    ASSERT_EQ(failed, 0);
    int valid = 0;
    long grown = -1;
    const std::size_t line = output.find("\nschema-check ");
    ASSERT_NE(line, std::string::npos) << output;
    ASSERT_EQ(std::sscanf(output.c_str() + line, "\nschema-check %d %ld", &valid, &grown), 2);
    EXPECT_EQ(valid, 1) << "the generated file is valid";
    EXPECT_GE(grown, 0);
    // Peak memory may grow, but by less than the roughly 20 MiB written, which holding the whole
    // file would exceed.
    EXPECT_LT(grown, size) << "peak memory grew by " << grown << " bytes for a file of " << size;
}

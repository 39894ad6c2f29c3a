/*
 * Checks the submission identifier generator. NovyIdentifikatorPodani returns fresh version-4 GUID
 * text, and IdentifikatorZBajtu formats sixteen given bytes into that same text. A child process
 * forked after the first call must get an identifier different from the parent's next one.
 */
#include "forms/social/JMHZ/UIdentifikatorPodani.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>

TEST(IdentifikatorPodani, IsAnUpperCaseVersionFourGuidWithoutBraces)
{
    // Upper-case hex in 8-4-4-4-12 groups. The third group must start with 4 and the fourth with
    // 8, 9, A or B, which are the version and variant digits.
    const std::regex tvar("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> videne;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NovyIdentifikatorPodani();
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_TRUE(std::regex_match(guid, tvar)) << guid;
        videne.insert(guid);
    }
    // A repeat within the 200 calls would shrink the set below 200.
    EXPECT_EQ(videne.size(), 200u);
}

TEST(IdentifikatorPodani, EveryByteOfTheSourceReachesTheTextButTheVersionAndVariantBits)
{
    struct Case
    {
        std::uint8_t bajt;
        const char* text;
    };
    // Filling every byte with one value shows which bits are forced. With 0x00 the version digit
    // reads 4 and the variant digit 8; with 0xFF they read 4 and B. Every other digit is the
    // source byte.
    const Case cases[] = {
        {0x00, "00000000-0000-4000-8000-000000000000"},
        {0xFF, "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"},
        {0xA5, "A5A5A5A5-A5A5-45A5-A5A5-A5A5A5A5A5A5"},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 16> bajty;
        bajty.fill(c.bajt);
        EXPECT_EQ(IdentifikatorZBajtu(bajty), c.text);
    }
    std::array<std::uint8_t, 16> poradi;
    for (std::size_t i = 0; i < poradi.size(); ++i)
        poradi[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(IdentifikatorZBajtu(poradi), "00112233-4455-4677-8899-AABBCCDDEEFF");
}

// Random bytes are fetched a block at a time; a child forked in between must not hand out the parent's
// next identifiers as well.
TEST(IdentifikatorPodani, AForkedChildDoesNotRepeatTheParentsIdentifiers)
{
    (void)NovyIdentifikatorPodani(); // the block is fetched
    int roura[2];
    ASSERT_EQ(::pipe(roura), 0);
    // The child sends its identifier through the pipe and leaves with _exit, so it never returns
    // into the test framework.
    const pid_t dite = ::fork();
    ASSERT_GE(dite, 0);
    if (dite == 0) {
        const std::string guid = NovyIdentifikatorPodani();
        const bool zapsano = ::write(roura[1], guid.data(), guid.size()) == static_cast<ssize_t>(guid.size());
        ::_exit(zapsano ? 0 : 1);
    }
    ::close(roura[1]);
    char text[36];
    // A short read counts as a failure: all 36 characters must arrive.
    const bool precteno = ::read(roura[0], text, sizeof text) == static_cast<ssize_t>(sizeof text);
    ::close(roura[0]);
    int status = 0;
    ::waitpid(dite, &status, 0);
    ASSERT_TRUE(precteno);
    EXPECT_NE(std::string(text, sizeof text), NovyIdentifikatorPodani());
}

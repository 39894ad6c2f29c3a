/*
 * Checks that NovyIdentifikatorPodani returns 36-character upper-case version-4 GUID text without
 * braces, with variant digit 8 to B, and that 200 calls give 200 distinct values.
 */
#include "forms/social/UIdentifikatorPodani.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(IdentifikatorPodani, IsAnUpperCaseVersionFourGuidWithoutBraces)
{
    const std::regex tvar("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> videne;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NovyIdentifikatorPodani();
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_TRUE(std::regex_match(guid, tvar)) << guid;
        videne.insert(guid);
    }
    EXPECT_EQ(videne.size(), 200u);
}

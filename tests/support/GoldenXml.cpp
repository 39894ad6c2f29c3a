/*
 * Compares generated XML with a stored golden file after bringing both to one form by loading into
 * TXmlDocument and saving again, so layout alone never counts as a difference. An empty result
 * means a match; otherwise it names the golden file and, where found, the first differing line
 * from both sides. GOLDEN_UPDATE set to 1 rewrites the golden file instead.
 */
#include "support/GoldenXml.h"

#include "platform/core/xml/TXmlDocument.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

std::string CanonicalXml(const std::string& xml)
{
    TXmlDocument doc;
    doc.LoadFromString(xml, "golden");
    return doc.SaveToString();
}

std::string CompareWithGolden(const std::string& xml, const std::string& goldenName)
{
    const std::filesystem::path path = std::filesystem::path(KALVEX_GOLDEN_DIR) / goldenName;
    const std::string actual = CanonicalXml(xml);
    const char* update = std::getenv("GOLDEN_UPDATE");
    // Any other value compares as usual; when updating, the call always reports a match.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path.string(), actual);
        return "";
    }
    if (!std::filesystem::exists(path))
        return "golden file " + path.string() + " is missing (run with GOLDEN_UPDATE=1 to write it)";
    const std::string expected = CanonicalXml(ReadFile(path.string()));
    if (expected == actual)
        return "";
    std::istringstream e(expected), a(actual);
    std::string le, la;
    // Lines are compared in step from 1; the first line that differs, or where only one side still
    // has lines, is reported.
    for (int line = 1;; ++line) {
        const bool he = static_cast<bool>(std::getline(e, le));
        const bool ha = static_cast<bool>(std::getline(a, la));
        if (!he && !ha)
            break;
        if (le != la || he != ha)
            return "differs from " + path.string() + " at line " + std::to_string(line) +
                   "\n  golden: " + le + "\n  actual: " + la;
    }
    // Reached when the texts differ but every line matches, e.g. only one of them ends in a
    // newline.
    return "differs from " + path.string();
}

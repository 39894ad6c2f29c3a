#pragma once
// Golden documents: a generator's XML compared with tests/golden/<name> canonically (indentation and
// blank text between elements do not count). GOLDEN_UPDATE=1 in the environment rewrites the file.
#include <string>

/// The document re-serialised the one way the comparison uses; Exception when it is not well-formed.
std::string CanonicalXml(const std::string& xml);
/// Empty when the document matches its golden file; otherwise a message with the first differing line.
std::string CompareWithGolden(const std::string& xml, const std::string& goldenName);

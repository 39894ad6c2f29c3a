#pragma once
// Test helpers: a temporary folder removed with the object, file reads and writes, the authority schemas,
// shared fixtures.
#include <string>

class TTempFolder
{
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    /// The folder with a trailing '/'.
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + name; }

private:
    std::string FPath;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
/// The folder beside the repository with fixtures that may not be redistributed (KALVEX_SHARED_DIR in the
/// environment overrides the configured one).
std::string SharedFolder();
/// Path of a file under the shared fixtures folder, or "" when the folder is not there.
std::string SharedFixture(const std::string& relative);
/// Path of a file under tests/data.
std::string TestData(const std::string& relative);
/// Path of an authority schema shipped in schemas/.
std::string Schema(const std::string& name);
/// Copies every authority schema into the folder, as the build and an installation put them beside a program.
void CopySchemas(const std::string& folder);

// Skips the current test with a clear message when a shared fixture is absent. The data-packet samples are
// real packets of a public book's examples that state no licence, so they are read in place, never shipped.
#define SKIP_WITHOUT_SHARED(path)                                                                            \
    do {                                                                                                     \
        if ((path).empty())                                                                                  \
            GTEST_SKIP() << "the real data-packet samples are not redistributable and are read only from "   \
                         << SharedFolder() << "/fixtures, which is not there";                               \
    } while (0)

/*
 * Makes a uniquely named temporary folder that is removed with everything under it when the object
 * goes, reads and writes whole files as raw bytes, and builds paths into the test data, schema and
 * shared fixture folders.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TTempFolder::TTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvex-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder with mode 0700, so
    // pattern then holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    FPath = pattern + "/";
}

TTempFolder::~TTempFolder()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(FPath, ec);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string SharedFolder()
{
    // CI runs the suite a second time with the variable naming an empty folder, as a user's machine has none.
    const char* folder = std::getenv("KALVEX_SHARED_DIR");
    // The variable is read on every call, so a test that sets it sees the new folder.
    return folder != nullptr ? folder : KALVEX_SHARED_DIR;
}

std::string SharedFixture(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path(SharedFolder()) / "fixtures" / relative;
    return std::filesystem::exists(path) ? path.string() : std::string();
}

std::string TestData(const std::string& relative)
{
    return (std::filesystem::path(KALVEX_TEST_DATA_DIR) / relative).string();
}

std::string Schema(const std::string& name)
{
    return (std::filesystem::path(KALVEX_SCHEMA_DIR) / name).string();
}

void CopySchemas(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(KALVEX_SCHEMA_DIR))
        if (entry.path().extension() == ".xsd")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / entry.path().filename());
}

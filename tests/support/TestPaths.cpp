/*
 * Finds the source and asset folders, gives the running test an empty folder of its own, and reads
 * files whole.
 */
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace engine::test {

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("KORVANE_SOURCE_DIR")) return dir;
    // Set by the build: __FILE__ may be relative when the compiler cache rewrites paths.
    return KORVANE_TEST_SOURCE_DIR;
}

std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

// Each call empties the folder, so a second call in the same test deletes what was written after
// the first.
std::filesystem::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    // Parameterized tests have slashes in their names: "Sizes/Load.Works/0" becomes the single
    // folder "Sizes_Load.Works_0".
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() /
               ("korvane-tests-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

} // namespace engine::test

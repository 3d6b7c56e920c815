// The built binaries keep the library boundaries: what a binary loads (ldd, so links that come in
// through another library count too) never includes the libraries it must stay free of.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBuild = KORVANE_BINARY_DIR;

// The paths of the shared libraries the binary loads, one per line of ldd's "name => path".
std::vector<std::string> LoadedLibraries(const std::string& binary) {
    auto result = engine::test::RunProcess("ldd", {binary});
    EXPECT_EQ(result.exitCode, 0) << binary << ": " << result.errors;
    std::vector<std::string> paths;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        auto arrow = line.find("=> ");
        if (arrow == std::string::npos) continue;
        auto path = line.substr(arrow + 3);
        paths.push_back(path.substr(0, path.find(' ')));
    }
    EXPECT_FALSE(paths.empty()) << binary << ": " << result.out;
    return paths;
}

TEST(LibraryBoundary, BinariesDoNotLoadTheLibrariesAboveTheirPlace) {
    const struct {
        std::string binary;
        std::string forbidden;
    } cases[] = {
        {BATTERY_HOLE_EXE, "libengine_editing.so"},
        {kBuild + "/engine/render/libengine_render.so", "libengine_physics.so"},
        {kBuild + "/korvane/MVVM/libkorvane_mvvm.so", "libengine_render.so"},
        {kBuild + "/korvane/MVVM/libkorvane_mvvm.so", "libengine_ui.so"},
    };
    for (const auto& c : cases)
        for (const auto& path : LoadedLibraries(c.binary))
            EXPECT_EQ(path.find(c.forbidden), std::string::npos) << c.binary << " loads " << path;
}

// Wherever the scene-file editor lives, the game must not carry it; the tool must.
TEST(LibraryBoundary, OnlyTheToolCarriesTheSceneFileEditor) {
    auto carriesEditor = [](const std::string& binary) {
        auto files = LoadedLibraries(binary);
        files.push_back(binary);
        for (const auto& file : files) {
            if (file.rfind(kBuild, 0) != 0) continue; // system libraries are not ours to check
            std::string bytes(std::filesystem::file_size(file), '\0');
            std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
            if (bytes.find("SceneFileEditor") != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_FALSE(carriesEditor(BATTERY_HOLE_EXE));
    EXPECT_TRUE(carriesEditor(KORVANE_TOOL_EXE));
}

} // namespace

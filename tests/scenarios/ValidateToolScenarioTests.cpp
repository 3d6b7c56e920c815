/*
 * Runs the built tool twice as a separate process, first on the shipped assets and then on a copy
 * with one scene spoilt, and checks exit code and printed text.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ValidateTool, ReportsTheSampleContentAsSoundAndABrokenFolderWithItsFault) {
    auto sound = engine::test::RunProcess(
        KORVANE_TOOL_EXE, {"validate", "--assets", engine::test::AssetsDir().string()});
    EXPECT_EQ(sound.exitCode, 0) << sound.errors;
    EXPECT_NE(sound.out.find("ok: "), std::string::npos) << sound.out;

    // The fault goes into a scratch copy, so the shipped assets stay untouched for other tests.
    auto assets = engine::test::ScratchDir() / "assets";
    std::filesystem::copy(engine::test::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    // Opening the stream truncates the file, leaving one object whose rotation has only two
    // numbers.
    std::ofstream(assets / "scenes/Init.scene.json")
        << R"({"objects": [{"name": "Cam", "rotation": [1, 2]}]})";
    auto broken =
        engine::test::RunProcess(KORVANE_TOOL_EXE, {"validate", "--assets", assets.string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.errors.find("scenes/Init.scene.json: object \"Cam\", field \"rotation\""),
              std::string::npos)
        << broken.errors;
}

} // namespace

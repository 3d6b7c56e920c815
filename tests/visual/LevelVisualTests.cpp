// Plays the first level in a real OpenGL window (SDL's offscreen driver) for six seconds after a
// drag starts it, and checks the screenshot where the camera behind the hole shows the run: the
// opening cut into the road, batteries in front of the camera, the first gate's "+5" on its
// green panel ahead, and the road and the field around them.
#include "engine/render/PngFile.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::test::Rgb;
using engine::test::Share;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

TEST(LevelVisual, TheRunShowsTheGroundTheOpeningBatteriesAndAGateLabel) {
    const std::filesystem::path shot = engine::test::ScratchDir() / "level.png";
    const std::filesystem::path script = engine::test::ScratchDir() / "start.json";
    std::filesystem::create_directories(script.parent_path());
    // A short vertical drag: it starts the level without steering the hole.
    std::ofstream(script) << R"({ "events": [ { "frame": 5, "type": "drag", )"
                          << R"("from": [270, 300], "to": [270, 360], "frames": 4 } ] })";
    // The GL driver keeps allocations until the process ends, which the leak checker would
    // report; timeout keeps a stuck driver from hanging the suite.
    const auto result = engine::test::RunProcess(
        "env", {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "timeout", "180",
                BATTERY_HOLE_EXE, "--assets", engine::test::AssetsDir().string(), "--window",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "300",
                "--fixed-dt", "0.02", "--data-dir", (shot.parent_path() / "data").string(),
                "--input-script", script.string(), "--screenshot", shot.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.errors;
    const engine::Image image = engine::ReadPng(shot);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // The well under the opening: dark, a little blue, lighter near its rim.
    const auto dark = [](Rgb p) { return p.r < 60 && p.g < 60 && p.b < 90; };
    const auto road = [](Rgb p) {
        return p.r > 100 && p.r < 210 && std::abs(p.r - p.g) < 20 && p.b >= p.r;
    };
    const auto field = [](Rgb p) { return p.g > p.r + 40 && p.g > p.b + 40; };
    // Sides turned from the sun get the ambient light only: a deeper yellow.
    const auto battery = [](Rgb p) { return p.r > 170 && p.g > 130 && p.b < 90; };
    const auto panel = [](Rgb p) {
        return std::abs(p.r - 0x27) < 16 && std::abs(p.g - 0xAE) < 16 && std::abs(p.b - 0x60) < 16;
    };
    const auto label = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };

    // The hole sits in the middle of the screen, a little below the centre.
    EXPECT_GT(Share(image, 220, 520, 320, 610, dark), 0.8) << "the opening";
    EXPECT_GT(Share(image, 330, 700, 450, 940, road), 0.8) << "the road beside the hole";
    EXPECT_GT(Share(image, 0, 150, 30, 350, field), 0.5) << "the field beyond the wall";
    EXPECT_GT(Share(image, 180, 660, 300, 940, battery), 0.05) << "batteries ahead of the hole";
    // The "+5" gate stands ahead, left of the middle.
    EXPECT_GT(Share(image, 110, 190, 240, 250, panel), 0.4) << "the gate's panel";
    EXPECT_GT(Share(image, 140, 195, 215, 245, label), 0.1) << "the gate's label";
}

} // namespace

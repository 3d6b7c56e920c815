// Runs the game on its own content with a real OpenGL window (SDL's offscreen driver) and checks
// the screenshot where the interface scene's canvas puts its parts on a portrait screen: the
// level label and the money in the top strip, and the bar below them, its fill over its
// background as far as the sample model's value reaches.
#include "engine/render/PngFile.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::test::CountPixels;
using engine::test::Rgb;

// Half the canvas's 1080 x 1920 reference, so one screen pixel is two canvas units.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::function<bool(Rgb)> Near(Rgb colour) {
    return [colour](Rgb p) {
        return std::abs(p.r - colour.r) < 12 && std::abs(p.g - colour.g) < 12 &&
               std::abs(p.b - colour.b) < 12;
    };
}

TEST(InterfaceSceneVisual, TheLevelLabelTheMoneyAndTheBarAreDrawnInTheTopStrip) {
    const std::filesystem::path shot = engine::test::ScratchDir() / "interface.png";
    // The GL driver keeps allocations until the process ends, which the leak checker would
    // report; timeout keeps a stuck driver from hanging the suite.
    const auto result = engine::test::RunProcess(
        "env", {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "timeout", "120",
                BATTERY_HOLE_EXE, "--assets", engine::test::AssetsDir().string(), "--window",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "40",
                "--fixed-dt", "0.02", "--data-dir", (shot.parent_path() / "data").string(),
                "--screenshot", shot.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.errors;
    const engine::Image image = engine::ReadPng(shot);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // The bar spans x 24 to 516 and y 84 to 116; its fill is inset by 4 pixels and the sample
    // model fills a quarter of it (x 28 to 149).
    const Rgb fill{0x4C, 0xD9, 0x64}, background{0x06, 0x09, 0x12};
    EXPECT_EQ(CountPixels(image, 32, 92, 144, 108, Near(fill)), 112 * 16) << "the fill";
    EXPECT_EQ(CountPixels(image, 156, 92, 508, 108, Near(fill)), 0) << "fill beyond a quarter";
    EXPECT_EQ(CountPixels(image, 156, 92, 508, 108, Near(background)), 352 * 16)
        << "the bar's background beyond the fill";
    EXPECT_EQ(CountPixels(image, 24, 84, 516, 87, Near(background)), 492 * 3)
        << "the background's rim above the fill";

    // The texts: white "Level 1" on the left, the yellow money on the right, 36 px high.
    const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto yellow = [](Rgb p) { return p.r > 200 && p.g > 160 && p.b < 120; };
    EXPECT_GT(CountPixels(image, 24, 20, 264, 68, white), 150) << "the level label";
    EXPECT_EQ(CountPixels(image, 24, 20, 264, 68, yellow), 0);
    EXPECT_GT(CountPixels(image, 276, 20, 516, 68, yellow), 100) << "the money";
    EXPECT_EQ(CountPixels(image, 276, 20, 516, 68, white), 0);
}

} // namespace

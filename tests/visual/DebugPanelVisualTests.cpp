// The debug panel opened by three fingers over the first level, on a real OpenGL window (SDL's
// offscreen driver): a dark frame below the top strip that still lets the level show through,
// the selected tab marked, buttons with light text on their own background, and the level and
// money texts above it left uncovered.
#include "engine/render/PngFile.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::test::CountPixels;
using engine::test::PixelFromTop;
using engine::test::Rgb;
using engine::test::Share;

// Half the panel's 1080 x 1920, so one screen pixel is two panel pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::function<bool(Rgb)> Near(Rgb colour, int tolerance = 14) {
    return [=](Rgb p) {
        return std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
               std::abs(p.b - colour.b) < tolerance;
    };
}
int Luminance(Rgb p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

engine::Image Shoot(const std::string& name, const std::string& script) {
    const auto folder = engine::test::ScratchDir();
    const auto shot = folder / (name + ".png");
    std::ofstream(folder / (name + ".json")) << script;
    const auto result = engine::test::RunProcess(
        "env",
        {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "timeout", "120",
         BATTERY_HOLE_EXE, "--assets", engine::test::AssetsDir().string(), "--window",
         std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "30", "--fixed-dt",
         "0.02", "--data-dir", (folder / (name + "-data")).string(), "--input-script",
         (folder / (name + ".json")).string(), "--screenshot", shot.string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.errors;
    return engine::ReadPng(shot);
}

TEST(DebugPanelVisual, TheOpenPanelIsADarkFrameOverTheLevelBelowTheTopStrip) {
    const engine::Image closed = Shoot("closed", R"({ "events": [] })");
    const engine::Image open = Shoot("open", R"({ "events": [
        { "frame": 10, "type": "down", "id": 1, "position": [100, 500] },
        { "frame": 10, "type": "down", "id": 2, "position": [200, 500] },
        { "frame": 10, "type": "down", "id": 3, "position": [300, 500] },
        { "frame": 12, "type": "up", "id": 1, "position": [100, 500] },
        { "frame": 12, "type": "up", "id": 2, "position": [200, 500] },
        { "frame": 12, "type": "up", "id": 3, "position": [300, 500] } ] })");
    ASSERT_EQ(open.width, kWidth);
    ASSERT_EQ(open.height, kHeight);

    // The frame spans x 12 to 528 and y 125 to 785; its left padding (x 15 to 20) shows only
    // the frame's colour over the level: much darker than the level, yet not one flat colour,
    // since the level's light and dark parts show through.
    int darkest = 255, brightest = 0;
    double closedMean = 0, openMean = 0, count = 0;
    for (int y = 200; y < 770; ++y)
        for (int x = 15; x < 20; ++x) {
            const int lit = Luminance(PixelFromTop(open, x, y));
            darkest = std::min(darkest, lit);
            brightest = std::max(brightest, lit);
            openMean += lit;
            closedMean += Luminance(PixelFromTop(closed, x, y));
            ++count;
        }
    EXPECT_LT(openMean / count, 0.4 * closedMean / count) << "the frame darkens the level";
    EXPECT_GT(brightest - darkest, 4) << "the frame is translucent";
    EXPECT_LT(brightest, 90) << "and dark enough for light text";

    // COMMANDS (x 22 to 167, y 136 to 183) is selected: blue; CONSOLE (x 358 to 480) is not.
    const Rgb selected{0x2F, 0x6F, 0xD8};
    EXPECT_GT(Share(open, 26, 140, 164, 180, Near(selected)), 0.6) << "the selected tab";
    EXPECT_EQ(CountPixels(open, 362, 140, 476, 180, Near(selected)), 0) << "an unselected tab";
    const auto light = [](Rgb p) { return p.r > 190 && p.g > 190 && p.b > 190; };
    EXPECT_GT(CountPixels(open, 26, 140, 164, 180, light), 150) << "the tab's label";

    // ADD MONEY (x 37 to 174, y 238 to 280): light text on the buttons' slate background.
    const Rgb button{0x2A, 0x34, 0x47};
    EXPECT_GT(Share(open, 40, 241, 171, 277, Near(button)), 0.5) << "the button's background";
    EXPECT_GT(CountPixels(open, 40, 241, 171, 277, light), 150) << "the button's label";

    // The top strip is not covered: the yellow money and the white level label stay drawn.
    const auto yellow = [](Rgb p) { return p.r > 200 && p.g > 160 && p.b < 120; };
    EXPECT_GT(CountPixels(open, 276, 20, 516, 68, yellow), 100) << "the money";
    EXPECT_GT(CountPixels(open, 24, 20, 264, 68, light), 150) << "the level label";
    // Below the frame the level is not darkened.
    double below = 0;
    for (int y = 800; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) below += Luminance(PixelFromTop(open, x, y));
    EXPECT_GT(below / double((kHeight - 800) / 4 * (kWidth / 4)), 100) << "the level below";
}

} // namespace

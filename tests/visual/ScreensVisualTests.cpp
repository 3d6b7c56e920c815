// Every screen of the game in pictures of real runs (an OpenGL window on SDL's offscreen driver,
// 540 x 960, where one screen pixel is two canvas units), checked for what a player must see
// rather than byte for byte:
// - the shipped first level: the start menu (its two upgrade buttons, the play prompt, and no
//   battery counter among the buttons before the run starts), then the run once a drag starts it;
// - two short levels made from designs (tests/visual/assets/screens) over the shipped content,
//   played by the autoplayer in one process: a station firing, the boss fight with its attack
//   button, the win screen; then a level that cannot be won, with the lose screen.
// The autoplayed run takes a picture every few frames and looks for each screen among them, so a
// change in how fast the autoplayer plays moves the screens without breaking the test.
#include "engine/render/PngFile.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::test::Rgb;
using engine::test::Share;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Picture {
    int frame;
    engine::Image image;
};

// Runs the game in a window with a picture of each frame asked for; pictures of frames after the
// run ended on its own (the autoplayer's last level) are left out.
std::vector<Picture> RunWithPictures(const std::filesystem::path& scratch,
                                     const std::filesystem::path& assets,
                                     std::vector<std::string> flags,
                                     const std::vector<int>& frames) {
    const std::filesystem::path folder = scratch / "pictures";
    std::filesystem::create_directories(folder);
    // The GL driver keeps allocations until the process ends, which the leak checker would
    // report; timeout keeps a stuck driver from hanging the suite.
    std::vector<std::string> arguments = {"SDL_VIDEODRIVER=offscreen",
                                          "ASAN_OPTIONS=detect_leaks=0",
                                          "timeout",
                                          "300",
                                          BATTERY_HOLE_EXE,
                                          "--assets",
                                          assets.string(),
                                          "--window",
                                          std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                          "--fixed-dt",
                                          "0.02",
                                          "--data-dir",
                                          (folder / "data").string()};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    for (const int frame : frames)
        arguments.insert(
            arguments.end(),
            {"--screenshot-at",
             std::to_string(frame) + ":" + (folder / (std::to_string(frame) + ".png")).string()});
    const auto result = engine::test::RunProcess("env", arguments);
    std::istringstream errors(result.errors);
    for (std::string line; std::getline(errors, line);)
        EXPECT_NE(line.find("the run ended at frame"), std::string::npos)
            << "only pictures after the run's end may be missing: " << line;
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.out << result.errors;
    std::vector<Picture> pictures;
    for (const int frame : frames) {
        const auto file = folder / (std::to_string(frame) + ".png");
        if (!std::filesystem::exists(file)) continue;
        pictures.push_back({frame, engine::ReadPng(file)});
        EXPECT_EQ(pictures.back().image.width, kWidth);
        EXPECT_EQ(pictures.back().image.height, kHeight);
    }
    return pictures;
}

using Wanted = std::function<bool(Rgb)>;

Wanted Near(Rgb colour, int tolerance = 24) {
    return [=](Rgb p) {
        return std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
               std::abs(p.b - colour.b) < tolerance;
    };
}
const Wanted kWhite = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
// The counter's and the prices' yellow.
const Wanted kYellow = [](Rgb p) { return p.r > 200 && p.g > 160 && p.b < 120; };
// The attack button, amber, also under the darker tint of its lock between two attacks; the
// chest's brown has more blue, its gold more green.
const Wanted kAmber = [](Rgb p) {
    return p.r > 160 && p.g > 80 && p.g < 160 && p.b < 40 && p.r > p.g + 60;
};
const Wanted kBoss = [](Rgb p) { return p.r > 150 && p.g < 60 && p.b > 40 && p.b < 130; };
// The particles a firing station throws (there are no negative objects in the short level).
const Wanted kFiring = [](Rgb p) { return p.r > 190 && p.g < 90 && p.b > 200; };

// The first picture (from `after` on) that shows what `shows` looks for.
std::optional<Picture> FirstShowing(const std::vector<Picture>& pictures,
                                    const std::function<bool(const engine::Image&)>& shows,
                                    int after = 0) {
    for (const Picture& picture : pictures)
        if (picture.frame > after && shows(picture.image)) return picture;
    return std::nullopt;
}

// The start menu's buttons: 210 x 150 pixels, their bottoms 60 pixels above the screen's.
constexpr int kButtonsTop = 750, kButtonsBottom = 900;
constexpr int kSizeLeft = 45, kIncomeLeft = 285, kButtonWidth = 210;

TEST(StartMenuVisual, TheStartMenuShowsItsButtonsAndNoCounterUntilTheRunStarts) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    const std::filesystem::path script = scratch / "start.json";
    std::filesystem::create_directories(script.parent_path());
    // A short drag up the screen starts the run without steering the hole.
    std::ofstream(script) << R"({ "events": [ { "frame": 40, "type": "drag", )"
                          << R"("from": [270, 300], "to": [270, 360], "frames": 4 } ] })";
    const std::vector<Picture> pictures =
        RunWithPictures(scratch, engine::test::AssetsDir(),
                        {"--frames", "200", "--input-script", script.string()}, {30, 200});
    ASSERT_EQ(pictures.size(), 2u);
    const engine::Image& menu = pictures[0].image;
    const engine::Image& run = pictures[1].image;

    // Both upgrades cost more than a new player has: solid, darkened blue and green.
    const auto sizeBlue = [](Rgb p) { return p.b > p.r + 40 && p.b > p.g + 20 && p.b < 160; };
    const auto incomeGreen = [](Rgb p) { return p.g > p.r + 30 && p.g > p.b + 30 && p.g < 130; };
    EXPECT_GT(Share(menu, kSizeLeft + 10, kButtonsTop + 10, kSizeLeft + kButtonWidth - 10,
                    kButtonsBottom - 10, sizeBlue),
              0.6)
        << "the size button";
    EXPECT_GT(Share(menu, kIncomeLeft + 10, kButtonsTop + 10, kIncomeLeft + kButtonWidth - 10,
                    kButtonsBottom - 10, incomeGreen),
              0.6)
        << "the income button";
    EXPECT_GT(
        Share(menu, kSizeLeft, kButtonsTop, kSizeLeft + kButtonWidth, kButtonsTop + 50, kWhite),
        0.02)
        << "the size button's title";
    EXPECT_GT(Share(menu, 140, 670, 400, 715, kWhite), 0.1) << "the play prompt";
    // Above the prices nothing yellow: the counter under the hole must not show yet.
    EXPECT_EQ(Share(menu, kSizeLeft, kButtonsTop - 10, kIncomeLeft + kButtonWidth, 845, kYellow), 0)
        << "the battery counter shows before the run";

    // The run: the start menu is gone and the counter shows the battery count under the hole.
    EXPECT_LT(Share(run, kSizeLeft + 10, kButtonsTop + 10, kSizeLeft + kButtonWidth - 10,
                    kButtonsBottom - 10, sizeBlue),
              0.1)
        << "the start menu closed";
    EXPECT_GT(Share(run, 0, 620, kWidth, kHeight, kYellow), 0.001) << "the battery counter";
    EXPECT_GT(Share(run, 24, 20, 264, 68, kWhite), 0.01) << "the level label";
}

TEST(EndScreensVisual, AStationFiresTheBossIsFoughtAndTheLevelIsWonThenLost) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    const std::filesystem::path assets = scratch / "assets";
    std::filesystem::copy(engine::test::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path designs = engine::test::SourceDir() / "tests/visual/assets/screens";
    for (const auto& [design, level] : {std::pair{"Win", "Level1"}, std::pair{"Lose", "Level2"}}) {
        const auto made = engine::test::RunProcess(
            KORVANE_TOOL_EXE,
            {"make-level", (designs / (std::string(design) + ".design.json")).string(), "--assets",
             assets.string(), "--out",
             (assets / "scenes/levels" / (std::string(level) + ".scene.json")).string()});
        ASSERT_EQ(made.exitCode, 0) << made.out << made.errors;
    }
    // The won level, its win screen for a second, the lost one, its lose screen for a second and
    // the lost one again: the third end quits.
    std::vector<int> frames;
    for (int frame = 10; frame <= 3000; frame += 10) frames.push_back(frame);
    const std::vector<Picture> pictures = RunWithPictures(
        scratch, assets, {"--frames", "3000", "--autoplay", "--autoplay-levels", "3"}, frames);

    const auto firing = FirstShowing(pictures, [](const engine::Image& image) {
        return Share(image, 0, 140, kWidth, kHeight, kFiring) > 0.001;
    });
    ASSERT_TRUE(firing) << "no picture shows the station firing";

    // The fight: the attack button at the bottom, amber, apart from the crimson boss before it,
    // and the boss's health bar under the top strip.
    const auto fight = FirstShowing(
        pictures,
        [](const engine::Image& image) { return Share(image, 150, 820, 390, 900, kAmber) > 0.6; },
        firing->frame);
    ASSERT_TRUE(fight) << "no picture shows the attack button";
    EXPECT_GT(Share(fight->image, 100, 300, 440, 800, kBoss), 0.05)
        << "the boss at frame " << fight->frame;
    EXPECT_GT(Share(fight->image, 40, 180, 500, 190, Near({0xE5, 0x39, 0x35})), 0.05)
        << "the boss's health at frame " << fight->frame;

    // The win screen: the yellow title over the darkened view and the green NEXT button.
    const auto won = FirstShowing(
        pictures,
        [](const engine::Image& image) {
            return Share(image, 150, 590, 390, 670, Near({0x43, 0xA0, 0x47})) > 0.8;
        },
        fight->frame);
    ASSERT_TRUE(won) << "no picture shows the win screen";
    EXPECT_GT(Share(won->image, 20, 315, 520, 395, kYellow), 0.05) << "LEVEL COMPLETE";
    EXPECT_GT(Share(won->image, 200, 615, 340, 645, kWhite), 0.1) << "NEXT";

    // The lose screen: the red title and the blue RETRY button where NEXT was (the empty view
    // between two levels is a duller blue).
    const auto lost = FirstShowing(
        pictures,
        [](const engine::Image& image) {
            return Share(image, 150, 590, 390, 670, Near({0x15, 0x65, 0xC0})) > 0.8;
        },
        won->frame);
    ASSERT_TRUE(lost) << "no picture shows the lose screen";
    EXPECT_GT(Share(lost->image, 20, 315, 520, 395, Near({0xFF, 0x6B, 0x6B}, 40)), 0.05)
        << "OUT OF BATTERIES at frame " << lost->frame;
    EXPECT_GT(Share(lost->image, 200, 615, 340, 645, kWhite), 0.1) << "RETRY";
}

} // namespace

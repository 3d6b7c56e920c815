// Runs the game on the sample scene in tests/visual/assets (a lit cube on a ground with an
// opening over a red pit, a quad with a checker texture and a label) with a real OpenGL window,
// once without any X server (SDL's offscreen driver) and once under Xvfb, and checks the
// screenshot's pixels where the camera puts the cube, the opening, the checker's four quarters and
// the ground.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Scenes.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using engine::test::Rgb;

using engine::test::RunProcess;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

std::filesystem::path SampleAssets() { return engine::test::SourceDir() / "tests/visual/assets"; }

Rgb PixelAt(const engine::Image& image, engine::Vector3 screen) {
    // Screen pixels count from the bottom; image rows from the top.
    const int x = int(std::floor(screen.x)), row = image.height - 1 - int(std::floor(screen.y));
    EXPECT_TRUE(x >= 0 && x < image.width && row >= 0 && row < image.height)
        << "off screen: " << x << ", " << row;
    if (x < 0 || x >= image.width || row < 0 || row >= image.height) return {-1, -1, -1};
    const std::size_t at = (std::size_t(row) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

// Where the sample scene's camera shows these world points on a kWidth × kHeight screen, taken
// from the scene file itself.
struct Landmarks {
    engine::Vector3 cube, opening, ground, sky;
    engine::Vector3 checker[4]; // bottom left, bottom right, top left, top right of the texture
};

Landmarks FindLandmarks() {
    engine::test::World world;
    engine::InputSystem::Current().SetScreenSize(kWidth, kHeight);
    engine::AssetStore& store = engine::AssetStore::Main();
    engine::Content::Load(store, SampleAssets());
    engine::Scenes::LoadSceneImmediate("scenes/Sample.scene.json");
    engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    Landmarks marks{};
    if (camera) {
        marks.cube = camera->WorldToScreenPoint({-2, 1.0f, 0}); // the middle of the cube's top
        marks.opening = camera->WorldToScreenPoint({2, 0, 0});  // the opening's centre
        marks.ground = camera->WorldToScreenPoint({-1, 0, 5});  // ground away from everything
        marks.sky = {kWidth * 0.5f, kHeight - 4.0f, 0};
        // The sign lies face up at (2.5, 4), 2 wide: the texture's bottom row towards -z.
        const float x[] = {2, 3, 2, 3}, z[] = {3.5f, 3.5f, 4.5f, 4.5f};
        for (int i = 0; i < 4; ++i)
            marks.checker[i] = camera->WorldToScreenPoint({x[i], 0.02f, z[i]});
    }
    store.Clear();
    return marks;
}

struct Driver {
    const char* name;
    std::vector<std::string> launcher; // what runs the game
};

void PrintTo(const Driver& driver, std::ostream* out) { *out << driver.name; }

class SampleSceneVisual : public ::testing::TestWithParam<Driver> {};

TEST_P(SampleSceneVisual, ScreenshotShowsTheCubeThePitThroughTheOpeningAndTheGround) {
    const std::filesystem::path shot = engine::test::ScratchDir() / "sample.png";
    std::vector<std::string> arguments = GetParam().launcher;
    arguments.insert(arguments.end(),
                     {BATTERY_HOLE_EXE, "--assets", SampleAssets().string(), "--window",
                      std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "3",
                      "--fixed-dt", "0.02", "--data-dir", (shot.parent_path() / "data").string(),
                      "--screenshot", shot.string()});
    const auto result = RunProcess("env", arguments);
    ASSERT_EQ(result.exitCode, 0) << "the game could not render with " << GetParam().name
                                  << " (is OpenGL 3.3 available?)\n"
                                  << result.out << result.errors;
    ASSERT_NE(result.out.find("battery-hole: window"), std::string::npos) << result.out;

    const engine::Image image = engine::ReadPng(shot);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Landmarks marks = FindLandmarks();

    const Rgb cube = PixelAt(image, marks.cube);
    EXPECT_TRUE(cube.b > 150 && cube.b > cube.r + 60 && cube.b > cube.g + 30)
        << "cube " << cube.r << "," << cube.g << "," << cube.b;
    // The pit is unlit, so its colour is exact: (0.8, 0.1, 0.1).
    const Rgb pit = PixelAt(image, marks.opening);
    EXPECT_NEAR(pit.r, 204, 2);
    EXPECT_NEAR(pit.g, 26, 2);
    EXPECT_NEAR(pit.b, 26, 2);
    const Rgb ground = PixelAt(image, marks.ground);
    EXPECT_TRUE(ground.g > 100 && ground.g > ground.r + 40 && ground.g > ground.b + 40)
        << "ground " << ground.r << "," << ground.g << "," << ground.b;
    // The checker's texture from its asset file, through the material's reference, unlit.
    const Rgb quarters[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        const Rgb seen = PixelAt(image, marks.checker[i]);
        EXPECT_TRUE(std::abs(seen.r - quarters[i].r) < 25 &&
                    std::abs(seen.g - quarters[i].g) < 25 && std::abs(seen.b - quarters[i].b) < 25)
            << "checker quarter " << i << ": " << seen.r << "," << seen.g << "," << seen.b;
    }
    // The camera's background "#10182A" above the ground's far edge.
    const Rgb sky = PixelAt(image, marks.sky);
    EXPECT_NEAR(sky.r, 0x10, 2);
    EXPECT_NEAR(sky.g, 0x18, 2);
    EXPECT_NEAR(sky.b, 0x2A, 2);
}

// The GL driver keeps allocations until the process ends, which the leak checker would report.
// timeout keeps a stuck driver from hanging the suite.
INSTANTIATE_TEST_SUITE_P(
    Drivers, SampleSceneVisual,
    ::testing::Values(Driver{"offscreen",
                             {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "timeout",
                              "120"}},
                      Driver{"xvfb",
                             {"-u", "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0", "timeout",
                              "120", "xvfb-run", "-a", "-s", "-screen 0 640x1024x24"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SampleSceneHeadless, WithoutADisplayTheGameRunsHeadlessAndAScreenshotIsRefused) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    const std::vector<std::string> noDisplay = {"-u",
                                                "DISPLAY",
                                                "-u",
                                                "WAYLAND_DISPLAY",
                                                "-u",
                                                "SDL_VIDEODRIVER",
                                                "timeout",
                                                "120",
                                                BATTERY_HOLE_EXE,
                                                "--assets",
                                                SampleAssets().string(),
                                                "--frames",
                                                "3",
                                                "--fixed-dt",
                                                "0.02",
                                                "--data-dir",
                                                (scratch / "data").string()};
    auto result = RunProcess("env", noDisplay);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.out.find("no window: no display"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("(headless)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("ran 3 frames"), std::string::npos) << result.out;

    auto withShot = noDisplay;
    withShot.insert(withShot.end(), {"--screenshot", (scratch / "x.png").string()});
    result = RunProcess("env", withShot);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("--screenshot needs a window"), std::string::npos)
        << result.errors;
    EXPECT_FALSE(std::filesystem::exists(scratch / "x.png"));
}

} // namespace

namespace {

TEST(SampleSceneScripted, AnInputScriptDrivesTheRunAndABrokenOneStopsItWithExitCodeTwo) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    const auto script = scratch / "quit.json";
    std::ofstream(script)
        << R"({"events": [{"frame": 2, "type": "drag", "from": [10, 10], "to": [50, 10], "frames": 2},
                                            {"frame": 6, "type": "quit"}]})";
    const std::vector<std::string> base = {"--headless", "--assets",   SampleAssets().string(),
                                           "--frames",   "50",         "--fixed-dt",
                                           "0.02",       "--data-dir", (scratch / "data").string()};
    auto arguments = base;
    arguments.insert(arguments.end(), {"--input-script", script.string()});
    auto result = RunProcess(BATTERY_HOLE_EXE, arguments);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.out.find("ran 6 frames"), std::string::npos)
        << "the script's quit ends the run\n"
        << result.out;

    std::ofstream(script) << R"({"events": [{"frame": 2, "type": "tap"}]})";
    result = RunProcess(BATTERY_HOLE_EXE, arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("broken input script"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("events[0].type"), std::string::npos) << result.errors;
}

TEST(SampleSceneScripted, TheWindowFlagIsChecked) {
    const auto result =
        RunProcess(BATTERY_HOLE_EXE, {"--headless", "--window", "wide", "--frames", "1"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE((result.out + result.errors).find("expected WxH"), std::string::npos)
        << result.out << result.errors;
}

} // namespace

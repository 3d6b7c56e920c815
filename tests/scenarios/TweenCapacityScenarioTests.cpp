// The densest shipped level played through by the autoplayer: the tween engines' shipped
// capacities hold every tween it pushes, so no push is logged and dropped.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::test::RunProcess;

TEST(TweenCapacityScenario, TheDensestLevelNeverFillsATweenEngine) {
    const auto data = engine::test::ScratchDir() / "data";
    const auto run =
        RunProcess(BATTERY_HOLE_EXE,
                   {"--headless", "--fixed-dt", "0.0166667", "--level", "10", "--autoplay",
                    "--autoplay-levels", "1", "--frames", "20000", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.out.find("autoplay: level 10 (scenes/levels/Level10.scene.json) won"),
              std::string::npos)
        << "the level was played to its end: " << run.out;
    // The lines of the per-frame engines ("Tweening engine \"Frame\" exceeded its capacity!")
    // and of the segmented one.
    for (const std::string& line :
         {std::string("exceeded its capacity"), std::string("capacity exceeded")}) {
        EXPECT_EQ(run.out.find(line), std::string::npos) << run.out;
        EXPECT_EQ(run.errors.find(line), std::string::npos) << run.errors;
    }
}

} // namespace

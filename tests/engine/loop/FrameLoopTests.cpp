#include "engine/core/LogCapture.h"
#include "engine/loop/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(FrameLoop, RunsEveryStageInOrderWithTheFixedStepsRepeated) {
    RuntimeOptions options;
    options.fixedFrameTime = 0.05; // two fixed steps of 0.02 in the first frame
    Runtime runtime(options);
    std::vector<std::string> stages;
    for (int s = 0; s < kFrameStageCount; ++s)
        runtime.loop().Hook(FrameStage(s)).Add([&, s] { stages.push_back(FrameStageName(FrameStage(s))); });
    runtime.loop().Step();
    EXPECT_THAT(stages,
                ElementsAre("Input", "FixedUpdate", "FixedTweens", "PhysicsSimulation",
                            "PhysicsTriggers", "FixedRoutines", "FixedUpdate", "FixedTweens",
                            "PhysicsSimulation", "PhysicsTriggers", "FixedRoutines", "Update",
                            "Routines", "LateUpdate", "LateTweens", "Render", "GUI", "EndOfFrame",
                            "Destruction", "SceneLoads"));
}

TEST(FrameLoop, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Runtime runtime;
    bool lateRan = false;
    runtime.loop().Hook(FrameStage::Update).Add(+[] { throw InvalidOperationException("bad pass"); });
    runtime.loop().Hook(FrameStage::LateUpdate).Add([&] { lateRan = true; });
    runtime.loop().Step(0.01);
    EXPECT_TRUE(lateRan);
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: bad pass"));
}

TEST(FrameLoop, AQuitRequestEndsRunAndRunFrames) {
    RuntimeOptions options;
    options.fixedFrameTime = 0.01;
    Runtime runtime(options);
    int frames = 0;
    runtime.loop().Hook(FrameStage::Update).Add([&] {
        if (++frames == 3) runtime.loop().RequestQuit();
    });
    runtime.loop().Run();
    EXPECT_EQ(frames, 3);
    runtime.loop().RunFrames(10);
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace engine

/*
 * Checks the order of the frame stages, what happens when a hook throws, and how a quit request
 * ends a run. Each test builds its own Runtime, adds hooks that record what ran, and drives the
 * loop by Step, Run or RunFrames. Hooks must be added before the frames they are meant to observe.
 */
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
    // 0.05 / 0.02 = 2.5, so the five fixed stages appear twice and the leftover 0.01 runs no step.
    // That makes 1 + 2 * 5 + 9 = 20 names below.
    options.fixedFrameTime = 0.05; // two fixed steps of 0.02 in the first frame
    Runtime runtime(options);
    std::vector<std::string> stages;
    for (int s = 0; s < kFrameStageCount; ++s)
        runtime.loop().Hook(FrameStage(s)).Add([&, s] {
            stages.push_back(FrameStageName(FrameStage(s)));
        });
    runtime.loop().Step();
    EXPECT_THAT(stages,
                ElementsAre("Input", "FixedUpdate", "FixedTweens", "PhysicsSimulation",
                            "PhysicsTriggers", "FixedRoutines", "FixedUpdate", "FixedTweens",
                            "PhysicsSimulation", "PhysicsTriggers", "FixedRoutines", "Update",
                            "Routines", "LateUpdate", "LateTweens", "Render", "GUI", "EndOfFrame",
                            "Destruction", "SceneLoads"));
}

TEST(FrameLoop, AThrowingHookIsLoggedAndTheLaterHooksOfItsStageStillRun) {
    LogCapture log;
    Runtime runtime;
    std::vector<std::string> ran;
    auto& update = runtime.loop().Hook(FrameStage::Update);
    update.Add(+[] { throw InvalidOperationException("bad pass"); });
    update.Add([&] { ran.push_back("after the first"); });
    update.Add(+[] { throw 7; }); // not a std::exception
    update.Add([&] { ran.push_back("after the second"); });
    runtime.loop().Hook(FrameStage::LateUpdate).Add([&] { ran.push_back("late"); });
    runtime.loop().Step(0.01);
    EXPECT_THAT(ran, ElementsAre("after the first", "after the second", "late"));
    // A standard exception is logged with its type and text; the thrown int has neither, so its
    // entry names just the stage.
    EXPECT_THAT(log.Messages(LogType::Exception),
                ElementsAre("Frame stage Update: InvalidOperationException: bad pass",
                            "Frame stage Update: unknown exception"));
}

TEST(FrameLoop, AQuitRequestEndsRunAndRunFrames) {
    RuntimeOptions options;
    options.fixedFrameTime = 0.01;
    Runtime runtime(options);
    int frames = 0;
    runtime.loop().Hook(FrameStage::Update).Add([&] {
        if (++frames == 3) runtime.loop().RequestQuit();
    });
    // Run has no frame limit, so without the request from the third Update this call would not
    // return.
    runtime.loop().Run();
    EXPECT_EQ(frames, 3);
    // The request outlasts Run: a later RunFrames on the same loop starts no frame at all.
    runtime.loop().RunFrames(10);
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace engine

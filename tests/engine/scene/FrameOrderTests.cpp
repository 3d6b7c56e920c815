/*
 * Pins down the order of one whole frame by letting everything that takes part write into one
 * shared journal. A probe records its own callbacks, three endless routines report when their kind
 * of wait resumes, and hooks on the loop's stages add the stage names. The first step gets
 * everything started and its entries are dropped; the second is compared entry by entry.
 */
#include "engine/loop/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class FrameOrderTest : public JournalFixture, public WorldTest {};

// A component that waits for every kind of moment in a loop, so one frame shows them all.
class Waiter : public Component {
public:
    explicit Waiter(Journal& journal) : _journal(journal) {}
    void Start() override {
        StartCoroutine(Wait(FixedStep{}, "routine after fixed step"));
        StartCoroutine(Wait(NextFrame{}, "routine after frame"));
        StartCoroutine(Wait(EndOfFrame{}, "routine at end of frame"));
    }

private:
    // The label is taken by value so that the coroutine frame owns a copy; a reference would
    // dangle once Start has returned and the routine resumes later.
    Routine Wait(WaitInstruction wait, std::string label) {
        for (;;) {
            co_await wait;
            _journal.push_back(label);
        }
    }
    Journal& _journal;
};

TEST_F(FrameOrderTest, OneFrameRunsInputFixedStepsUpdatesRoutinesLateRenderGuiEndAndDestruction) {
    Probe& probe = world.Create<Probe>("P", journal);
    probe.recordAllPasses = true;
    probe.gameObject().AddComponent<Waiter>(journal);
    auto& loop = world.runtime().loop();
    for (FrameStage stage :
         {FrameStage::Input, FrameStage::FixedTweens, FrameStage::PhysicsSimulation,
          FrameStage::PhysicsTriggers, FrameStage::LateTweens, FrameStage::Render,
          FrameStage::Destruction, FrameStage::SceneLoads})
        loop.Hook(stage).Add([this, stage] { journal.push_back(FrameStageName(stage)); });
    world.Step(); // frame 1: no fixed step yet (1/60 < 0.02)
    journal.clear();

    // Requested before the frame begins, yet the probe still gets its fixed step, updates and GUI
    // call: OnDisable and OnDestroy follow the end-of-frame routine.
    Destroy(probe.gameObject());
    world.Step(); // frame 2: t = 2/60, one fixed step
    EXPECT_THAT(journal, ElementsAre("Input", "P.FixedUpdate", "FixedTweens", "PhysicsSimulation",
                                     "PhysicsTriggers", "routine after fixed step", "P.Update",
                                     "routine after frame", "P.LateUpdate", "LateTweens", "Render",
                                     "P.OnGUI", "routine at end of frame", "P.OnDisable",
                                     "P.OnDestroy", "Destruction", "SceneLoads"));
}

} // namespace
} // namespace engine::test

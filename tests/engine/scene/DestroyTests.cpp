/*
 * Checks when destruction takes effect, in what order callbacks arrive and what happens to
 * references. Destroy marks an object and the world's step carries it out, so the tests step the
 * world between the request and the checks. The last test destroys a whole World by leaving its
 * block.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class DestroyTest : public JournalFixture, public WorldTest {};

TEST_F(DestroyTest, TakesTheChildrenParentsFirstAndKillsEveryRef) {
    GameObject& root = world.Create("Root");
    root.AddComponent<Probe>(journal);
    GameObject& child = world.Create("Child", root.transform());
    child.AddComponent<Probe>(journal);
    GameObject& parent = world.Create("Holder");
    // Moved under the holder after creation, so the holder can be told later that its children
    // changed.
    root.transform().SetParent(&parent.transform());
    parent.AddComponent<Probe>(journal);
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Transform> childTransform(child.transform());
    journal.clear();

    Destroy(root);
    EXPECT_TRUE(root.DestroyRequested());
    EXPECT_TRUE(childRef); // alive until the end of the frame
    world.Step();
    // The marked objects still get Start and Update in this frame. Then OnDisable goes through the
    // whole tree before the first OnDestroy, and the surviving parent hears of it last.
    EXPECT_THAT(journal,
                ElementsAre("Root.Start", "Child.Start", "Holder.Start", "Root.Update",
                            "Child.Update", "Holder.Update", "Root.OnDisable", "Child.OnDisable",
                            "Root.OnDestroy", "Child.OnDestroy", "Holder.ChildrenChanged"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_THROW(childTransform->position(), MissingReferenceException);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(DestroyTest, WaitsForTheDelayInScaledSeconds) {
    GameObject& object = world.Create("Timed");
    Ref<GameObject> ref(object);
    Destroy(object, 0.1f);
    // Five steps fall just short of the delay. The ten steps at time scale 0 add nothing to it, so
    // one more normal step completes it.
    world.Step(5);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    world.Step(10);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ObjectsDestroyedInOnDestroyGoInTheSameFrame) {
    Probe& first = world.Create<Probe>("First", journal);
    GameObject& second = world.Create("Second");
    Ref<GameObject> secondRef(second);
    // The request is made while the frame's destruction is already under way, so the queue must
    // pick up late arrivals.
    first.onDestroy = [&] { Destroy(second); };
    Destroy(first.gameObject());
    world.Step();
    EXPECT_FALSE(secondRef);
}

TEST(WorldTearDown, DestroysEveryObjectIncludingKeptOnesWithTheirCallbacks) {
    // Declared before the world's block because the probes write to it while the world is being
    // torn down.
    Journal journal;
    {
        World world;
        world.Create<Probe>("Plain", journal);
        GameObject& kept = world.Create("Kept");
        kept.AddComponent<Probe>(journal);
        DontDestroyOnLoad(kept);
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("Plain.OnDisable", "Plain.OnDestroy", "Kept.OnDisable",
                                     "Kept.OnDestroy"));
    EXPECT_EQ(Runtime::CurrentOrNull(), nullptr);
}

} // namespace
} // namespace engine::test

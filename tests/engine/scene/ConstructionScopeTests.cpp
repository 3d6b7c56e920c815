/*
 * Checks that a ConstructionScope holds back Awake and OnEnable until the outermost scope ends.
 * Each test creates probes inside a block, so that the closing brace releases the callbacks, and
 * then compares the journal.
 */
#include "engine/scene/ConstructionScope.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ConstructionScopeTest : public JournalFixture, public WorldTest {};

TEST_F(ConstructionScopeTest, CallbacksWaitForTheScopeAndThenRunObjectByObjectInHierarchyOrder) {
    // Declared outside the block because the hook is set through it after the component has been
    // added.
    Probe* leaf = nullptr;
    {
        ConstructionScope scope;
        // Made child before parent's second component, to show that order comes from the tree.
        GameObject& root = world.Create("Root");
        GameObject& child = world.Create("Child", root.transform());
        leaf = &child.AddComponent<Probe>(journal);
        root.AddComponent<Probe>(journal);
        GameObject& hidden = world.Create("Hidden", root.transform());
        hidden.SetActive(false);
        hidden.AddComponent<Probe>(journal);
        // Works because Awake is still pending. Without the scope it would have run inside
        // AddComponent, before the hook was set.
        leaf->onAwake = [&] { journal.push_back("fields were set before Awake"); };
        EXPECT_THAT(journal, IsEmpty());
    }
    // Each object finishes both callbacks before the next begins. Hidden is missing because it is
    // inactive.
    EXPECT_THAT(journal, ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake",
                                     "fields were set before Awake", "Child.OnEnable"));
}

TEST_F(ConstructionScopeTest, NestedScopesReleaseWhenTheOutermostEnds) {
    {
        ConstructionScope outer;
        world.Create<Probe>("A", journal);
        {
            ConstructionScope inner;
            world.Create<Probe>("B", journal);
        }
        // The inner scope has ended here, yet B is still waiting.
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
}

TEST_F(ConstructionScopeTest, ObjectsDestroyedInsideTheScopeGetNoCallbacks) {
    {
        ConstructionScope scope;
        GameObject& doomed = world.Create("Doomed");
        doomed.AddComponent<Probe>(journal);
        DestroyImmediate(doomed);
    }
    EXPECT_THAT(journal, IsEmpty());
}

} // namespace
} // namespace engine::test

/*
 * Exercises the helpers that call a member function on an object's components, choosing recipients
 * and containing exceptions, and then the mapping between layer names, numbers and masks. The
 * component tests read results from a journal or a captured log.
 */
#include "engine/core/LogCapture.h"
#include "engine/scene/ComponentCall.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/LayerMask.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class ComponentCallTest : public JournalFixture, public WorldTest {};

// Destroys another component of its object when the application quits.
struct Killer : Component {
    // Must be set before the quit callback, which dereferences it.
    Component* victim = nullptr;
    void OnApplicationQuit() override { DestroyImmediate(*victim); }
};

TEST_F(ComponentCallTest, SendToComponentsChoosesRecipientsAndSkipsComponentsDestroyedMeanwhile) {
    GameObject& object = world.Create("Hole");
    object.AddComponent<Probe>(journal);
    Killer& killer = object.AddComponent<Killer>();
    object.AddComponent<Probe>(journal).SetEnabled(false);
    killer.victim = &object.AddComponent<Probe>(journal);
    journal.clear();

    // Three probes exist and one is disabled, so the default recipients give two entries.
    // Recipients::Awake below takes in the disabled one as well and gives three.
    SendToComponents(object, &Component::OnApplicationPause, true);
    EXPECT_EQ(journal.size(), 2u);
    journal.clear();
    SendToComponents(object, Recipients::Awake, &Component::OnApplicationPause, true);
    EXPECT_EQ(journal.size(), 3u);
    journal.clear();

    SendToComponents(object, &Component::OnApplicationQuit);
    // The first probe logs Quit, then the killer destroys the last probe, whose OnDisable and
    // OnDestroy appear. That probe logs no Quit because the walk passes over it once it is
    // destroyed.
    EXPECT_THAT(journal, ElementsAre("Hole.Quit", "Hole.OnDisable", "Hole.OnDestroy"));
}

TEST_F(ComponentCallTest, CallSafelyReportsAndSwallowsTheException) {
    LogCapture log;
    Probe& probe = world.Create<Probe>("Gate", journal);
    probe.onUpdate = [] { throw NotSupportedException("no"); };
    EXPECT_FALSE(CallSafely(probe, &Component::Update));
    EXPECT_TRUE(CallSafely(probe, &Component::LateUpdate));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].contextName, "Gate");
}

TEST(LayerMask, NamesAndMasks) {
    LayerMask::SetLayerName(8, "Hole");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Hole"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the mask is 1 + 256 = 257.
    LayerMask mask = LayerMask::GetMask("Default", "Hole", "Missing");
    EXPECT_EQ(mask.value(), (1 << 0) | (1 << 8));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE((mask & ~LayerMask(1 << 8)).Contains(8));
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), ArgumentOutOfRangeException);
    // Layer names are static state, so the added name is removed before other tests run.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Hole"), -1);
}

} // namespace
} // namespace engine::test

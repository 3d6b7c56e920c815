/*
 * Checks when trigger callbacks are sent and how layers suppress them together with collisions.
 * Most tests start from a box inside a static trigger zone, each with its own journal, then move,
 * disable, destroy or relayer something and read the entries. The layer tests instead drop a box
 * through a zone onto a floor. Settings become active through OnEnable and must be disabled again
 * before they go out of scope.
 */
#include "engine/core/LogCapture.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public WorldTest {
protected:
    // A box held still (no gravity) inside a trigger zone.
    TriggerTest() {
        zone = &MakeStaticBox(world, "Zone", {0, 0, 0}, {4, 4, 4}, true);
        zoneJournal = &zone->gameObject().AddComponent<TriggerJournal>();
        body = &MakeBox(world, "Box", {0, 0, 0});
        body->SetUseGravity(false);
        boxJournal = &body->gameObject().AddComponent<TriggerJournal>();
    }
    BoxCollider* zone = nullptr;
    Rigidbody* body = nullptr;
    TriggerJournal* zoneJournal = nullptr;
    TriggerJournal* boxJournal = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothObjects) {
    world.Step(3);
    body->transform().SetPosition({10, 0, 0});
    world.Step(3);
    // Three frames at 60 per second last 0.05 s and hold two fixed steps of 0.02 s, which gives
    // one enter and one stay. Changing the frame counts changes this list.
    EXPECT_THAT(zoneJournal->entries, ElementsAre("enter Box", "stay Box", "exit Box"));
    EXPECT_THAT(boxJournal->entries, ElementsAre("enter Zone", "stay Zone", "exit Zone"));
}

TEST_F(TriggerTest, DisablingOrDestroyingAColliderInsideSendsExitAtOnce) {
    world.Step(2);
    body->GetComponent<BoxCollider>()->SetEnabled(false);
    // Read before another step, so the exit must come from the disabling itself. The steps that
    // follow must not send it a second time.
    EXPECT_EQ(zoneJournal->entries.back(), "exit Box");
    world.Step(2);
    EXPECT_EQ(zoneJournal->Count("exit Box"), 1);

    body->GetComponent<BoxCollider>()->SetEnabled(true);
    world.Step(2);
    EXPECT_EQ(zoneJournal->Count("enter Box"), 2);
    Destroy(zone->gameObject());
    world.Step(2);
    // The zone's journal is destroyed with the zone, so the box's journal is read instead. Its two
    // exits come from the disabling and from this destruction.
    EXPECT_EQ(boxJournal->entries.back(), "exit Zone");
    EXPECT_EQ(boxJournal->Count("exit Zone"), 2);
}

TEST_F(TriggerTest, NoRigidBodyOnEitherSideRaisesNothing) {
    // Removes only the Rigidbody. The box's collider still overlaps the zone, but now both sides
    // are static.
    DestroyImmediate(*body);
    world.Step(3);
    EXPECT_THAT(zoneJournal->entries, IsEmpty());
}

TEST_F(TriggerTest, ASleepingBodyStaysInside) {
    body->SetUseGravity(true);
    // The floor's top is at -0.5, so the box comes to rest at -0.25, well inside the zone, which
    // reaches down to -2.
    MakeStaticBox(world, "Floor", {0, -1, 0}, {10, 1, 10});
    world.Step(200);
    ASSERT_TRUE(body->IsSleeping());
    zoneJournal->entries.clear();
    world.Step(2);
    EXPECT_THAT(zoneJournal->entries, ElementsAre("stay Box", "stay Box"));
}

// A body on layer 8 over a floor and inside a trigger zone, both on layer 0.
struct LayerCase {
    const char* name;
    bool ignoreInSettings;
    bool ignoreAtRunTime;
    bool collides;
};

class LayerTest : public WorldTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, AnExcludedLayerNeitherCollidesNorTriggers) {
    const LayerCase& c = GetParam();
    PhysicsSettings settings;
    if (c.ignoreInSettings) settings.ignoredLayerPairs = {{0, 8}};
    // Called by hand because no asset store loads these settings. OnDisable at the end must match
    // it, or PhysicsSettings::Active() would keep pointing at a local object.
    settings.OnEnable();
    MakeStaticBox(world, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& journal = MakeStaticBox(world, "Zone", {0, 2, 0}, {4, 1, 4}, true)
                        .gameObject()
                        .AddComponent<TriggerJournal>();
    Rigidbody& body = MakeBox(world, "Box", {0, 3, 0});
    body.gameObject().SetLayer(8);
    // The settings name the pair as 0, 8 and this call as 8, 0; the order of the two layers must
    // not matter.
    if (c.ignoreAtRunTime) PhysicsWorld::Current().IgnoreLayerCollision(8, 0);
    // 90 frames are 1.5 s. A free fall from y = 3 covers about 11 in that time, far past -2, while
    // a box stopped by the floor has time to settle at 0.25.
    world.Step(90);

    if (c.collides) {
        EXPECT_NEAR(body.transform().position().y, 0.25f, 0.05f);
        EXPECT_EQ(journal.Count("enter Box"), 1);
    } else {
        EXPECT_LT(body.transform().position().y, -2.0f);
        EXPECT_THAT(journal.entries, IsEmpty());
    }
    settings.OnDisable();
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerTest,
                         ::testing::Values(LayerCase{"Default", false, false, true},
                                           LayerCase{"Settings", true, false, false},
                                           LayerCase{"RunTime", false, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Destroys at once whatever enters, from inside the trigger callback.
class Shredder final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.gameObject()); }
};

TEST_F(TriggerTest, ACallbackMayDestroyCollidersStillWaitingForTheirCallbacks) {
    zone->gameObject().AddComponent<Shredder>();
    Rigidbody& second = MakeBox(world, "Second", {1, 0, 0});
    second.SetUseGravity(false);
    // Both boxes enter in the same step, so the first is destroyed while the second's callback is
    // still due. `body` and `boxJournal` must not be used after this line.
    world.Step(3);
    EXPECT_EQ(zoneJournal->Count("enter Box"), 1);
    EXPECT_EQ(zoneJournal->Count("exit Box"), 1);
    EXPECT_EQ(zoneJournal->Count("enter Second"), 1);
    // Each box is gone right after its enter, so no stay may follow.
    EXPECT_EQ(zoneJournal->Count("stay Box") + zoneJournal->Count("stay Second"), 0);
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0u);
}

TEST_F(TriggerTest, MovingAnObjectToAnExcludedLayerEndsItsContactsAndTriggers) {
    PhysicsWorld::Current().IgnoreLayerCollision(6, 0);
    body->SetUseGravity(true);
    MakeStaticBox(world, "Floor", {0, -1, 0}, {10, 1, 10});
    world.Step(60);
    ASSERT_NEAR(body->transform().position().y, -0.25f, 0.05f);
    // The box is resting on the floor here. Its existing contacts have to end with the change of
    // layer, or it would stay where it is.
    body->gameObject().SetLayer(6);
    world.Step(30);
    EXPECT_LT(body->transform().position().y, -1.0f);
    // In half a second the box falls about 1.3, to roughly -1.5, which is still within the zone.
    // The exit therefore comes from the layer change and not from leaving the zone.
    EXPECT_EQ(zoneJournal->entries.back(), "exit Box");
}

TEST(PhysicsSettingsTest, ALayerOutsideTheRangeIsLoggedAndLeftOut) {
    LogCapture log;
    PhysicsSettings settings;
    settings.SetAssetIdentity("guid", "settings/Physics.asset.json");
    // The bad pair stands first, so the checks on 2 and 3 also show that the pairs after it are
    // still applied.
    settings.ignoredLayerPairs = {{40, 1}, {2, 3}};
    settings.OnEnable();
    EXPECT_TRUE(log.Contains(
        LogType::Error, "settings/Physics.asset.json: ignoredLayerPairs[0] is [40, 1]; layers are "
                        "numbered 0 to 31. The pair is left out."));
    EXPECT_FALSE(settings.matrix().Collides(2, 3));
    EXPECT_FALSE(settings.matrix().Collides(3, 2));
    EXPECT_TRUE(settings.matrix().Collides(1, 31));
    EXPECT_EQ(PhysicsSettings::Active(), &settings);
    settings.OnDisable();
    EXPECT_EQ(PhysicsSettings::Active(), nullptr);
}

} // namespace
} // namespace engine::test

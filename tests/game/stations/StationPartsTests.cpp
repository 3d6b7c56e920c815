// The parts of a station on their own: the wall breaking, the counter of batteries still needed,
// and the flying battery's arc.
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/obstacles/Brick.h"
#include "game/stations/BricksWall.h"
#include "game/stations/GloveObject.h"
#include "game/stations/SimpleMinHpCounter.h"
#include "tests/game/stations/StationRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// Builds a breakable wall, a battery counter and a flying battery from bare objects in a test
// world, then drives them through their own calls or by moving a striker, and reads the state
// back. Wall and stations are assembled while inactive and switched on once their children and
// references are in place. Time passes only through world.Step, so a test picks its frame counts
// to stop before, during or after an event. The counter fixture shares one text between stations,
// which is how the smallest requirement becomes visible.
class BricksWallTest : public engine::test::WorldTest {};

TEST_F(BricksWallTest, AnyEntryBreaksTheWallAndOnlyTheFistPlaysTheHit) {
    for (bool byFist : {true, false}) {
        SCOPED_TRACE(byFist ? "the glove's fist" : "another body");
        engine::GameObject& wallObject = world.Create("Wall");
        // Kept inactive until the bricks, the blocking collider and both references exist, since
        // waking earlier would find an incomplete wall.
        wallObject.SetActive(false);
        wallObject.transform().SetPosition({0, 0, 10});
        wallObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        std::vector<engine::Rigidbody*> bricks;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& brick = world.Create("Brick", wallObject.transform());
            brick.transform().SetLocalPosition({float(i) - 1, 0, 0});
            auto& body = brick.AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            brick.AddComponent<game::Brick>();
            bricks.push_back(&body);
        }
        engine::GameObject& block = world.Create("Block", wallObject.transform());
        auto& blocking = block.AddComponent<engine::BoxCollider>();
        engine::GameObject& particleObject = world.Create("Hit", wallObject.transform());
        auto& particle = particleObject.AddComponent<engine::ParticleSystem>();
        // With play-on-awake left on, the effect could already be running without a hit, and the
        // isPlaying check below would prove nothing.
        particle.playOnAwake = false;
        auto& wall = wallObject.AddComponent<game::BricksWall>();
        wall._hitParticle = engine::Ref<engine::ParticleSystem>(&particle);
        wall._boxCollider = engine::Ref<engine::BoxCollider>(&blocking);
        wallObject.SetActive(true);
        EXPECT_EQ(wall.rigidbodies.size(), 3u) << "the bricks, not the blocking collider";

        engine::GameObject& striker = world.Create("Striker");
        // Starts 60 units short of the wall, so the first step runs without contact and shows that
        // the bricks stay kinematic until something enters.
        striker.transform().SetPosition({0, 0, -50});
        striker.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        striker.AddComponent<engine::SphereCollider>();
        engine::GameObject& hitPoint = world.Create("HitPoint", striker.transform());
        hitPoint.transform().SetLocalPosition({0, 0, 0.5f});
        // The glove component is the one difference between the two rounds; body, collider and
        // path to the wall are the same.
        if (byFist)
            striker.AddComponent<game::GloveObject>()._hitPoint =
                engine::Ref<engine::Transform>(&hitPoint.transform());
        world.Step();
        EXPECT_TRUE(bricks[0]->isKinematic());

        // Half a unit from the wall's centre, which brings the striker's sphere into the wall's
        // trigger.
        striker.transform().SetPosition({0, 0, 9.5f});
        world.Step(3);
        // A kinematic body ignores forces, so clearing the flag is what lets the bricks fall
        // apart. This must happen in both rounds, as must the release of the blocking collider.
        for (engine::Rigidbody* brick : bricks) EXPECT_FALSE(brick->isKinematic());
        EXPECT_FALSE(blocking.enabled());
        EXPECT_EQ(particle.isPlaying(), byFist);
        if (byFist) {
            EXPECT_NEAR(engine::Distance(particleObject.transform().position(),
                                         hitPoint.transform().position()),
                        0, 1e-4f);
        }
        // Both objects go before the next round, which places a new wall and striker at the same
        // coordinates; the step runs a frame in between.
        engine::Destroy(wallObject);
        engine::Destroy(striker);
        world.Step();
    }
}

// One counter and its text, made afresh for each test. The text is assigned before a test sets a
// requirement, because the displayed string is the main thing the tests read.
class SimpleMinHpCounterTest : public engine::test::WorldTest {
protected:
    engine::TextMesh* text = nullptr;
    game::SimpleMinHpCounter* counter = nullptr;

    void SetUp() override {
        engine::GameObject& object = world.Create("Counter");
        text = &object.AddComponent<engine::TextMesh>();
        counter = &object.AddComponent<game::SimpleMinHpCounter>();
        counter->_text = engine::Ref<engine::TextMesh>(text);
    }
};

TEST_F(SimpleMinHpCounterTest, KeepsTheSmallestRequirementAndNeverShowsBelowZero) {
    counter->TrySetHp(3);
    EXPECT_EQ(text->text(), "3");
    counter->TrySetHp(5);
    EXPECT_EQ(text->text(), "3") << "a larger requirement does not replace a smaller one";
    counter->TrySetHp(2);
    EXPECT_EQ(text->text(), "2");
    // Two calls take the count from 2 to 0, the lowest number shown; a third takes the field to -1
    // while the text stays at "0". The field is read directly because the text no longer tells the
    // two apart.
    counter->Damage();
    counter->Damage();
    EXPECT_EQ(text->text(), "0");
    counter->Damage();
    EXPECT_EQ(counter->_hp, -1);
    EXPECT_EQ(text->text(), "0") << "a negative count changes nothing shown";
}

TEST_F(SimpleMinHpCounterTest, StationsSharingTheCounterShowTheSmallestAndCountDown) {
    // The larger station comes first, so the second has something to lower: 3 is shown, then 2.
    // Neither station is destroyed, so both hold the same counter at the end.
    for (int slots : {3, 2}) {
        engine::GameObject& object = world.Create("Station");
        object.SetActive(false);
        engine::GameObject& row = world.Create("Slots", object.transform());
        for (int i = 0; i < slots; ++i) world.Create("Slot", row.transform());
        auto& station = object.AddComponent<game::Accumulator>();
        station._batteriesTransform = engine::Ref<engine::Transform>(&row.transform());
        station._hpCounter = engine::Ref<game::SimpleMinHpCounter>(counter);
        // The text is checked with no step in between, so activation itself must count the slots
        // and report them. Slots and references therefore have to be set before this line.
        object.SetActive(true);
        EXPECT_EQ(text->text(), slots == 3 ? "3" : "2");
        if (slots == 2) {
            // Called directly in place of a battery's landing: the shared count goes from 2 to 1.
            station.ActivateIndicators();
            EXPECT_EQ(text->text(), "1") << "a seated battery lowers the shared counter";
        }
    }
}

// A battery with a half-second flight, which is 30 frames at 60 frames a second. The tween engines
// are set up before a jump can start.
class FlyingBatteryTest : public engine::test::WorldTest {
protected:
    game::FlyingBattery* battery = nullptr;

    void SetUp() override {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        battery = &world.Create<game::FlyingBattery>("Battery");
        battery->_parabolaMultiply = 2;
        battery->_flyDuration = 0.5f;
    }
};

TEST_F(FlyingBatteryTest, ArcsOverTheMidpointAndLandsOnTheTargetOnce) {
    // Halfway: a quarter of each end and half the control point raised by 2 × the hump's 1.
    const Vector3 mid = battery->ArcPoint({0, 0, 0}, {4, 0, 0}, 0.5f);
    EXPECT_NEAR(engine::Distance(mid, {2, 1, 0}), 0, 1e-5f);
    EXPECT_NEAR(engine::Distance(battery->ArcPoint({0, 0, 0}, {4, 0, 0}, 1), {4, 0, 0}), 0, 1e-5f);

    int completed = 0;
    const engine::Quaternion turned = engine::Euler(0, 90, 0);
    battery->JumpTo({4, 0, 0}, turned, [&] { ++completed; });
    // 15 frames are 0.25 s, half the flight. The arc's midpoint is 1 high, so the 0.5 bound leaves
    // room for timing.
    world.Step(15);
    EXPECT_GT(battery->transform().position().y, 0.5f) << "in the air mid-flight";
    // 45 frames in all, well past the 30 needed, so a callback that fired again after landing
    // would show up in the count.
    world.Step(30);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(engine::Distance(battery->transform().position(), {4, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(engine::Angle(battery->transform().rotation(), turned), 0, 0.1f);
}

TEST_F(FlyingBatteryTest, DisablingItStopsTheJumpWithoutItsEnd) {
    int completed = 0;
    battery->JumpTo({4, 0, 0}, engine::Quaternion(1, 0, 0, 0), [&] { ++completed; });
    // A third of the flight, so the battery is stopped with most of its way still to go.
    world.Step(10);
    battery->SetEnabled(false);
    const Vector3 stoppedAt = battery->transform().position();
    // One second is longer than what was left of the flight; a jump still running would have moved
    // the battery and called back by now.
    world.Step(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(battery->transform().position(), stoppedAt);
}

} // namespace

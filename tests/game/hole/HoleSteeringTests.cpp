// The hole moves sideways by the frame's steering within its limits, and its trigger reacts to
// walls (a push away from the centre line) and return triggers (the full range again).
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/hole/Hole.h"
#include "game/hole/InputManager.h"
#include "game/hole/RetunTrigger.h"
#include "game/hole/WallCollider.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The carrier stands at z 50, so a limit applied to the world position instead of the local one
// would show up in the expected z values.
class HoleSteeringTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        carrier = &world.Create("Carrier");
        carrier->transform().SetPosition({0, 0, 50});
        engine::GameObject& object = world.Create("Hole", carrier->transform());
        // This offset must not survive: the first test expects the hole at local zero, not here.
        object.transform().SetLocalPosition({2, 0.3f, 1});
        object.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        body = &object.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        hole = &object.AddComponent<Hole>();
        hole->ReturnRestrictions();
    }
    // The steering value is static and would otherwise leak into the next test.
    void TearDown() override { InputManager::horizontal = 0; }

    Vector3 Local() const { return hole->transform().localPosition(); }
    // One frame steered by `amount`.
    void Steer(float amount) {
        // No InputManager exists in these worlds, so nothing overwrites the value before the hole
        // reads it. Clearing it after the step makes all later frames count as frames without a
        // drag.
        InputManager::horizontal = amount;
        world.Step(1);
        InputManager::horizontal = 0;
    }
    // A static collider with marker T at the hole's place, touching it in the next physics step.
    template <class T> void Touch() {
        // The place is taken from the hole at the time of the call, so a test must position the
        // hole first.
        engine::GameObject& object = world.Create("Touched");
        object.transform().SetPosition(hole->transform().position());
        object.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f));
        object.AddComponent<T>();
    }

    engine::GameObject* carrier = nullptr;
    engine::Rigidbody* body = nullptr;
    Hole* hole = nullptr;
};

TEST_F(HoleSteeringTest, ItStartsAtTheCarrierAndMovesOnlyInFramesWithSteering) {
    EXPECT_EQ(Local(), Vector3(0)) << "the hole starts where its carrier is";
    EXPECT_EQ(hole->rb.Get(), body);

    // The amount is added to local x as it is, without scaling by frame time: 1.25 and then -0.5
    // end at 0.75.
    Steer(1.25f);
    EXPECT_FLOAT_EQ(Local().x, 1.25f);
    world.Step(3);
    EXPECT_FLOAT_EQ(Local().x, 1.25f) << "frames without a drag leave it where it is";
    Steer(-0.5f);
    EXPECT_FLOAT_EQ(Local().x, 0.75f);
    EXPECT_EQ(Local().y, 0);
}

// Seen as centre and half width, the x ranges are -2.75 and 2.75 with 1.25 each for the two
// restricted sides, and 0 with 3.4 for the full track.
TEST_F(HoleSteeringTest, EachLimitSetBoundsTheLocalPosition) {
    struct Case {
        const char* name;
        std::function<void(Hole&)> apply;
        float minX, maxX;
    };
    const Case cases[] = {
        {"RestrictLeft", &Hole::RestrictLeft, -4, -1.5f},
        {"RestrictRight", &Hole::RestrictRight, 1.5f, 4},
        {"ReturnRestrictions", &Hole::ReturnRestrictions, -3.4f, 3.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(*hole);
        // Both axes start or are driven out of range, so a single frame has to clamp both: z falls
        // from 9 to 1 + 4.2 = 5.2, and later rises from -9 to 1 - 4.2 = -3.2.
        hole->transform().SetLocalPosition({0, 0, 9});
        Steer(-100);
        EXPECT_FLOAT_EQ(Local().x, c.minX);
        EXPECT_FLOAT_EQ(Local().z, 5.2f) << "z is held too, 1 +- 4.2";
        hole->transform().SetLocalPosition({0, 0, -9});
        Steer(100);
        EXPECT_FLOAT_EQ(Local().x, c.maxX);
        EXPECT_FLOAT_EQ(Local().z, -3.2f);
    }
}

TEST_F(HoleSteeringTest, AWallPushesTheHoleAwayFromTheCentreLine) {
    struct Case {
        float x, pushedTo;
    };
    // The push is 1.5 in the direction of the sign of x, with 0 counted as positive. From 2.5 it
    // would reach 4, which the full range cuts back to 3.4.
    for (const Case c : {Case{0, 1.5f}, Case{-1, -2.5f}, Case{2.5f, 3.4f}}) {
        SCOPED_TRACE(c.x);
        hole->transform().SetLocalPosition({c.x, 0, 0});
        Touch<WallCollider>();
        world.Step(3); // the push, then the clamp of the next frame
        EXPECT_FLOAT_EQ(Local().x, c.pushedTo);
        // The wall is left in the world, so a push for each step of contact would carry the hole
        // further here.
        world.Step(10);
        EXPECT_FLOAT_EQ(Local().x, c.pushedTo) << "one contact, one push";
    }
}

TEST_F(HoleSteeringTest, AReturnTriggerGivesBackTheWholeTrack) {
    hole->RestrictRight();
    // An x of 2 lies inside both the right-hand range (1.5 to 4) and the full one, so no clamp can
    // move the hole and any change would have to come from a push.
    hole->transform().SetLocalPosition({2, 0, 0});
    Touch<RetunTrigger>();
    world.Step(3);
    EXPECT_EQ(hole->center, Vector2(0, 1));
    EXPECT_EQ(hole->extent, Vector2(3.4f, 4.2f));
    EXPECT_FLOAT_EQ(Local().x, 2) << "a return trigger does not push";
}

} // namespace
} // namespace game::test

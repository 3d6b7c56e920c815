// The props' own motions: the two rotators and the follower.
#include "engine/loop/Time.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "game/feedback/FollowPosition.h"
#include "game/feedback/MeshRotator.h"
#include "game/feedback/ModelRotate.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Euler;
using engine::Vector3;
using engine::test::Near;
using engine::test::SameRotation;

// Moves its object one unit along x every frame, in Update.
class Walker final : public engine::Component {
protected:
    // Started at the origin, the object stands at x = n after n frames.
    void Update() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
};

using PropMotionTest = engine::test::WorldTest;

TEST_F(PropMotionTest, RotatorsTurnAboutTheLocalUpAxisByScaledFrameTime) {
    auto& prop = world.Create<game::MeshRotator>("Coin");
    prop.rotationSpeed = 90;
    prop.transform().SetRotation(Euler(0, 0, 90)); // lying on its side: local up is world -x
    auto& holder = world.Create<game::ModelRotate>("Pedestal");
    engine::Transform& model = world.Create("Model", holder.transform()).transform();
    holder._model = &model;
    holder.rotationSpeed = -45;

    // Thirty frames are half a second: 90 degrees a second give 45, and -45 give -22.5.
    world.Step(30);
    // The turn is the right-hand factor, so it happens about the coin's own up axis. With the
    // factors swapped it would be a turn about the world's up.
    EXPECT_TRUE(SameRotation(Euler(0, 0, 90) * Euler(0, 45, 0), prop.transform().rotation()));
    EXPECT_TRUE(SameRotation(Euler(0, -22.5f, 0), model.localRotation()));
    EXPECT_TRUE(SameRotation(engine::QuaternionIdentity(), holder.transform().rotation()))
        << "the holder itself stays";

    // At half speed thirty frames count as 0.25 s, which adds 22.5 degrees to the 45 already
    // turned.
    engine::Time::SetTimeScale(0.5f);
    world.Step(30);
    EXPECT_TRUE(SameRotation(Euler(0, 0, 90) * Euler(0, 67.5f, 0), prop.transform().rotation()));
    engine::Time::SetTimeScale(1);
}

TEST_F(PropMotionTest, TheFollowerIsWhereItsTargetEndedTheFrameEvenIfItRunsFirst) {
    // Created before the walker. A follower that copied the position before the walker's move
    // would be one frame behind, at x = 2 after three frames.
    auto& shadow = world.Create<game::FollowPosition>("Shadow");
    auto& walker = world.Create<Walker>("Hole");
    shadow._followPosition = &walker.transform();
    world.Step(3);
    EXPECT_TRUE(Near(Vector3(3, 0, 0), shadow.transform().position()));

    engine::Destroy(walker.gameObject());
    world.Step(); // the walker goes at the end of this frame
    // Read after the frame of the destruction, because the walker may still have moved during it.
    const Vector3 last = shadow.transform().position();
    world.Step(2);
    EXPECT_TRUE(Near(last, shadow.transform().position()))
        << "stays where its destroyed target was";
}

} // namespace

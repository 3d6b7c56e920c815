// Forward movement: the travelled distance, the eased multiplier, the drop-back and the
// per-step catch-up with the track.
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/movement/ForwardMovement.h"
#include "game/track/CatmullRom.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;
using engine::test::ExpectNear;
using game::ForwardMovement;
using game::PathCatmullRomConverter;
using json = nlohmann::json;

// Units per second. The world takes 60 steps a second, so 60 steps at a multiplier of 1 travel 6
// units, or 0.1 a step.
constexpr float kSpeed = 6;

// A straight track along +z (on-path points z = 1..39; the smooth track starts at z = 1.2) and a
// kinematic carrier standing at its start.
class ForwardMovementTest : public engine::test::WorldTest {
protected:
    // The members are built in the order they are declared, and each needs the ones above it: the
    // track goes on the path's object, the body and the movement on the carrier.
    korvane::Core::Path& path = world.Create<korvane::Core::Path>("Track");
    PathCatmullRomConverter& track = path.gameObject().AddComponent<PathCatmullRomConverter>();
    // A function makes the carrier so that its position is set before the next member adds the
    // body.
    engine::GameObject& carrier = CarrierAtTheStart();
    engine::Rigidbody& body = carrier.AddComponent<engine::Rigidbody>();
    ForwardMovement& movement = carrier.AddComponent<ForwardMovement>();

    void SetUp() override {
        // The multiplier is eased by a tween, so the tween engines must be running before a test
        // starts a smooth move.
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        for (int z = 0; z <= 40; ++z) path.AddPoint(0, 0, float(z));
        // Kinematic and without gravity, the body goes only where the movement puts it, so
        // positions can be compared with the track.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        // The references are set by hand before the first step, so the movement has its body and
        // its track when its first frame comes.
        movement._rigidbody = engine::Ref<engine::Rigidbody>(&body);
        movement._path.SetDirectReference(&track);
        movement._movementSpeed = kSpeed;
        // Multiplied by the step time to give the share of the turn made in one step: 10 × 0.02 =
        // 0.2.
        movement._rotationSpeed = 10;
    }

    // Placed before its body joins the physics world, which then starts from there.
    engine::GameObject& CarrierAtTheStart() {
        engine::GameObject& made = world.Create("Carrier");
        made.transform().SetPosition(Vector3(0, 0, 1.2f));
        return made;
    }

    // Steps frame by frame and gives the smallest distance seen.
    float LowestDistanceOver(int frames) {
        // Starts from the present distance, so the result is never above it even if the carrier
        // only moves forward.
        float lowest = movement._distanceTravelled;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            lowest = std::min(lowest, movement._distanceTravelled);
        }
        return lowest;
    }
};

TEST_F(ForwardMovementTest, NothingMovesBeforeStartMove) {
    // The first frame is taken separately: the position after it is the reference that the next 60
    // steps must not change.
    world.Step();
    const Vector3 placed = body.position();
    EXPECT_NEAR(placed.z, 1.2f, 0.05f) << "placed on the track's start before the first frame";
    world.Step(60);
    // Compared exactly, since an idle movement must add nothing at all and not merely very little.
    EXPECT_EQ(movement._distanceTravelled, 0.0f);
    EXPECT_EQ(body.position(), placed) << "physics steps do not move an idle carrier";
}

TEST_F(ForwardMovementTest, MovesAtItsSpeedAndFollowsTheTrack) {
    movement.StartMove(false);
    EXPECT_EQ(movement.MovementMultiply(), 1.0f) << "a start that is not smooth is immediate";
    world.Step(60);
    EXPECT_NEAR(movement._distanceTravelled, kSpeed, 1e-3f);
    const Vector3 target = track.GetDatasAtDistance(movement._distanceTravelled).Position;
    EXPECT_NEAR(body.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.position().z, target.z, 0.3f) << "the body trails its target by a step";
    // Together with the check above, this puts the body behind its target by less than 0.3 units,
    // about three steps' travel.
    EXPECT_LT(body.position().z, target.z);
}

TEST_F(ForwardMovementTest, ASmoothStartEasesTheMultiplierAndStopMoveCutsItAtOnce) {
    movement.SmoothStartMove(0.3f);
    EXPECT_TRUE(movement._isMoving);
    world.Step(9); // half of 0.3 s: the sinusoidal in-out is at one half
    EXPECT_NEAR(movement.MovementMultiply(), 0.5f, 1e-3f);

    movement.StopMove();
    EXPECT_FALSE(movement._isMoving);
    EXPECT_EQ(movement.MovementMultiply(), 0.0f);
    const float stoppedAt = movement._distanceTravelled;
    // 30 steps are 0.5 s, longer than the 0.15 s the smooth start had left, so a tween still
    // running would have raised the multiplier to 1 by now.
    world.Step(30);
    EXPECT_EQ(movement.MovementMultiply(), 0.0f) << "the smooth start's tween was stopped";
    EXPECT_EQ(movement._distanceTravelled, stoppedAt);
}

TEST_F(ForwardMovementTest, DropBackThrowsTheCarrierBackAbout5_44UnitsThenResumesSmoothly) {
    // Far enough along that a throw of 5.44 ends near 14.6, clear of the track's start, which has
    // its own test below.
    movement._distanceTravelled = 20;
    movement.StartMove(false);
    world.Step();
    const float before = movement._distanceTravelled;
    movement.DropBack();
    EXPECT_FALSE(movement._isMoving);
    EXPECT_TRUE(movement._isMovingBack);
    EXPECT_EQ(movement._dropBackSpeed, ForwardMovement::DROP_BACK_START_SPEED);

    // 120 frames are 2 s: 1.6 s of falling back and 0.3 s of easing in, with a little left over to
    // be seen moving forward.
    const float lowest = LowestDistanceOver(120);
    // 5 × 1.6 − 1.6², give or take the last frame's granularity.
    EXPECT_NEAR(before - lowest, 5.44f, 0.05f);
    EXPECT_TRUE(movement._isMoving);
    EXPECT_FALSE(movement._isMovingBack);
    EXPECT_EQ(movement.MovementMultiply(), 1.0f) << "eased back to 1 within 0.3 s";
    EXPECT_GT(movement._distanceTravelled, lowest) << "moving forward again";
}

// The distance itself is not held at 0: from 2 it falls to about −3.44. Only the place on the
// track is held, so code that reads the distance must expect negative values.
TEST_F(ForwardMovementTest, DropBackFromTheStartGoesBelowZeroAndTheCarrierHoldsAtTheStart) {
    movement._distanceTravelled = 2;
    world.Step();
    // Called without StartMove() before it: a drop-back also works on an idle carrier.
    movement.DropBack();
    // 96 frames are the 1.6 s of the drop-back, so the lowest point is reached by the last of
    // them.
    const float lowest = LowestDistanceOver(96);
    EXPECT_NEAR(lowest, 2 - 5.44f, 0.05f);
    EXPECT_GT(body.position().z, 1.0f) << "a distance below 0 is the track's first point";
}

TEST_F(ForwardMovementTest, PastTheEndOfTheTrackTheCarrierHoldsAtTheLastPoint) {
    // At 6 units a second the last unit is gone after about 10 of the 120 frames. The distance
    // then runs on to about 11 past the end while the body stays at the last point.
    movement._distanceTravelled = track.GetSmoothPathDistance() - 1;
    movement.StartMove(false);
    world.Step(120);
    EXPECT_GT(movement._distanceTravelled, track.GetSmoothPathDistance());
    // A target that stands still is trailed by a constant 0.0385 units: the four-point curve
    // with unit tangents ends each step a little short of it.
    ExpectNear(body.position(), track.SmoothPath().back(), 0.05f);
    EXPECT_LT(engine::Angle(body.rotation(), engine::QuaternionIdentity()), 1e-2f)
        << "still facing along the track, not flung to the origin";
}

TEST_F(ForwardMovementTest, EachStepTakesTheMiddleOfTheFourPointCurveAndTurnsByTheLerp) {
    struct Case {
        int samples;
        std::size_t index; // floor(3 × samples / 2)
    };
    // An odd and an even sample count, to pin down the rounding: 5 samples give 15 points and
    // index 7, 4 give 12 points and index 6.
    for (const Case c : {Case{5, 7}, Case{4, 6}}) {
        movement._proceduralSmoothPath = c.samples;
        world.Step();
        // Two units beside the track and turned a quarter away from it, so a body that stayed put
        // or jumped straight to the target would fail the comparison.
        body.SetPosition(Vector3(2, 0, 5));
        const engine::Quaternion turned = engine::Euler(0, 90, 0);
        body.SetRotation(turned);

        // Called directly while the movement is idle, so the one move made has a known distance
        // and step time.
        movement.SetSmoothTransformByPathDistance(10, 0.02f);
        world.Step(2); // the move lands in the next physics step

        const auto data = track.GetDatasAtDistance(10);
        const Vector3 from(2, 0, 5);
        // The body and its target are the two inner points. The outer ones lie one track direction
        // behind the body and one beyond the target, so the curve leaves and arrives along the
        // track.
        const std::vector<Vector3> controls = {from - data.Direction, from, data.Position,
                                               data.Position + data.Direction};
        const auto curve = *game::CatmullRom::GetCatmullRomPath(controls, c.samples);
        // Four points make three stretches of c.samples points each. Asserted, because the index
        // below is only valid for that size.
        ASSERT_EQ(curve.size(), std::size_t(3 * c.samples));
        ExpectNear(body.position(), curve[c.index], 1e-4f);
        // 10 × 0.02 is 0.2, so the body should have turned a fifth of the way from its quarter
        // turn towards the track's direction.
        const engine::Quaternion expected =
            engine::Lerp(turned, engine::LookRotation(data.Direction), 10 * 0.02f);
        EXPECT_LT(engine::Angle(body.rotation(), expected), 1e-2f) << c.samples;
    }
}

class ForwardMovementContentTest : public engine::test::ContentFolderTest {
protected:
    void WriteLevel(const json& movement) {
        // The folder is emptied first, so one test can write several levels in turn without files
        // of the last one remaining.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        json fields = {{"type", "ForwardMovement"}};
        // Adds the given fields to the component's type, so a test names just the references it
        // wants present.
        fields.update(movement);
        WriteJson("scenes/Level.scene.json",
                  {{"objects",
                    {{{"name", "Track"},
                      {"id", "track"},
                      {"components", {{{"type", "Path"}}, {{"type", "PathCatmullRomConverter"}}}}},
                     {{"name", "Carrier"},
                      {"id", "carrier"},
                      {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, fields}}}}}});
    }
};

TEST_F(ForwardMovementContentTest, AMissingRigidBodyOrTrackFailsTheLoad) {
    const json track = {{"_directReference", "#track"}};
    // The carrier does have a Rigidbody component in this level. The fault is the unset _rigidbody
    // reference: the movement does not look for a body on its own object.
    WriteLevel({{"_path", track}});
    ExpectLoadFault("scenes/Level.scene.json", "Carrier", "ForwardMovement._rigidbody",
                    "rigid body");
    WriteLevel({{"_rigidbody", "#carrier"}});
    ExpectLoadFault("scenes/Level.scene.json", "Carrier", "ForwardMovement._path", "track");
    // The key has to be spelled as the component spells it.
    WriteLevel({{"_rigidbody", "#carrier"}, {"_path", {{"_refrenceType", 1}}}});
    ExpectLoadFault("scenes/Level.scene.json", "Carrier", "ForwardMovement._path", "obsolete");
    // Both references together, after levels that each lacked a usable one.
    WriteLevel({{"_rigidbody", "#carrier"}, {"_path", track}});
    ExpectLoadFault("scenes/Level.scene.json", "", "", "");
}

} // namespace

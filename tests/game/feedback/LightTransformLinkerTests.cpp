/*
 * Checks that a light takes over a camera's heading between a begin and a stop event, keeping its
 * own tilt and adding its own starting heading. The events switch the following on and off, and
 * each world step then applies the camera's current rotation. Further checks cover the
 * subscriptions across disabling and a reference that is missing for a while.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "game/feedback/LightTransformLinker.h"
#include "korvane/MVVM/TypedEvents.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Euler;
using engine::test::SameRotation;
using game::LightTransformLinker;

// A light tilted 50 degrees with heading 10 that follows a camera between the run's begin and
// stop events.
class LightTransformLinkerTest : public engine::test::WorldTest {
protected:
    korvane::MVVM::VoidEvent begin, stop;
    engine::Transform& camera = world.Create("Camera").transform();
    engine::GameObject& light = world.Create("Light");
    LightTransformLinker* linker = nullptr;

    void SetUp() override {
        camera.SetRotation(Euler(20, 30, 0));
        light.transform().SetRotation(Euler(50, 10, 0));
        // The light is inactive while the component is added and filled in, so it is enabled only
        // once its events are set. Enabled earlier, it would have no events to subscribe to.
        light.SetActive(false);
        linker = &light.AddComponent<LightTransformLinker>();
        linker->_reference.SetDirectReference(&camera);
        linker->_beginFollowEvent = korvane::MVVM::Event<>(&begin);
        linker->_stopFollowEvent = korvane::MVVM::Event<>(&stop);
        light.SetActive(true);
        // After this step `_startYRotation` holds the light's heading of 10, the offset in all the
        // expected angles below.
        world.Step();
    }
    engine::Quaternion Heading() const { return light.transform().rotation(); }
};

TEST_F(LightTransformLinkerTest, FollowsTheReferencesHeadingOnlyBetweenBeginAndStop) {
    EXPECT_NEAR(linker->_startYRotation, 10, 1e-3f);
    camera.SetRotation(Euler(20, 60, 0));
    world.Step();
    EXPECT_TRUE(SameRotation(Euler(50, 10, 0), Heading())) << "not following yet";

    begin.Invoke();
    world.Step();
    // 60 from the camera plus 10 of its own gives 70. The tilt stays at the light's 50 and does
    // not become the camera's 20.
    EXPECT_TRUE(SameRotation(Euler(50, 70, 0), Heading())) << "camera heading + its own start";
    camera.SetRotation(Euler(20, 100, 0));
    world.Step();
    EXPECT_TRUE(SameRotation(Euler(50, 110, 0), Heading()));

    stop.Invoke();
    // Had it gone on following, the light would now turn to 200 + 10 = 210.
    camera.SetRotation(Euler(20, 200, 0));
    world.Step();
    EXPECT_TRUE(SameRotation(Euler(50, 110, 0), Heading())) << "stopped where it was";
}

TEST_F(LightTransformLinkerTest, HearsTheEventsOnlyWhileEnabledAndWaitsForAMissingReference) {
    linker->SetEnabled(false);
    begin.Invoke();
    EXPECT_FALSE(linker->_isFollowing) << "unsubscribed while disabled";
    linker->SetEnabled(true);
    // Raised again because the first one went unheard while disabled and is not made up for on
    // enabling.
    begin.Invoke();
    EXPECT_TRUE(linker->_isFollowing);
    // A count of 2 would mean that disabling left the old subscription in place.
    EXPECT_EQ(begin.Invoked().count(), 1u) << "one subscription after enabling again";

    // Following stays switched on without a reference, and the light merely keeps its heading.
    // Once the camera is back, the next step gives 30 + 10 = 40 with no new begin event.
    linker->_reference.SetDirectReference(nullptr);
    world.Step();
    EXPECT_TRUE(SameRotation(Euler(50, 10, 0), Heading()));
    linker->_reference.SetDirectReference(&camera);
    world.Step();
    EXPECT_TRUE(SameRotation(Euler(50, 40, 0), Heading()));
}

} // namespace

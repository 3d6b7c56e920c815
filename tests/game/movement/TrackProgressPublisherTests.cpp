// The carrier's progress put into float properties for a HUD: distance and share of the track.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/movement/ForwardMovement.h"
#include "game/movement/TrackProgressPublisher.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using game::ForwardMovement;
using game::TrackProgressPublisher;

// A straight track along +z and an idle carrier on it whose distance the test sets.
class TrackProgressPublisherTest : public engine::test::WorldTest {
protected:
    // A test sets the movement's distance by hand, steps one frame and reads what the publisher
    // put into the properties. StartMove() is never called, so the distance stays as the test left
    // it. Members are built in this order, and the track and the carrier's components need the
    // objects declared before them.
    korvane::Core::Path& path = world.Create<korvane::Core::Path>("Track");
    game::PathCatmullRomConverter& track =
        path.gameObject().AddComponent<game::PathCatmullRomConverter>();
    engine::GameObject& carrier = world.Create("Carrier");
    engine::Rigidbody& body = carrier.AddComponent<engine::Rigidbody>();
    ForwardMovement& movement = carrier.AddComponent<ForwardMovement>();
    TrackProgressPublisher& publisher = world.Create<TrackProgressPublisher>("Progress");
    // Not connected in SetUp(), so each test chooses which of the two the publisher gets.
    korvane::MVVM::FloatProperty distance;
    korvane::MVVM::FloatProperty share;

    void SetUp() override {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        for (int z = 0; z <= 40; ++z) path.AddPoint(0, 0, float(z));
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        movement._rigidbody = engine::Ref<engine::Rigidbody>(&body);
        movement._path.SetDirectReference(&track);
        // The publisher sits on an object of its own, so it has to be told which movement to read.
        publisher._movement = &movement;
    }
};

TEST_F(TrackProgressPublisherTest, PublishesTheDistanceAndTheShareEveryFrame) {
    publisher._distance = korvane::MVVM::Property<float>(&distance);
    publisher._share = korvane::MVVM::Property<float>(&share);
    // The length of the smooth track, which the share is measured against, and not the 40 units
    // between the path's end points.
    const float length = track.GetSmoothPathDistance();
    // Guards the divisions below: a track that came out empty would make the shares meaningless.
    ASSERT_GT(length, 30.0f);

    movement._distanceTravelled = length / 4;
    world.Step();
    EXPECT_FLOAT_EQ(distance.Value(), length / 4);
    EXPECT_FLOAT_EQ(share.Value(), 0.25f);

    movement._distanceTravelled = length + 5; // held at the end: the bar stays full
    world.Step();
    // The distance is passed on as it is while the share stops at 1. On a length of 40, for
    // example, 45 would be published next to 1 and not 1.125.
    EXPECT_FLOAT_EQ(distance.Value(), length + 5);
    EXPECT_FLOAT_EQ(share.Value(), 1.0f);
}

TEST_F(TrackProgressPublisherTest, AnEmptyPropertyIsLeftOut) {
    // _distance is left unset on purpose: the share must not depend on its being there.
    publisher._share = korvane::MVVM::Property<float>(&share);
    movement._distanceTravelled = track.GetSmoothPathDistance() / 2;
    world.Step();
    EXPECT_FLOAT_EQ(share.Value(), 0.5f) << "the share without a distance property";
}

} // namespace

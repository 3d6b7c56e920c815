// The hole touching traps: a failure pulse and a drop-back, and no second drop-back while one is
// under way.
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hole/TrapReactManager.h"
#include "game/movement/ForwardMovement.h"
#include "game/obstacles/Trap.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;

// Joins the three parts of a trap reaction: a hole whose trigger meets the trap, the reaction on
// the hole, and the forward movement on a separate carrier that the reaction throws back. The
// haptics played are recorded on the side.
class TrapReactManagerTest : public engine::test::WorldTest {
protected:
    std::vector<engine::HapticPreset> played;
    engine::Connection listening;
    game::ForwardMovement* movement = nullptr;
    engine::GameObject* hole = nullptr;
    game::TrapReactManager* react = nullptr;

    void SetUp() override {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        // The switch is static, so it is set here rather than relied on from an earlier test.
        engine::Haptics::SetEnabled(true);
        listening = engine::Haptics::played().Connect(
            [this](engine::HapticPreset preset) { played.push_back(preset); });

        auto& path = world.Create<korvane::Core::Path>("Track");
        // Makes a straight track of 41 points, one unit apart, from z 0 to z 40.
        for (int z = 0; z <= 40; ++z) path.AddPoint(0, 0, float(z));
        auto& track = path.gameObject().AddComponent<game::PathCatmullRomConverter>();
        engine::GameObject& carrier = world.Create("Carrier");
        auto& body = carrier.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        movement = &carrier.AddComponent<game::ForwardMovement>();
        // The body, the path, the speed and the distance are all in place before StartMove is
        // called.
        movement->_rigidbody = engine::Ref<engine::Rigidbody>(&body);
        movement->_path.SetDirectReference(&track);
        movement->_movementSpeed = 1;
        // Half way along the 40 units, so there is track behind the carrier to drop back over.
        movement->_distanceTravelled = 20;
        movement->StartMove(false);

        // The hole is apart from the carrier here, so moving it by hand decides the contacts.
        hole = &world.Create("Hole");
        // Far from the traps, which the test puts at z 0, so nothing touches until HoleAt moves
        // the hole.
        hole->transform().SetPosition({0, 0, -100});
        hole->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        hole->AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        react = &hole->AddComponent<game::TrapReactManager>();
        react->_forwardMovement = engine::Ref<game::ForwardMovement>(movement);
    }

    // A trap whose collider sits on a child, as a trap model would carry it.
    void MakeTrap(Vector3 position) {
        engine::GameObject& trap = world.Create("Trap");
        trap.transform().SetPosition(position);
        trap.AddComponent<game::Trap>().MinusBatteryValue = 3;
        // The collider touched is not on the object with the Trap, so the reaction has to find the
        // trap from a child.
        world.Create("Spikes", trap.transform()).AddComponent<engine::BoxCollider>();
    }

    // Puts the hole on `position` and steps `frames` frames.
    void HoleAt(Vector3 position, int frames) {
        // The hole is set down at once rather than moved there, and the contact is noticed only in
        // the steps that follow.
        hole->transform().SetPosition(position);
        world.Step(frames);
    }

    long Failures() const {
        // Other presets may be played too; only Failure marks a trap.
        return std::count(played.begin(), played.end(), engine::HapticPreset::Failure);
    }
};

// Counted at 60 frames a second, the second contact comes after 3 + 54 frames, just under one
// second and inside the 1.6 s (96 frames) in which traps are ignored. The third comes after 120
// frames, or two seconds.
TEST_F(TrapReactManagerTest, TwoTrapsOneSecondApartThrowTheHoleBackOnce) {
    MakeTrap({10, 0, 0});
    MakeTrap({20, 0, 0});
    MakeTrap({30, 0, 0});
    world.Step();

    HoleAt({10, 0, 0}, 3);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(react->_onlyOnce);
    EXPECT_TRUE(movement->_isMovingBack);

    HoleAt({0, 0, -100}, 54); // one second after the first contact
    // The drop-back loses speed as it runs. A restart at the second trap would raise the speed
    // again, so a lower value afterwards shows that the first drop-back simply went on.
    const float slowed = movement->_dropBackSpeed;
    HoleAt({20, 0, 0}, 3);
    EXPECT_EQ(Failures(), 1) << "the second trap within 1.6 s does not drop back again";
    EXPECT_LT(movement->_dropBackSpeed, slowed) << "the drop-back was not restarted";

    HoleAt({0, 0, -100}, 60); // past 1.6 s: traps count again
    // This also shows that the ignored contact did not extend the wait: counted from the second
    // trap, 1.6 s would end only after about 153 frames, and just 120 have passed.
    EXPECT_FALSE(react->_onlyOnce);
    HoleAt({30, 0, 0}, 3);
    EXPECT_EQ(Failures(), 2);
    EXPECT_TRUE(movement->_isMovingBack);
}

using TrapReactContentTest = engine::test::ContentFolderTest;

// The scene gives the component no fields at all. The load has to fail there, naming the file, the
// object, the field and what is wanted, instead of leaving the reaction to meet an empty reference
// during play.
TEST_F(TrapReactContentTest, AReactionWithoutItsForwardMovementFailsTheLoad) {
    WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
    WriteJson(
        "scenes/Level.scene.json",
        {{"objects", {{{"name", "Hole"}, {"components", {{{"type", "TrapReactManager"}}}}}}}});
    ExpectLoadFault("scenes/Level.scene.json", "Hole", "TrapReactManager._forwardMovement",
                    "forward movement");
}

} // namespace

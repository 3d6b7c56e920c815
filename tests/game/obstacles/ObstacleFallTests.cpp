// An obstacle that dropped into the hole's layer changer: it leaves the ground's layer, rides
// under the changer and is pulled across the opening in the physics step, then a light haptic
// plays and it is gone. These drive OnHitHoleLayerChanger directly; HoleSwallowTests drops real
// objects through a real opening.
#include "engine/core/LogCapture.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/obstacles/Battery.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

namespace tw = korvane::Tweening;

class ObstacleFallTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        tw::TweenEngines::InitRuntimeEngines();
        changer = &world.Create("LayerChanger");
        changer->transform().SetPosition({10, -2, 20});
        engine::GameObject& object = world.Create("Battery");
        object.transform().SetPosition({11, 0.5f, 22});
        object.AddComponent<engine::BoxCollider>();
        body = &object.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        // Without gravity the body stays where the tween puts it, so the path can be compared.
        body->SetUseGravity(false);
        battery = &object.AddComponent<Battery>();
        world.Step(1); // Start takes the body from the object
    }

    engine::Vector3 LocalPosition() const { return battery->transform().localPosition(); }

    engine::LogCapture log; // silences "Haptics: ..." lines
    engine::GameObject* changer = nullptr;
    engine::Rigidbody* body = nullptr;
    Battery* battery = nullptr;
    std::vector<engine::HapticPreset> haptics;
    engine::Connection listening = engine::Haptics::played().Connect(
        [this](engine::HapticPreset preset) { haptics.push_back(preset); });
};

TEST_F(ObstacleFallTest, ItLeavesTheGroundFallsAcrossTheOpeningAndEndsWithALightImpact) {
    ASSERT_EQ(battery->rb.Get(), body) << "the body comes from the object before the first frame";
    battery->OnHitHoleLayerChanger(changer->transform());

    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(battery->transform().parent(), &changer->transform());
    EXPECT_EQ(battery->gameObject().layer(), 6);
    EXPECT_TRUE(engine::test::Near(engine::Vector3(11, 0.5f, 22), battery->transform().position()))
        << "re-parenting keeps the world position";
    const engine::Vector3 from(1, 2.5f, 2);
    const engine::Vector3 to(-1, -3, -2);
    ASSERT_TRUE(battery->FallTween().IsAlive());
    EXPECT_EQ(tw::TweenEngines::GetEngine(tw::UpdateType::FixedStep).RunningCount(), 1)
        << "the fall runs in the physics step, where the body is";

    world.Step(18); // 0.3 s: the fall is eased in, so it has covered less than half the way
    tw::Tween* tween = battery->FallTween().GetValue();
    ASSERT_NE(tween, nullptr);
    const float eased = tw::Easing::Sinusoidal::In(tween->Time() / 0.55f);
    EXPECT_LT(eased, 0.5f);
    EXPECT_TRUE(engine::test::Near(from + (to - from) * eased, LocalPosition(), 1e-4f))
        << "the move is in the changer's space, along a sinusoidal ease-in";
    EXPECT_TRUE(haptics.empty());

    engine::Vector3 atTheEnd(0);
    tw::TweenHandle(battery->FallTween()).AddOnComplete([&] { atTheEnd = LocalPosition(); });
    engine::Ref<Battery> alive(battery);
    world.Step(17); // 0.58 s
    EXPECT_TRUE(engine::test::Near(to, atTheEnd, 1e-4f)) << "the fall ends at its target";
    EXPECT_FALSE(alive) << "the completed fall destroys the object";
    EXPECT_EQ(haptics, std::vector{engine::HapticPreset::LightImpact});
}

TEST_F(ObstacleFallTest, EnteringTheChangerAgainStartsANewFallAndTheFirstOneStillEndsIt) {
    battery->OnHitHoleLayerChanger(changer->transform());
    const tw::TweenHandle first = battery->FallTween();
    world.Step(12); // 0.2 s
    battery->OnHitHoleLayerChanger(changer->transform());
    ASSERT_TRUE(battery->FallTween().IsAlive());
    EXPECT_NE(battery->FallTween().GetValue(), first.GetValue()) << "the handle is replaced";
    EXPECT_TRUE(first.IsAlive()) << "the earlier fall is not stopped";

    engine::Ref<Battery> alive(battery);
    world.Step(22); // past 0.55 s after the first entry, well before the second fall ends
    EXPECT_FALSE(alive) << "the first fall's end destroys the object";
    EXPECT_EQ(haptics, std::vector{engine::HapticPreset::LightImpact})
        << "the second fall is stopped with the object, without its completion";
}

TEST_F(ObstacleFallTest, DisablingAFallingObstacleStopsItsFallQuietly) {
    struct Case {
        const char* how;
        void (*disable)(Battery&);
    };
    const Case cases[] = {
        {"component disabled", [](Battery& b) { b.SetEnabled(false); }},
        {"object deactivated", [](Battery& b) { b.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        battery->SetEnabled(true);
        battery->gameObject().SetActive(true);
        battery->OnHitHoleLayerChanger(changer->transform());
        world.Step(6);
        const engine::Vector3 stoppedAt = LocalPosition();
        c.disable(*battery);
        engine::Ref<Battery> alive(battery);
        world.Step(1);
        EXPECT_FALSE(battery->FallTween().IsAlive()) << "the engine has let the stopped fall go";
        world.Step(60);
        ASSERT_TRUE(alive) << "a stopped fall does not destroy the object";
        EXPECT_TRUE(engine::test::Near(stoppedAt, LocalPosition()));
        EXPECT_TRUE(haptics.empty());
    }
}

} // namespace
} // namespace game::test

// The heart of the game with the engine's physics: the ground is rebuilt around the opening as
// the hole moves, what stands over the opening falls into the layer changer and is swallowed
// (a light haptic, then it is gone), and what stands elsewhere stays.
#include "engine/core/LogCapture.h"
#include "engine/haptics/Haptics.h"
#include "game/hole/InputManager.h"
#include "tests/game/hole/HoleRig.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class HoleSwallowTest : public engine::test::WorldTest {
protected:
    void TearDown() override { InputManager::horizontal = 0; }

    engine::LogCapture log;
    HoleRig rig{world};
    std::vector<engine::HapticPreset> haptics;
    engine::Connection listening = engine::Haptics::played().Connect(
        [this](engine::HapticPreset preset) { haptics.push_back(preset); });
};

TEST_F(HoleSwallowTest, AnObjectFallsWhenTheOpeningPassesUnderItAndNotBefore) {
    Battery& battery = rig.PlaceBattery("Battery", 3, 0);
    Battery& aside = rig.PlaceBattery("Aside", -4, 6);
    engine::Ref<Battery> swallowed(&battery);
    world.Step(120); // two seconds with the opening at the origin
    ASSERT_TRUE(swallowed);
    EXPECT_NEAR(battery.transform().position().y, 0.25f, 0.05f) << "the ground holds it";

    for (int frame = 0; frame < 60 && swallowed; ++frame) {
        // Steer until the opening is under the battery.
        InputManager::horizontal = rig.hole->transform().localPosition().x < 3 ? 0.1f : 0.0f;
        world.Step(1);
    }
    InputManager::horizontal = 0;
    world.Step(60);

    EXPECT_FALSE(swallowed) << "it fell through, was taken by the layer changer and destroyed";
    EXPECT_EQ(haptics, std::vector{engine::HapticPreset::LightImpact});
    EXPECT_NEAR(aside.transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(aside.gameObject().layer(), 0);
}

TEST_F(HoleSwallowTest, TheGroundIsCutOnlyInStepsAfterTheHoleMoved) {
    world.Step(3);
    const engine::Mesh* mesh = rig.cut->GeneratedMesh();
    ASSERT_NE(mesh, nullptr) << "the first step cuts the ground";
    EXPECT_EQ(rig.ground->sharedMesh(), mesh);
    const auto version = mesh->version();
    world.Step(10);
    EXPECT_EQ(mesh->version(), version) << "a hole standing still is not cut again";

    rig.carrier->transform().SetPosition({1.5f, 0, 7}); // the carrier moving moves the hole
    world.Step(2);
    EXPECT_NE(mesh->version(), version);
    EXPECT_EQ(rig.cut->GeneratedMesh(), mesh) << "the mesh is rebuilt in place";
    EXPECT_TRUE(engine::test::Near(Vector3(1.5f, 7, 0), rig.openingOutline->transform().position()))
        << "the opening's outline goes to the hole's world x and z";
    ASSERT_EQ(rig.groundOutline->pathCount(), 2);
    const auto& opening = rig.groundOutline->GetPath(1);
    const auto& outline = rig.openingOutline->GetPath(0);
    ASSERT_EQ(opening.size(), outline.size());
    for (std::size_t i = 0; i < opening.size(); ++i)
        EXPECT_TRUE(engine::test::Near(outline[i] + Vector2(1.5f, 7), opening[i])) << i;
}

TEST_F(HoleSwallowTest, TheCutGrowsWithTheHoleItsOutlineHangsUnder) {
    rig.openingOutline->transform().SetParent(&rig.hole->transform(), false);
    rig.hole->transform().SetLocalScale(Vector3(2.5f));
    world.Step(2);
    const auto& opening = rig.groundOutline->GetPath(1);
    const auto& outline = rig.openingOutline->GetPath(0);
    ASSERT_EQ(opening.size(), outline.size());
    for (std::size_t i = 0; i < opening.size(); ++i)
        EXPECT_TRUE(engine::test::Near(outline[i] * 2.5f, opening[i])) << i;

    Battery& battery = rig.PlaceBattery("Battery", 1.8f, 0); // outside a radius-1 opening
    engine::Ref<Battery> swallowed(&battery);
    world.Step(120);
    EXPECT_FALSE(swallowed) << "the grown opening takes what stands over it";
}

} // namespace
} // namespace game::test

// The hole passing gates: every gate gives a success pulse, and the first gate of a pair closes
// both, so neither can be passed again.
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gates/BinaryChoices.h"
#include "game/gates/Gates.h"
#include "game/hole/BinaryChoicesReactManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// Moves a hole with the react manager through gates and records the haptic pulses it causes. SetUp
// starts listening before the hole exists, MakeGate places gates with or without a pair above
// them, and MoveHoleTo puts the hole somewhere and steps the world so that the contact is
// reported. A test then reads the list of pulses and whether the gates' colliders are still
// enabled.
class BinaryChoicesReactManagerTest : public engine::test::WorldTest {
protected:
    engine::GameObject* hole = nullptr;
    std::vector<engine::HapticPreset> played;
    engine::Connection listening;

    void SetUp() override {
        // The switch is shared by the whole program, so it is set here and not left to whatever
        // ran before.
        engine::Haptics::SetEnabled(true);
        listening = engine::Haptics::played().Connect(
            [this](engine::HapticPreset preset) { played.push_back(preset); });
        hole = &world.Create("Hole");
        // The hole starts ten units in front of the gates, which stand at z = 0, so no contact
        // exists before the first move.
        hole->transform().SetPosition({0, 0, -10});
        auto& body = hole->AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        auto& trigger = hole->AddComponent<engine::SphereCollider>();
        trigger.SetIsTrigger(true);
        hole->AddComponent<game::BinaryChoicesReactManager>();
    }

    engine::BoxCollider& MakeGate(const char* name, Vector3 position, engine::Transform* parent) {
        engine::GameObject& object = parent ? world.Create(name, *parent) : world.Create(name);
        object.transform().SetPosition(position);
        auto& collider = object.AddComponent<engine::BoxCollider>();
        // With a width of 2, gates centred at x = -3 and x = 3 leave a gap of 4 between them, so
        // the hole can enter one without the other.
        collider.SetSize({2, 2, 0.2f});
        object.AddComponent<engine::TextMesh>();
        // The gate is inactive while it gets its label, because it uses the label on waking.
        object.SetActive(false);
        auto& gate = object.AddComponent<game::Gates>();
        gate._textMeshPro = *object.GetComponent<engine::TextMesh>();
        object.SetActive(true);
        return collider;
    }

    // Moves the hole to `position` and lets two physics steps report the contacts.
    void MoveHoleTo(Vector3 position) {
        hole->transform().SetPosition(position);
        world.Step(3);
    }
};

TEST_F(BinaryChoicesReactManagerTest, TheFirstGateOfAPairClosesBothAndPulsesOnce) {
    engine::GameObject& pair = world.Create("Pair");
    auto& choices = pair.AddComponent<game::BinaryChoices>();
    engine::BoxCollider& left = MakeGate("Left", {-3, 0, 0}, &pair.transform());
    engine::BoxCollider& right = MakeGate("Right", {3, 0, 0}, &pair.transform());
    choices._collider01 = left;
    choices._collider02 = right;
    world.Step(2);
    // Nothing has pulsed yet, so the single pulse below must come from the move into the left
    // gate.
    ASSERT_TRUE(played.empty());

    MoveHoleTo({-3, 0, 0});
    EXPECT_EQ(played, std::vector<engine::HapticPreset>{engine::HapticPreset::Success});
    EXPECT_FALSE(left.enabled()) << "the gate just entered closes too";
    EXPECT_FALSE(right.enabled());

    // Both moves would be new entries if the colliders were still on. The count staying at 1 shows
    // that neither the untouched gate nor the used one reacts.
    MoveHoleTo({3, 0, 0});
    MoveHoleTo({-3, 0, 0});
    EXPECT_EQ(played.size(), 1u) << "a closed pair is no longer touched";
}

TEST_F(BinaryChoicesReactManagerTest, ASingleGatePulsesAndStaysOpenWhileOtherObjectsDoNothing) {
    // Without a parent the gate belongs to no pair, so there is nothing to close and its collider
    // stays enabled.
    engine::BoxCollider& single = MakeGate("Single", {0, 0, 0}, nullptr);
    auto& wall = world.Create("Wall").AddComponent<engine::BoxCollider>();
    wall.transform().SetPosition({10, 0, 0});
    world.Step(2);

    MoveHoleTo({10, 0, 0});
    EXPECT_TRUE(played.empty()) << "a collider without a gate is not a gate";
    MoveHoleTo({0, 0, 0});
    EXPECT_EQ(played, std::vector<engine::HapticPreset>{engine::HapticPreset::Success});
    EXPECT_TRUE(single.enabled());
}

} // namespace

// The magnet pulls what stays in its trigger towards itself, one impulse per physics step, but
// only obstacles, and not one sitting at its very centre.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "game/hole/Magnet.h"
#include "game/obstacles/NegativeObject.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

using engine::Vector3;

class MagnetTest : public engine::test::WorldTest {};

TEST_F(MagnetTest, ObstaclesInTheTriggerArePulledTowardsTheMagnet) {
    engine::GameObject& magnetObject = world.Create("Magnet");
    magnetObject.transform().SetPosition({0, 0, 10});
    auto& field = magnetObject.AddComponent<engine::SphereCollider>();
    field.SetRadius(3);
    field.SetIsTrigger(true);
    magnetObject.AddComponent<Magnet>().magnetForce = 0.5f;

    struct Case {
        const char* name;
        Vector3 position;
        bool obstacle;
        Vector3 pull; // the direction of the pull; zero for none
    };
    const Case cases[] = {
        {"an obstacle aside", {2, 0, 10}, true, {-1, 0, 0}},
        {"an obstacle ahead", {0, 1, 11}, true, Vector3(0, -1, -1) / std::sqrt(2.0f)},
        {"an obstacle at the centre", {0, 0, 10}, true, {0, 0, 0}},
        {"a body that is no obstacle", {2, 0, 10}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = world.Create(c.name);
        object.transform().SetPosition(c.position);
        object.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f));
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        if (c.obstacle) object.AddComponent<NegativeObject>();

        world.Step(6); // 0.1 s: five physics steps
        const Vector3 velocity = body.velocity();
        if (c.pull == Vector3(0)) {
            EXPECT_EQ(velocity, Vector3(0));
        } else {
            // With mass 1 every step in the trigger adds the force to the velocity.
            const float impulses = glm::length(velocity) / 0.5f;
            EXPECT_GE(impulses, 3.0f);
            EXPECT_NEAR(impulses, std::round(impulses), 1e-3f);
            EXPECT_TRUE(engine::test::Near(c.pull, glm::normalize(velocity), 1e-3f));
        }
        engine::DestroyImmediate(object);
    }
}

} // namespace
} // namespace game::test

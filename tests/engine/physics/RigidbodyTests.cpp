/*
 * Checks how a rigid body answers to kinematic moves, impulses, gravity and changes of its
 * transform, and how it gathers the colliders of its object. Bodies that must not fall have
 * gravity switched off, since no test here has a floor. The world is advanced between setting a
 * state and reading the pose back.
 */
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class RigidbodyTest : public WorldTest {};

TEST_F(RigidbodyTest, AKinematicBodyTravelsWhereItIsMovedAndPushesADynamicOne) {
    Rigidbody& pusher = MakeBox(world, "Pusher", {0, 0, 0}, 1.0f);
    pusher.SetIsKinematic(true);
    Rigidbody& pushed = MakeBox(world, "Pushed", {1.2f, 0, 0}, 1.0f);
    pushed.SetUseGravity(false);
    for (int step = 1; step <= 20; ++step) {
        pusher.MovePosition({0.05f * float(step), 0, 0});
        // Invoking the simulation hook directly pairs each move with one simulation. Frames run by
        // world.Step do not match fixed steps one to one: six frames hold five.
        world.runtime().loop().Hook(FrameStage::PhysicsSimulation).Invoke();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    // The pusher ends at x = 1 and both boxes are 1 wide, so touching centres lie at 1 and 2. The
    // bound allows 0.1 of penetration.
    EXPECT_GT(pushed.transform().position().x, 1.9f); // pushed ahead, not overlapped
    EXPECT_GT(pushed.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, ImpulsesChangeVelocityByImpulseOverMassAndGravityPullsDown) {
    Rigidbody& floating = MakeBox(world, "Floating", {0, 0, 0});
    floating.SetUseGravity(false);
    floating.SetMass(2);
    floating.AddForce({0, 0, 2}, ForceMode::Impulse);
    // 2 / 2 = 1, and it is readable at once, before any step has run.
    EXPECT_NEAR(floating.velocity().z, 1.0f, 1e-5f);
    Rigidbody& falling = MakeBox(world, "Falling", {10, 0, 0});
    world.Step(6); // 0.1 s: five fixed steps
    // The tolerance is just over the 0.02 that the body covers in one fixed step.
    EXPECT_NEAR(floating.transform().position().z, floating.velocity().z * 0.1f, 0.021f);
    EXPECT_NEAR(floating.transform().position().y, 0.0f, 1e-6f);
    // Five steps of 0.02 s at 9.81 give about -0.98.
    EXPECT_LT(falling.velocity().y, -0.9f);
    EXPECT_THROW(floating.SetMass(0), ArgumentOutOfRangeException);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody& body = MakeBox(world, "Body", {0, 0, 0});
    body.SetUseGravity(false);
    world.Step(2);
    // The steps before this let the body simulate at its old pose, so the test shows that a later
    // change of the transform still reaches it.
    body.transform().SetPositionAndRotation({5, 1, 0}, Euler(0, 90, 0));
    world.Step(2);
    EXPECT_NEAR(body.position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Angle(body.rotation(), Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, ChildCollidersOfTheObjectMakeOneBodyAndTheirTypesAreRegistered) {
    GameObject& object = world.Create("Dumbbell");
    auto& left = object.AddComponent<SphereCollider>();
    left.SetCenter({-1, 0, 0});
    auto& right = object.AddComponent<SphereCollider>();
    right.SetCenter({1, 0, 0});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // The colliders were added before the body, so the body must find those already there.
    // ColliderAt follows the order in which they were added.
    EXPECT_EQ(left.attachedRigidbody(), &body);
    EXPECT_NEAR(right.bounds().center.x, 1.0f, 1e-4f);
    EXPECT_EQ(body.ColliderAt(1), &right);

    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                             "MeshCollider", "PolygonCollider2D", "PhysicsSettings"}) {
        const TypeInfo* type = TypeRegistry::FindByName(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->fullName, std::string("engine.") + name);
    }
}

} // namespace
} // namespace engine::test

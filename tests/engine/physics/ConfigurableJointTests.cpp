/*
 * Checks the configurable joint in a stepped physics world, then the helpers that set its target
 * rotation or its limits. The first tests hang a box from a fixed point and judge the joint by
 * where the box ends up. The helper tests never step the world: they create a joint, call the
 * helper and read the joint's properties and the captured log.
 */
#include "engine/core/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConfigurableJointExt.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ConfigurableJointTest : public WorldTest {
protected:
    // A box hanging from a fixed point one unit above it, swinging freely.
    ConfigurableJoint& Hang(Rigidbody& body) {
        auto& joint = body.gameObject().AddComponent<ConfigurableJoint>();
        // The anchor is given in the body's own space. The tests place the box at the origin, so
        // it is held at world point (0, 1, 0). Only the linear motions are locked here, which is
        // what leaves the box able to swing.
        joint.SetAnchor({0, 1, 0});
        joint.SetXMotion(ConfigurableJointMotion::Locked);
        joint.SetYMotion(ConfigurableJointMotion::Locked);
        joint.SetZMotion(ConfigurableJointMotion::Locked);
        return joint;
    }
};

TEST_F(ConfigurableJointTest, LockedLinearMotionsKeepTheBodyAtItsAnchor) {
    Rigidbody& body = MakeBox(world, "Bob", {0, 0, 0});
    ConfigurableJoint& joint = Hang(body);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    world.Step(60);
    EXPECT_TRUE(joint.IsConnected());
    const Vector3 position = body.transform().position();
    // Takes the anchor from the body's space to the world after 60 steps. It must still lie at (0,
    // 1, 0), with a little slack for solver error.
    EXPECT_NEAR(Distance(body.transform().TransformPoint({0, 1, 0}), Vector3(0, 1, 0)), 0.0f,
                0.05f);
    // The box starts at the lowest point of a circle of radius 1, so swinging can only raise it.
    // The check after this one is needed because a box that never moved would pass the others.
    EXPECT_GT(position.y, -0.1f);
    EXPECT_GT(std::abs(position.x) + std::abs(position.y), 0.2f); // it swung
}

TEST_F(ConfigurableJointTest, AJointPulledHarderThanItsBreakForceBreaksAndGoes) {
    Rigidbody& body = MakeBox(world, "Bob", {0, 0, 0});
    body.SetMass(10);
    ConfigurableJoint& joint = Hang(body);
    // A limit this low is exceeded by carrying a body of mass 10, so no extra push is needed.
    joint.SetBreakForce(1);
    // The joint is destroyed during the steps, after which the plain reference must not be used.
    // The Ref turns false and can still be asked.
    Ref<ConfigurableJoint> ref(joint);
    world.Step(20);
    EXPECT_FALSE(ref);
    // With the joint gone nothing holds the box, so it falls below its starting height of 0.
    EXPECT_LT(body.transform().position().y, -0.2f);
}

TEST_F(ConfigurableJointTest, TargetRotationHelpersWarnOnTheWrongSpaceAndStillApply) {
    struct Case {
        bool worldSpace;
        bool local;
        const char* logged; // nullptr: nothing
    } cases[] = {
        {false, true, nullptr},
        {true, true,
         "SetTargetRotationLocal should not be used with joints that are configured in world "
         "space. For world space joints, use SetTargetRotation."},
        {true, false, nullptr},
        {false, false,
         "SetTargetRotation must be used with joints that are configured in world space. For "
         "local space joints, use SetTargetRotationLocal."},
    };
    // All four cases share this joint, so each pass sets the space flag anew before calling a
    // helper.
    auto& joint = world.Create<ConfigurableJoint>("Joint");
    for (const Case& c : cases) {
        // A capture per case keeps one case's message from being counted in the next.
        LogCapture log;
        joint.SetConfiguredInWorldSpace(c.worldSpace);
        // Default axes: the joint frame is the object's, so the target is R itself.
        if (c.local)
            ConfigurableJointExt::SetTargetRotationLocal(joint, Euler(0, 30, 0), Euler(0, 10, 0));
        else
            ConfigurableJointExt::SetTargetRotation(joint, Euler(0, 30, 0), Euler(0, 10, 0));
        // The stored target is the inverse of the wanted rotation times the start rotation: wanted
        // 30 and start 10 about y give 10 - 30 = -20. The wrong helper logs an error but must
        // store the same result.
        EXPECT_NEAR(Angle(joint.targetRotation(), Euler(0, -20, 0)), 0.0f, 0.01f);
        if (c.logged)
            EXPECT_THAT(log.Messages(LogType::Error), ElementsAre(c.logged));
        else
            EXPECT_THAT(log.messages(), IsEmpty());
    }
}

TEST_F(ConfigurableJointTest, TheTargetIsExpressedInTheJointFrame) {
    auto& joint = world.Create<ConfigurableJoint>("Joint");
    // The two axes define the joint frame, the first becoming its x. They must not be parallel, or
    // they would not fix a frame.
    joint.SetAxis({0, 1, 0});
    joint.SetSecondaryAxis({1, 0, 0});
    // A turn about the joint's axis (world y) is a turn about the joint frame's x.
    ConfigurableJointExt::SetTargetRotationLocal(joint, Quaternion(1, 0, 0, 0), Euler(0, 40, 0));
    // The wanted rotation is the identity, with w as the first argument, and the start is 40 about
    // y. The inverse product is therefore +40 about y, which the frame turns into +40 about x.
    EXPECT_NEAR(Angle(joint.targetRotation(), AngleAxis(40, {1, 0, 0})), 0.0f, 0.01f);
}

TEST_F(ConfigurableJointTest, SetupAsCharacterJointLocksLimitsAndKeepsTheSpring) {
    auto& joint = world.Create<ConfigurableJoint>("Joint");
    // The values set before the call differ from the expected ones, so a setup that left the break
    // force alone would show.
    joint.SetBreakForce(5);
    // Spring 20, damper 3, maximum force 100. The setup must keep the first two and lift the third
    // to infinity, so it cannot simply replace the whole drive.
    joint.SetSlerpDrive({20, 3, 100});
    ConfigurableJointExt::SetupAsCharacterJoint(joint);
    EXPECT_EQ(joint.xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint.zMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint.angularYMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(joint.breakForce(), kInfinity);
    EXPECT_EQ(joint.breakTorque(), kInfinity);
    EXPECT_EQ(joint.rotationDriveMode(), RotationDriveMode::Slerp);
    EXPECT_EQ(joint.slerpDrive().positionSpring, 20);
    EXPECT_EQ(joint.slerpDrive().positionDamper, 3);
    EXPECT_EQ(joint.slerpDrive().maximumForce, kInfinity);
}

} // namespace
} // namespace engine::test

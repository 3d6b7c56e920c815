/*
 * Turns a wanted rotation and a starting one into the relative rotation a configurable joint takes
 * as its target. Each of the two rotation setters logs a mismatch of joint space, combines its two
 * rotations, then hands the result to ApplyInJointSpace, which re-expresses it along the joint's
 * axes. The character preset works apart from them and only sets motions, break limits and the
 * slerp drive.
 */
#include "engine/physics/ConfigurableJointExt.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine {

namespace {
// The target is expressed in the joint's own frame: W turns world axes into the joint's (x along
// the axis, z along axis x secondary axis).
void ApplyInJointSpace(ConfigurableJoint& joint, Quaternion rotation) {
    const Vector3 right = joint.axis();
    // The second cross product squares up the frame, so the secondary axis need not be
    // perpendicular to the axis, only not parallel to it. Axis (1,0,0) with secondary (0,1,0)
    // gives forward (0,0,1) and up (0,1,0).
    const Vector3 forward = Normalized(Cross(joint.axis(), joint.secondaryAxis()));
    const Vector3 up = Normalized(Cross(forward, right));
    const Quaternion world = LookRotation(forward, up);
    // Conjugating keeps the angle and changes only the axes the turn is expressed in.
    joint.SetTargetRotation(Inverse(world) * rotation * world);
}
} // namespace

void ConfigurableJointExt::SetTargetRotationLocal(ConfigurableJoint& joint,
                                                  Quaternion targetLocalRotation,
                                                  Quaternion startLocalRotation) {
    if (joint.configuredInWorldSpace())
        Log::Error(
            "SetTargetRotationLocal should not be used with joints that are configured in world "
            "space. For world space joints, use SetTargetRotation.",
            &joint);
    // Equal target and start give the identity.
    ApplyInJointSpace(joint, Inverse(targetLocalRotation) * startLocalRotation);
}

void ConfigurableJointExt::SetTargetRotation(ConfigurableJoint& joint,
                                             Quaternion targetWorldRotation,
                                             Quaternion startWorldRotation) {
    if (!joint.configuredInWorldSpace())
        Log::Error(
            "SetTargetRotation must be used with joints that are configured in world space. For "
            "local space joints, use SetTargetRotationLocal.",
            &joint);
    ApplyInJointSpace(joint, startWorldRotation * Inverse(targetWorldRotation));
}

void ConfigurableJointExt::SetupAsCharacterJoint(ConfigurableJoint& joint) {
    joint.SetXMotion(ConfigurableJointMotion::Locked);
    joint.SetYMotion(ConfigurableJointMotion::Locked);
    joint.SetZMotion(ConfigurableJointMotion::Locked);
    joint.SetAngularXMotion(ConfigurableJointMotion::Limited);
    joint.SetAngularYMotion(ConfigurableJointMotion::Limited);
    joint.SetAngularZMotion(ConfigurableJointMotion::Limited);
    joint.SetBreakForce(kInfinity);
    joint.SetBreakTorque(kInfinity);
    joint.SetRotationDriveMode(RotationDriveMode::Slerp);
    JointDrive drive = joint.slerpDrive();
    drive.maximumForce = kInfinity;
    joint.SetSlerpDrive(drive);
}

} // namespace engine

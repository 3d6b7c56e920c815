#pragma once
// Helpers that set a configurable joint's target rotation from plain rotations, and a preset for
// ragdoll-like character joints.
#include "engine/math/Types.h"

namespace engine {

class ConfigurableJoint;

struct ConfigurableJointExt {
    // For joints configured in local space (logged as an error otherwise, then applied anyway).
    static void SetTargetRotationLocal(ConfigurableJoint& joint, Quaternion targetLocalRotation,
                                       Quaternion startLocalRotation);
    // For joints configured in world space (logged as an error otherwise, then applied anyway).
    static void SetTargetRotation(ConfigurableJoint& joint, Quaternion targetWorldRotation,
                                  Quaternion startWorldRotation);
    // Linear motions locked, angular ones limited, unbreakable, driven by spherical
    // interpolation with no force limit (the drive's spring and damper are kept).
    static void SetupAsCharacterJoint(ConfigurableJoint& joint);
};

} // namespace engine

#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "engine/render/gl/ShadowFit.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::gl {
namespace {

// The game's camera: behind and above the hole, looking down at 47 degrees.
CameraPass Behind(Vector3 hole) {
    CameraPass pass;
    pass.position = hole + Vector3(0, 13, -10);
    pass.view = ViewMatrix(pass.position, Euler(47, 0, 0));
    pass.projection = Perspective(60, 540.0f / 960.0f, 0.3f, 300);
    pass.nearClip = 0.3f;
    pass.farClip = 300;
    return pass;
}

Vector3 InMap(const ShadowFit& fit, Vector3 world) {
    const Vector4 clip = fit.viewProjection * Vector4(world, 1);
    return Vector3(clip) / clip.w;
}

const Vector3 kSun = glm::normalize(Vector3(-0.3f, -0.77f, 0.55f));

TEST(ShadowFit, TheGroundTheCameraSeesNearThePlayerIsInTheMapAndFarGroundIsNot) {
    const ShadowFit fit = FitShadow(Behind({0, 0, 0}), kSun, 40, 2048);
    for (const Vector3 ground : {Vector3(0, 0, 0), Vector3(-4, 0, 6), Vector3(4, 0, 20)}) {
        const Vector3 p = InMap(fit, ground);
        EXPECT_TRUE(std::abs(p.x) < 1 && std::abs(p.y) < 1 && std::abs(p.z) < 1)
            << ground.x << ", " << ground.z << " maps to " << p.x << ", " << p.y << ", " << p.z;
    }
    // A tall caster between the ground and the sun still lies in front of the map's near plane.
    EXPECT_GT(InMap(fit, Vector3(0, 0, 6) - kSun * 30.0f).z, -1);
    const Vector3 far = InMap(fit, {0, 0, 150});
    EXPECT_FALSE(std::abs(far.x) < 1 && std::abs(far.y) < 1) << "beyond the shadow distance";
    EXPECT_GT(fit.texelSize, 0.005f);
    EXPECT_LT(fit.texelSize, 0.05f) << "a texel of a few centimetres on the ground";
}

TEST(ShadowFit, MovingTheCameraMovesTheMapInWholeTexelsSoShadowsDoNotCrawl) {
    const ShadowFit before = FitShadow(Behind({0, 0, 0}), kSun, 40, 2048);
    for (const float step : {0.013f, 0.31f, 2.7f}) {
        const ShadowFit after = FitShadow(Behind({step * 0.4f, 0, step}), kSun, 40, 2048);
        ASSERT_NEAR(after.texelSize, before.texelSize, 1e-6f) << "moving keeps the extent";
        // A fixed point of the world lands on the same place within a texel.
        const Vector3 a = InMap(before, {1, 0, 8}), b = InMap(after, {1, 0, 8});
        for (const float shift : {(b.x - a.x) * 1024, (b.y - a.y) * 1024})
            EXPECT_NEAR(shift, std::round(shift), 0.02f) << "after a step of " << step;
    }
}

} // namespace
} // namespace engine::gl

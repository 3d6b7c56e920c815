#include "engine/render/gl/ShadowFit.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {

ShadowFit FitShadow(const CameraPass& pass, Vector3 lightDirection, float distance, int resolution,
                    float casterReach) {
    const Matrix4x4 toWorld = glm::inverse(pass.projection * pass.view);
    auto world = [&](float x, float y, float z) {
        const Vector4 p = toWorld * Vector4(x, y, z, 1);
        return Vector3(p) / p.w;
    };
    // Along each corner ray the camera's depth grows linearly, so the point at the shadow
    // distance is a fixed share of the way from the near to the far corner.
    const float reach =
        pass.farClip > pass.nearClip
            ? std::clamp((distance - pass.nearClip) / (pass.farClip - pass.nearClip), 0.0f, 1.0f)
            : 1.0f;
    const Vector3 direction = glm::normalize(lightDirection);
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4x4 lightView = glm::lookAt(Vector3(0), direction, up);
    Vector3 low(INFINITY), high(-INFINITY);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Vector3 near = world(x, y, -1), far = world(x, y, 1);
            for (const Vector3 corner : {near, near + (far - near) * reach}) {
                const Vector3 p = Vector3(lightView * Vector4(corner, 1));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
    ShadowFit fit;
    const float extent = std::max({high.x - low.x, high.y - low.y, 0.01f});
    // One texel spare for the corner moved down to a texel: the map is exactly resolution
    // texels wide, so a whole-texel move of its corner is a whole-pixel move in the map.
    fit.texelSize = extent / float(resolution - 1);
    const float x0 = std::floor(low.x / fit.texelSize) * fit.texelSize;
    const float y0 = std::floor(low.y / fit.texelSize) * fit.texelSize;
    const float width = fit.texelSize * float(resolution);
    // The light looks down its -z: the covered part lies between -high.z and -low.z in front.
    const Matrix4x4 projection =
        glm::ortho(x0, x0 + width, y0, y0 + width, -high.z - casterReach, -low.z + 1.0f);
    fit.viewProjection = projection * lightView;
    return fit;
}

} // namespace engine::gl

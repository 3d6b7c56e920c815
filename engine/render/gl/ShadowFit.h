#pragma once
// Where the sun's shadow map looks: an orthographic view along the light that holds the part of
// the camera's view up to the shadow distance (the ground near the player, where a shadow can be
// told apart), with its corner moved in whole texels so shadows do not crawl as the camera moves.
#include "engine/render/RenderBackend.h"

namespace engine::gl {

struct ShadowFit {
    Matrix4x4 viewProjection{1.0f}; // world to the shadow map's clip space
    float texelSize = 0;            // world units a texel covers
};

// lightDirection: where the light shines to. Casters up to casterReach in front of the covered
// part (towards the light) still cast into it.
ShadowFit FitShadow(const CameraPass& pass, Vector3 lightDirection, float distance, int resolution,
                    float casterReach = 60);

} // namespace engine::gl

#pragma once
// Draws the live particles of the ParticleSystem on the same object, each a small diamond of the
// particle's start size (seen the same from every side, so it needs no camera). Without a
// material it draws unlit in the system's start colour.
//   { "type": "ParticleSystemRenderer" }
#include "engine/physics/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    // Rebuilt at most once a frame; nullptr while there are no particles.
    const Mesh* DrawnMesh() const override;
    // Particles are stored in their simulation space, so that space's transform places them.
    Matrix4x4 DrawMatrix(const Camera& camera) const override;

private:
    mutable Mesh _mesh;
    mutable std::int64_t _builtFrame = -1;
};

} // namespace engine

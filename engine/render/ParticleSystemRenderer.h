#pragma once
// Draws the live particles of the ParticleSystem on the same object, each a quad of the
// particle's current size (in world units) and colour facing the camera, sorted back to front and
// drawn after the opaque renderers without writing depth, blended over what lies behind by alpha
// or added to it (blendMode). Without a material it draws unlit with a soft round spot; a
// material of its own is tinted by the particle colours and shows its main texture (square quads
// when it has none).
//   { "type": "ParticleSystemRenderer", "blendMode": 1,
//     "materials": ["materials/Sparks.asset.json"] }
#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"

#include <utility>
#include <vector>

namespace engine {

class ParticleSystem;
struct Particle;
class Texture2D;

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    // Facing the main camera (looking along +z when there is none); see DrawnMeshFor.
    const Mesh* DrawnMesh() const override;
    // Four vertices and two triangles per live particle, in the simulation space, rebuilt in
    // place on every call (no allocation once the buffers have grown); nullptr while there are
    // no particles.
    const Mesh* DrawnMeshFor(const Camera& camera) const override;
    // The particles' colours, for the mesh of the last call.
    std::span<const Color> DrawnColors() const override { return _colours; }
    bool DrawsTransparent() const override { return true; }
    BlendMode DrawnBlendMode() const override { return blendMode; }
    // Particles are stored in their simulation space, so that space's transform places them.
    Matrix4x4 DrawMatrix(const Camera& camera) const override;
    Matrix4x4 MeshToWorld() const override;

    // The soft round spot drawn without a material (shared, never edit it).
    static Texture2D& DefaultTexture();

    BlendMode blendMode = BlendMode::Alpha;

    void Reflect(Reflector& r) override;

private:
    // right, up, forward and eye are the viewer's, in world space.
    const Mesh* Build(Vector3 right, Vector3 up, Vector3 forward, Vector3 eye) const;

    mutable Mesh _mesh;
    mutable std::vector<Color> _colours;
    mutable std::vector<std::pair<float, const Particle*>> _order; // depth, particle
};

} // namespace engine

#include "engine/render/ParticleSystemRenderer.h"

#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <array>

ENGINE_REGISTER_TYPE(engine::ParticleSystemRenderer, engine::Renderer, "ParticleSystemRenderer",
                     "engine.ParticleSystemRenderer", "engine");

namespace engine {

namespace {
constexpr std::array<Vector3, 6> kCorners = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                             Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
constexpr std::array<int, 24> kFaces = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() { UseFallbackMaterial("Unlit"); }

const Mesh* ParticleSystemRenderer::DrawnMesh() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return nullptr;
    const std::int64_t frame = Time::frameCount();
    if (frame != _builtFrame) {
        _builtFrame = frame;
        fallbackMaterial()->SetColor(system->startColor);
        // Edited in place: the buffers keep their capacity from frame to frame.
        std::vector<Vector3>& vertices = _mesh.EditVertices();
        std::vector<int>& triangles = _mesh.EditTriangles();
        vertices.clear();
        triangles.clear();
        system->VisitParticles([&](const Particle& particle) {
            const int first = int(vertices.size());
            for (Vector3 corner : kCorners) vertices.push_back(particle.position + corner * (particle.startSize * 0.5f));
            for (int index : kFaces) triangles.push_back(first + index);
        });
    }
    return &_mesh;
}

Matrix4x4 ParticleSystemRenderer::DrawMatrix(const Camera& camera) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) return transform().localToWorldMatrix();
    switch (system->simulationSpace) {
    case ParticleSystemSimulationSpace::Local: return system->transform().localToWorldMatrix();
    case ParticleSystemSimulationSpace::World: return Matrix4x4(1.0f);
    case ParticleSystemSimulationSpace::Custom:
        return system->customSimulationSpace ? system->customSimulationSpace->localToWorldMatrix() : Matrix4x4(1.0f);
    }
    return Matrix4x4(1.0f);
}

} // namespace engine

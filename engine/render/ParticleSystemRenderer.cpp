#include "engine/render/ParticleSystemRenderer.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(engine::ParticleSystemRenderer, engine::Renderer, "ParticleSystemRenderer",
                     "engine.ParticleSystemRenderer", "engine");

namespace engine {

namespace {
// Bottom left, top left, top right, bottom right as the viewer sees them: clockwise from the front.
constexpr float kCornerX[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
constexpr float kCornerY[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
constexpr int kSpotSize = 64;
} // namespace

Texture2D& ParticleSystemRenderer::DefaultTexture() {
    static Texture2D spot(kSpotSize, kSpotSize);
    static const bool painted = [] {
        spot.SetName("Default-Particle");
        for (int y = 0; y < kSpotSize; ++y)
            for (int x = 0; x < kSpotSize; ++x) {
                // White, fading from the centre to nothing at the rim (smoothstep).
                const float dx = (float(x) + 0.5f) / kSpotSize * 2 - 1,
                            dy = (float(y) + 0.5f) / kSpotSize * 2 - 1;
                const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                const float alpha = t * t * (3 - 2 * t);
                spot.SetPixel(x, y, {255, 255, 255, std::uint8_t(std::lround(alpha * 255))});
            }
        return true;
    }();
    (void)painted;
    return spot;
}

ParticleSystemRenderer::ParticleSystemRenderer() {
    // The particles' own colours tint it, so the material stays white.
    UseFallbackMaterial("Unlit").SetMainTexture(&DefaultTexture());
}

const Mesh* ParticleSystemRenderer::DrawnMesh() const {
    if (const Camera* camera = Camera::main()) return DrawnMeshFor(*camera);
    return Build({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, transform().position() - Vector3(0, 0, 10));
}

const Mesh* ParticleSystemRenderer::DrawnMeshFor(const Camera& camera) const {
    const Transform& eye = camera.transform();
    return Build(eye.right(), eye.up(), eye.forward(), eye.position());
}

const Mesh* ParticleSystemRenderer::Build(Vector3 right, Vector3 up, Vector3 forward,
                                          Vector3 eye) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return nullptr;
    // The viewer's axes taken into the simulation space through the inverse of the matrix that
    // brings the mesh back, so the quads face the camera at their size whatever that space's
    // rotation and scale.
    const Matrix4x4 toWorld = MeshToWorld();
    const Matrix4x4 toSpace = glm::inverse(toWorld);
    const Vector3 spaceRight(toSpace * Vector4(right, 0)), spaceUp(toSpace * Vector4(up, 0));
    // Normals go back through the inverse transpose, so this one comes out facing the viewer.
    const Vector3 normal = glm::transpose(glm::mat3(toWorld)) * -forward;

    _order.clear();
    system->VisitParticles([&](const Particle& particle) {
        const Vector3 world(toWorld * Vector4(particle.position, 1));
        _order.emplace_back(glm::dot(world - eye, forward), &particle);
    });
    // Back to front, so soft edges blend over what lies behind them.
    std::sort(_order.begin(), _order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Vector3>& vertices = _mesh.EditVertices();
    std::vector<int>& triangles = _mesh.EditTriangles();
    std::vector<Vector2>& uv = _mesh.EditUV();
    vertices.clear();
    triangles.clear();
    uv.clear();
    _colours.clear();
    for (const auto& [depth, particle] : _order) {
        const int first = int(vertices.size());
        const float size = system->GetCurrentSize(*particle);
        const Color colour = system->GetCurrentColor(*particle);
        for (int corner = 0; corner < 4; ++corner) {
            const float x = kCornerX[corner], y = kCornerY[corner];
            vertices.push_back(particle->position + (spaceRight * x + spaceUp * y) * size);
            uv.emplace_back(x + 0.5f, y + 0.5f);
            _colours.push_back(colour);
        }
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    _mesh.EditNormals().assign(vertices.size(), normal);
    return &_mesh;
}

Matrix4x4 ParticleSystemRenderer::MeshToWorld() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) return transform().localToWorldMatrix();
    switch (system->simulationSpace) {
    case ParticleSystemSimulationSpace::Local:
        return system->transform().localToWorldMatrix();
    case ParticleSystemSimulationSpace::World:
        return Matrix4x4(1.0f);
    case ParticleSystemSimulationSpace::Custom:
        return system->customSimulationSpace ? system->customSimulationSpace->localToWorldMatrix()
                                             : Matrix4x4(1.0f);
    }
    return Matrix4x4(1.0f);
}

Matrix4x4 ParticleSystemRenderer::DrawMatrix(const Camera& camera) const { return MeshToWorld(); }

void ParticleSystemRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("blendMode", blendMode);
}

} // namespace engine

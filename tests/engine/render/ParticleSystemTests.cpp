/*
 * Covers how a particle system starts and stops, the space its particles live in, and the mesh its
 * renderer builds for a camera. The timed test steps the world frame by frame, while the others
 * emit and simulate by hand to know exactly which particles exist. Particles are read and written
 * back as copies through GetParticles and SetParticles. For drawing, QuadsOf turns the renderer's
 * mesh back into quads in the world, which are compared with the camera's axes and the particles.
 */
#include "engine/geometry/Mesh.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

// Sits beside the particle system on the same object and counts the calls made by the Callback
// stop action.
struct StopListener : Component, ParticleSystemStoppedReceiver {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

class ParticleSystemTest : public WorldTest {
protected:
    GameObject& object = world.Create("Burst");
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    // At 60 frames a second the duration lasts 6 frames and a particle lives for 3, so a run is
    // over about 9 frames after Play. It ends by itself only because looping is off. The final
    // Stop leaves an empty system that waits for Play or Emit.
    void SetUp() override {
        particles.looping = false;
        particles.duration = 0.1f;
        particles.rateOverTime = 60; // one a frame
        particles.startLifetime = 0.05f;
        particles.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    }
};

TEST_F(ParticleSystemTest, EmitsForItsDurationThenStopsWhenTheLastParticleDiesAndCallsBack) {
    auto& listener = object.AddComponent<StopListener>();
    int raised = 0;
    Connection connection = particles.stopped.Connect([&] { ++raised; });
    particles.stopAction = ParticleSystemStopAction::Callback;
    particles.Play();
    // After 3 frames the system is within its duration. After 7 it no longer emits, but the last
    // particles, born around frame 6, are still alive, so no stop is reported yet. After 11 they
    // are gone, and that is when the system counts as stopped and calls back.
    world.Step(3);
    EXPECT_TRUE(particles.isEmitting());
    EXPECT_GT(particles.particleCount(), 0);
    world.Step(4);
    EXPECT_FALSE(particles.isEmitting()) << "the duration is over";
    EXPECT_EQ(listener.stops, 0);
    world.Step(4);
    EXPECT_TRUE(particles.isStopped());
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(raised, 1);
    world.Step(3);
    EXPECT_EQ(listener.stops, 1) << "once per stop";
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
    particles.stopAction = ParticleSystemStopAction::Disable;
    particles.Play();
    // Clearing leaves no particles to wait for, so the stop action takes effect within this call
    // and no frame has to pass.
    particles.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(object.activeSelf());

    auto& other = world.Create<ParticleSystem>("Once");
    // A Ref can still be asked after its target is destroyed and then reads as empty. The plain
    // reference must not be used after the step below.
    Ref<ParticleSystem> watched(&other);
    other.stopAction = ParticleSystemStopAction::Destroy;
    other.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(watched);
    world.Step();
    EXPECT_FALSE(watched) << "destroyed at the end of the frame";
}

TEST_F(ParticleSystemTest, ParticlesLiveInTheirSimulationSpaceAndCanBeRewritten) {
    object.transform().SetPosition({10, 0, 0});
    object.transform().SetRotation(Euler(0, 90, 0)); // forward is +x
    particles.startSpeed = 2;
    // The fixture's 0.05 seconds would run out within the half-second simulations below.
    particles.startLifetime = 10;

    particles.simulationSpace = ParticleSystemSimulationSpace::World;
    particles.Emit(1);
    particles.Simulate(0.5f);
    std::vector<Particle> live;
    ASSERT_EQ(particles.GetParticles(live), 1);
    // Half a second at speed 2 is 1 unit along the forward: 10 + 1 = 11.
    EXPECT_NEAR(live[0].position.x, 11, 1e-4f);

    particles.Clear();
    particles.simulationSpace = ParticleSystemSimulationSpace::Local;
    particles.Emit(1);
    particles.Simulate(0.5f);
    particles.GetParticles(live);
    // The same flight, but neither the object's position nor its rotation enters the stored
    // values.
    EXPECT_NEAR(live[0].position.z, 1, 1e-4f) << "local: along the system's own +z";
    EXPECT_NEAR(live[0].position.x, 0, 1e-4f);

    live[0].position = {0, 5, 0};
    live.push_back(live[0]);
    // Two particles are handed over with room for one: the first is kept and the other dropped.
    particles.maxParticles = 1;
    particles.SetParticles(live);
    EXPECT_EQ(particles.particleCount(), 1) << "no more than maxParticles";
    particles.GetParticles(live);
    EXPECT_EQ(live[0].position, Vector3(0, 5, 0));

    auto& anchor = world.Create("Anchor").transform();
    anchor.SetPosition({0, 0, 100});
    particles.Clear();
    particles.simulationSpace = ParticleSystemSimulationSpace::Custom;
    particles.customSimulationSpace = Ref<Transform>(&anchor);
    particles.Emit(1);
    particles.GetParticles(live);
    // Seen from the anchor at (0, 0, 100), an object at (10, 0, 0) is at (10, 0, -100). No time
    // has passed since the particle was emitted, so that is its position.
    EXPECT_NEAR(live[0].position.z, -100, 1e-3f);
    EXPECT_NEAR(live[0].position.x, 10, 1e-3f);
}

// Every quad of the mesh, brought into the world: its centre, its two edge vectors and its normal.
struct WorldQuad {
    Vector3 centre, across, upward, normal;
    Color colour;
};

// Reads the quads back from the renderer's mesh and checks its layout on the way: four vertices
// and six indices per particle, with a uv and a colour for each vertex. The list is empty when
// there is nothing to draw. Quads keep the order they have in the mesh, which the caller relies on
// to check the sorting.
std::vector<WorldQuad> QuadsOf(const ParticleSystemRenderer& renderer, const Camera& camera) {
    std::vector<WorldQuad> quads;
    const Mesh* mesh = renderer.DrawnMeshFor(camera);
    if (!mesh) return quads;
    EXPECT_EQ(mesh->vertices().size() % 4, 0u);
    EXPECT_EQ(mesh->triangles().size(), mesh->vertices().size() / 4 * 6)
        << "two triangles per particle";
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    EXPECT_EQ(renderer.DrawnColors().size(), mesh->vertices().size());
    const Matrix4x4 toWorld = renderer.DrawMatrix(camera);
    auto world = [&](int i) {
        return Vector3(toWorld * Vector4(mesh->vertices()[std::size_t(i)], 1));
    };
    // Normals go through the inverse transpose, because under an uneven scale such as {2, 1, 0.5}
    // the plain matrix would tilt them away from the surface they belong to.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    for (int first = 0; first + 3 < int(mesh->vertices().size()); first += 4) {
        // Corners: bottom left, top left, top right, bottom right; uv (0, 0) to (1, 1).
        EXPECT_EQ(mesh->uv()[std::size_t(first)], Vector2(0, 0));
        EXPECT_EQ(mesh->uv()[std::size_t(first + 2)], Vector2(1, 1));
        // The centre is the midpoint of two opposite corners. Both edges start at the bottom left,
        // so across and upward carry the quad's direction and its size together.
        quads.push_back({(world(first) + world(first + 2)) * 0.5f, world(first + 3) - world(first),
                         world(first + 1) - world(first),
                         glm::normalize(normalMatrix * mesh->normals()[std::size_t(first)]),
                         renderer.DrawnColors()[std::size_t(first)]});
    }
    return quads;
}

TEST_F(ParticleSystemTest, TheRendererDrawsACameraFacingQuadPerParticleInEitherSpace) {
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    Camera& camera = world.Create<Camera>("Main Camera");
    camera.transform().SetPosition({3, 8, -6});
    camera.transform().LookAt(Vector3(0, 0, 0));
    EXPECT_EQ(renderer.DrawnMeshFor(camera), nullptr) << "no particles, nothing to draw";

    // A turned and unevenly scaled system: the quads still face the camera at their own size.
    object.transform().SetPosition({0, 3, 0});
    object.transform().SetRotation(Euler(0, 40, 20));
    object.transform().SetLocalScale({2, 1, 0.5f});
    // Without speed, the particles differ in position just by the offset added below.
    particles.startSpeed = 0;
    particles.startLifetime = 10;
    for (auto space :
         {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        // Removes the pair of the previous pass, which would otherwise be drawn along with the new
        // one.
        particles.Clear();
        particles.simulationSpace = space;
        particles.startSize = 2;
        particles.startColor = Color::Red();
        particles.Emit(1);
        // Size and colour are taken over when a particle is emitted: the first keeps 2 and red,
        // the second gets 0.5 and blue. The checks below use the colour to tell which size a quad
        // should have.
        particles.startSize = 0.5f;
        particles.startColor = Color::Blue();
        particles.Emit(1);
        std::vector<Particle> live;
        particles.GetParticles(live);
        // Moved apart, since two particles in the same place would have no order from back to
        // front.
        live[1].position +=
            space == ParticleSystemSimulationSpace::Local ? Vector3(0, 0, 4) : Vector3(1, 0, 0);
        particles.SetParticles(live);

        const std::vector<WorldQuad> quads = QuadsOf(renderer, camera);
        ASSERT_EQ(quads.size(), 2u);
        const Vector3 right = camera.transform().right(), up = camera.transform().up(),
                      forward = camera.transform().forward();
        for (const WorldQuad& quad : quads) {
            const float size = quad.colour == Color::Red() ? 2.0f : 0.5f;
            EXPECT_NEAR(glm::distance(quad.across, right * size), 0, 1e-4f)
                << "along the camera's right";
            EXPECT_NEAR(glm::distance(quad.upward, up * size), 0, 1e-4f) << "along the camera's up";
            EXPECT_NEAR(glm::dot(quad.normal, -forward), 1, 1e-4f) << "facing the camera";
        }
        // Back to front, so the nearer one blends over the farther.
        auto depth = [&](const WorldQuad& quad) {
            return glm::dot(quad.centre - camera.transform().position(), forward);
        };
        EXPECT_GT(depth(quads[0]), depth(quads[1]));
        // Each particle where the simulation space puts it.
        const Matrix4x4 toWorld = renderer.DrawMatrix(camera);
        for (const Particle& particle : live) {
            const Vector3 expected(toWorld * Vector4(particle.position, 1));
            // Sorting by depth may change the order, so each particle is looked up among the
            // quads. Matching the colour as well catches two particles that swapped places.
            EXPECT_TRUE(std::ranges::any_of(quads, [&](const WorldQuad& quad) {
                return glm::distance(quad.centre, expected) < 1e-4f &&
                       quad.colour == particle.startColor;
            }));
        }
    }
    // The loop's last pass left the system in world space, where the vertices need no further
    // transform.
    EXPECT_EQ(renderer.DrawMatrix(camera), Matrix4x4(1.0f)) << "world space";
    // No material was assigned in this test, so these are the renderer's defaults.
    ASSERT_NE(renderer.MaterialAt(0), nullptr);
    EXPECT_EQ(renderer.MaterialAt(0)->shader(), "Unlit");
    EXPECT_EQ(renderer.MaterialAt(0)->mainTexture(), &ParticleSystemRenderer::DefaultTexture())
        << "a soft round spot";
    EXPECT_TRUE(renderer.DrawsTransparent());
}

TEST_F(ParticleSystemTest, TheParticleMeshIsRebuiltInItsOwnBuffersWithoutAllocating) {
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    Camera& camera = world.Create<Camera>("Main Camera");
    particles.startLifetime = 10;
    particles.Emit(20);
    const Mesh* mesh = renderer.DrawnMeshFor(camera);
    ASSERT_NE(mesh, nullptr);
    // The addresses are kept to compare them after the rebuild: an equal address means that the
    // arrays still use the same storage.
    const Vector3* vertices = mesh->vertices().data();
    const Color* colours = renderer.DrawnColors().data();
    // With the mesh object and its storage unchanged, the version is what shows that the contents
    // are new.
    const auto version = mesh->version();
    particles.Clear();
    // Fewer particles than before, so they fit into the storage already there: 15 × 4 = 60
    // vertices after 20 × 4 = 80.
    particles.Emit(15);
    // Quads are laid out along the camera's axes, so a turned camera needs different vertices too.
    camera.transform().SetRotation(Euler(0, 90, 0));
    EXPECT_EQ(renderer.DrawnMeshFor(camera), mesh) << "one mesh per system";
    EXPECT_EQ(mesh->vertices().size(), 60u);
    EXPECT_EQ(mesh->vertices().data(), vertices) << "the same storage, no new allocation";
    EXPECT_EQ(renderer.DrawnColors().data(), colours);
    EXPECT_NE(mesh->version(), version) << "the back end uploads it again";
}

} // namespace
} // namespace engine::test

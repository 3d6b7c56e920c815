#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct StopListener : Component, ParticleSystemStoppedReceiver {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

class ParticleSystemTest : public WorldTest {
protected:
    GameObject& object = world.Create("Burst");
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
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
    particles.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(object.activeSelf());

    auto& other = world.Create<ParticleSystem>("Once");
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
    particles.startLifetime = 10;

    particles.simulationSpace = ParticleSystemSimulationSpace::World;
    particles.Emit(1);
    particles.Simulate(0.5f);
    std::vector<Particle> live;
    ASSERT_EQ(particles.GetParticles(live), 1);
    EXPECT_NEAR(live[0].position.x, 11, 1e-4f);

    particles.Clear();
    particles.simulationSpace = ParticleSystemSimulationSpace::Local;
    particles.Emit(1);
    particles.Simulate(0.5f);
    particles.GetParticles(live);
    EXPECT_NEAR(live[0].position.z, 1, 1e-4f) << "local: along the system's own +z";
    EXPECT_NEAR(live[0].position.x, 0, 1e-4f);

    live[0].position = {0, 5, 0};
    live.push_back(live[0]);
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
    EXPECT_NEAR(live[0].position.z, -100, 1e-3f);
    EXPECT_NEAR(live[0].position.x, 10, 1e-3f);
}

TEST_F(ParticleSystemTest, TheRendererDrawsADiamondPerParticleInTheSimulationSpace) {
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    EXPECT_EQ(renderer.DrawnMesh(), nullptr) << "no particles, nothing to draw";
    object.transform().SetPosition({0, 3, 0});
    particles.startSize = 2;
    particles.startColor = Color::Red();
    particles.Emit(2);
    world.Step();
    const Mesh* mesh = renderer.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), 12u);
    EXPECT_EQ(mesh->triangles().size(), 48u);
    EXPECT_NEAR(mesh->bounds().size().x, 2, 1e-4f);
    EXPECT_EQ(renderer.MaterialAt(0)->color(), Color::Red()) << "unlit in the start colour";

    const Camera& camera = world.Create<Camera>("Main Camera");
    EXPECT_EQ(Vector3(renderer.DrawMatrix(camera)[3]), Vector3(0, 3, 0)) << "local: placed by the system";
    particles.simulationSpace = ParticleSystemSimulationSpace::World;
    EXPECT_EQ(renderer.DrawMatrix(camera), Matrix4x4(1.0f));
}

} // namespace
} // namespace engine::test

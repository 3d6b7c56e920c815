/*
 * Checks the modules that change particles as they age and that decide where and in which
 * direction they start. Age is the used-up share of a lifetime, from 0 to 1, and both the colour
 * and the size curve are read at that age. Hand-made particles fix the age without letting time
 * run, first for the computed values and then for the mesh a renderer draws from them. The cone is
 * measured on real bursts instead.
 */
#include "engine/geometry/Mesh.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Makes a particle whose age follows from the two times, as 1 - remaining / startLifetime: Aged(2,
// 0.5f) is 0.75 through its life. Nothing is emitted for it.
Particle Aged(float startLifetime, float remaining, Color colour = Color::White(), float size = 2) {
    Particle particle;
    particle.startLifetime = startLifetime;
    particle.remainingLifetime = remaining;
    particle.startColor = colour;
    particle.startSize = size;
    return particle;
}

TEST(ParticleAge, RunsFromZeroAtBirthToOneWhenTheLifetimeIsUp) {
    struct Case {
        float lifetime, remaining, age;
    };
    // The age is clamped: 2 with -0.5 remaining would be 1.25 and gives 1, 2 with 3 remaining
    // would be -0.5 and gives 0. A lifetime of zero or less counts as used up, whatever remains.
    for (const Case& c : {Case{2, 2, 0}, Case{2, 1, 0.5f}, Case{2, 0, 1}, Case{2, -0.5f, 1},
                          Case{2, 3, 0}, Case{0, 0, 1}, Case{-1, 1, 1}})
        EXPECT_FLOAT_EQ(NormalizedAge(Aged(c.lifetime, c.remaining)), c.age)
            << "lifetime " << c.lifetime << ", remaining " << c.remaining;
}

class ParticleModulesTest : public WorldTest {
protected:
    GameObject& object = world.Create("Sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // Every test starts from a stopped system without particles.
    void SetUp() override { system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear); }
};

TEST_F(ParticleModulesTest, ColourAndSizeFollowTheirCurvesOverALifeTimesTheStartValues) {
    const Particle young = Aged(2, 2, {1, 0.5f, 1, 1}, 2), middle = Aged(2, 1, {1, 0.5f, 1, 1}, 2),
                   old = Aged(2, 0, {1, 0.5f, 1, 1}, 2);
    EXPECT_EQ(system.GetCurrentColor(middle), Color(1, 0.5f, 1, 1)) << "off: the start colour";
    EXPECT_FLOAT_EQ(system.GetCurrentSize(middle), 2) << "off: the start size";

    system.colorOverLifetime.enabled = true;
    // Colour and alpha have separate keys. Half way, red to blue gives (0.5, 0, 0.5) and alpha
    // 0.5, which is then multiplied by the start colour.
    system.colorOverLifetime.color.SetKeys({{Color::Red(), 0}, {Color::Blue(), 1}},
                                           {{1, 0}, {0, 1}});
    system.sizeOverLifetime.enabled = true;
    // Falls from 1 at age 0 to 0.25 at age 1. Half way it is 0.625, and times the start size of 2
    // that makes 1.25; at the end it is 0.5.
    system.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.25f);
    struct Case {
        const Particle& particle;
        Color colour;
        float size;
    };
    for (const Case& c : {Case{young, {1, 0, 0, 1}, 2}, Case{middle, {0.5f, 0, 0.5f, 0.5f}, 1.25f},
                          Case{old, {0, 0, 1, 0}, 0.5f}}) {
        const Color colour = system.GetCurrentColor(c.particle);
        EXPECT_NEAR(colour.r, c.colour.r, 1e-5f) << "age " << NormalizedAge(c.particle);
        EXPECT_NEAR(colour.g, c.colour.g, 1e-5f) << "the start colour's green is 0.5 of none";
        EXPECT_NEAR(colour.b, c.colour.b, 1e-5f);
        EXPECT_NEAR(colour.a, c.colour.a, 1e-5f);
        EXPECT_NEAR(system.GetCurrentSize(c.particle), c.size, 1e-5f);
    }
    // At age 1 this curve is -1, which would make a size of -2.
    system.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, -1);
    EXPECT_FLOAT_EQ(system.GetCurrentSize(old), 0) << "a curve below zero draws nothing";
}

TEST_F(ParticleModulesTest, TheRendererDrawsEachParticleAtItsCurrentSizeAndColour) {
    world.Create<Camera>("Main Camera").transform().SetPosition({0, 0, -10});
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::Green(), 1}}, {});
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
    const Particle particles[] = {Aged(1, 0.5f, Color::White(), 1)};
    system.SetParticles(particles);
    const Mesh* mesh = renderer.DrawnMeshFor(*Camera::main());
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(mesh->bounds().size().x, 2, 1e-4f) << "half way from size 1 to 3";
    // One particle is one quad, with a colour for each of its four corners.
    ASSERT_EQ(renderer.DrawnColors().size(), 4u);
    // Half way from white to green; without alpha keys the alpha stays 1.
    EXPECT_EQ(renderer.DrawnColors()[0], Color(0.5f, 1, 0.5f, 1));
}

TEST_F(ParticleModulesTest, TheShapeSpreadsDirectionsOverItsConeAndStartsWithinItsRadius) {
    object.transform().SetRotation(Euler(0, 90, 0)); // forward is world +x
    system.startSpeed = 1;
    // In world space the velocities come back turned with the object, so the cone's axis is world
    // +x.
    system.simulationSpace = ParticleSystemSimulationSpace::World;
    system.shape.enabled = true;
    system.shape.radius = 0.5f;
    // Clears first, so the result holds this burst alone. No time passes before the particles are
    // read, so their positions are where they were born.
    auto emit = [&](float angle) {
        system.shape.angle = angle;
        system.Clear();
        system.Emit(300);
        std::vector<Particle> out;
        system.GetParticles(out);
        return out;
    };
    for (float angle : {30.0f, 180.0f}) {
        float widest = 0, farthest = 0;
        for (const Particle& particle : emit(angle)) {
            // Rounding can push the dot product slightly past 1, where acos would return NaN.
            const float turn = glm::degrees(std::acos(std::clamp(
                glm::dot(glm::normalize(particle.velocity), Vector3(1, 0, 0)), -1.0f, 1.0f)));
            widest = std::max(widest, turn);
            farthest = std::max(farthest, glm::length(particle.position));
            EXPECT_NEAR(particle.position.x, 0, 1e-5f) << "born across the forward";
        }
        // The upper limits are exact up to rounding. The lower ones rely on 300 samples coming
        // near the edge: beyond 27 of 30 degrees, and beyond 0.4 of the radius 0.5.
        EXPECT_LE(widest, angle + 0.01f);
        EXPECT_GT(widest, angle * 0.9f) << "the whole cone is used";
        EXPECT_LE(farthest, 0.5f + 1e-5f);
        EXPECT_GT(farthest, 0.4f);
    }
    system.Awake(); // seeds again
    const std::vector<Particle> first = emit(30);
    // Without this the second burst would carry on the random sequence where the first one left
    // it.
    system.Awake();
    const std::vector<Particle> again = emit(30);
    EXPECT_EQ(first.front().velocity, again.front().velocity) << "the same seed, the same burst";
}

} // namespace
} // namespace engine::test

/*
 * Checks a follower that moves the particles of a system on its own object toward a target. A case
 * hands particles with chosen ages to a stopped system, steps the world one frame and reads the
 * positions back, so the difference is the follower's work. The fixture's system, follower and
 * target are shared by the helpers and set up before each case. Settings and particles have to be
 * in place before the step, because that is when the follower acts.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/ParticlesTargetFollow.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Particle;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;
using engine::Vector3;
using engine::test::Near;
using korvane::Components::ParticlesTargetFollow;
using Type = ParticlesTargetFollow::OverrideType;

// A particle of a one-second life at the given age (0..1).
Particle At(Vector3 position, float age) {
    // With a start lifetime of 1 the remaining lifetime is the unspent fraction of the life: age
    // 0.2 leaves 0.8. The follower's threshold is compared with that age.
    Particle particle;
    particle.position = position;
    particle.startLifetime = 1;
    particle.remainingLifetime = 1 - age;
    return particle;
}

// The members are built in the order they are declared, so the object exists before its
// components, and the particle system is already there when the follower is added. The follower
// then takes that system instead of getting a new one.
class ParticlesTargetFollowTest : public engine::test::WorldTest {
protected:
    engine::GameObject& object = world.Create("Coins");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    ParticlesTargetFollow& follow = object.AddComponent<ParticlesTargetFollow>();
    engine::Transform& target = world.Create("Counter").transform();

    void SetUp() override {
        // Stopped, the system leaves its particles as a case sets them; only the follower moves
        // them.
        system.Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // In world space the particles' positions can be compared with the target's directly,
        // without conversion. The case about simulation spaces overrides this.
        system.simulationSpace = ParticleSystemSimulationSpace::World;
        target.SetPosition({10, 0, 0});
        follow.SetTarget(&target);
    }
    // Every following particle goes straight to the target.
    void ArriveAtOnce() {
        // A curve that is 1 everywhere puts a particle on the target in its first following frame,
        // whatever its age or start. Cases can then compare with the bare target position; the
        // particle still has to be older than the follow threshold, 0.2 by default.
        follow.SetPositionOverLifetime(engine::AnimationCurve::Constant(0, 1, 1));
    }
    std::vector<Particle> Particles(const ParticleSystem& from) const {
        std::vector<Particle> particles;
        from.GetParticles(particles);
        return particles;
    }
    // Replaces whatever the system held with this one particle. The checked at(0) throws if the
    // particle is gone after the frame, rather than reading past the end.
    Vector3 PositionAfterAFrame(Particle particle) {
        system.SetParticles(std::vector<Particle>{particle});
        world.Step();
        return Particles(system).at(0).position;
    }
};

TEST_F(ParticlesTargetFollowTest, PropertiesKeepTheirValuesInRange) {
    EXPECT_EQ(follow.MaxParticlesCount(), 50);
    EXPECT_FLOAT_EQ(follow.FollowFromLifetime(), 0.2f);
    EXPECT_FLOAT_EQ(follow.PositionOverLifetime().Evaluate(0.5f), 0.5f) << "ease in and out";
    // The count is clamped to 0..512: 1000 is stored as 512 and -5 as 0, while both ends and
    // values between stay. Only the first pair is spelled out, as the list's element type is
    // deduced from it.
    for (auto [set, stored] : {std::pair{1000, 512}, {-5, 0}, {30, 30}, {512, 512}}) {
        follow.SetMaxParticlesCount(set);
        EXPECT_EQ(follow.MaxParticlesCount(), stored) << set;
    }
    for (auto [set, stored] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        follow.SetFollowFromLifetime(set);
        EXPECT_FLOAT_EQ(follow.FollowFromLifetime(), stored) << set;
    }
    // Setting a function also switches the override type to Scripted, and clearing it switches
    // back to None. Code that sets both has to set the type last.
    follow.SetPositionOverride([](engine::Transform*) { return Vector3(0, 0, 0); });
    EXPECT_EQ(follow.PositionOverrideType(), Type::Scripted);
    follow.SetPositionOverride(nullptr);
    EXPECT_EQ(follow.PositionOverrideType(), Type::None);
}

TEST_F(ParticlesTargetFollowTest, AParticleMovesFreelyThenFollowsFromWhereItWasAlongTheCurve) {
    // Neither particle moves in this frame, but the follower notes where each one is. Those noted
    // positions, not the later ones, are the starts of the paths checked below.
    system.SetParticles(std::vector<Particle>{At({0, 0, 0}, 0.1f), At({0, 2, 0}, 0.2f)});
    world.Step();
    std::vector<Particle> seen = Particles(system);
    EXPECT_TRUE(Near(Vector3(0, 0, 0), seen[0].position)) << "age 0.1 of 0.2: not moved";
    EXPECT_TRUE(Near(Vector3(0, 2, 0), seen[1].position)) << "age 0.2 of 0.2: not yet";

    // Moved on by the system (they could have drifted anywhere) and older now.
    seen[0] = At({0, 4, 0}, 0.6f);
    // The jump to (3, 3, 3) must have no effect: the path still starts at the noted (0, 2, 0). At
    // way 0.957 the particle ends near (9.57, 0.086, 0).
    seen[1] = At({3, 3, 3}, 0.9f);
    system.SetParticles(seen);
    world.Step();
    seen = Particles(system);
    EXPECT_TRUE(Near(Vector3(5, 0, 0), seen[0].position))
        << "u = 0.5: halfway from where it was at 0.1 to the target";
    // The ease is 3u² - 2u³: at 0.875 that is 2.296875 - 1.33984375 = 0.95703125.
    const float way = 0.95703125f; // the ease at u = (0.9 - 0.2) / 0.8 = 0.875
    EXPECT_TRUE(
        Near(Vector3(0, 2, 0) + (Vector3(10, 0, 0) - Vector3(0, 2, 0)) * way, seen[1].position));
    EXPECT_FLOAT_EQ(seen[1].remainingLifetime, 0.1f) << "lifetimes stay the system's";
}

TEST_F(ParticlesTargetFollowTest, TheCurvesWayIsHeldWithinTwiceTheDistance) {
    // The curve's value is clamped to -2..2 before it scales the path from the origin to (10, 0,
    // 0): 5 ends at x = 20, -3 at x = -20, and 1.5 passes unchanged to x = 15.
    for (auto [value, way] : {std::pair{5.0f, 2.0f}, {-3.0f, -2.0f}, {1.5f, 1.5f}}) {
        follow.SetPositionOverLifetime(engine::AnimationCurve::Constant(0, 1, value));
        EXPECT_TRUE(Near(Vector3(10 * way, 0, 0), PositionAfterAFrame(At({0, 0, 0}, 0.5f))))
            << value;
    }
}

TEST_F(ParticlesTargetFollowTest, OnlyTheFirstMaxParticlesCountParticlesFollow) {
    ArriveAtOnce();
    follow.SetMaxParticlesCount(1);
    // Both particles are old enough to follow, so only the limit of 1 holds the second back. The
    // limit counts by position in the system's list, not by age.
    system.SetParticles(std::vector<Particle>{At({0, 0, 0}, 0.5f), At({0, 1, 0}, 0.5f)});
    world.Step();
    const std::vector<Particle> seen = Particles(system);
    ASSERT_EQ(seen.size(), 2u) << "the others are left alive";
    EXPECT_TRUE(Near(Vector3(10, 0, 0), seen[0].position));
    EXPECT_TRUE(Near(Vector3(0, 1, 0), seen[1].position));
}

TEST_F(ParticlesTargetFollowTest, EachOverrideTypeMakesItsTargetPosition) {
    ArriveAtOnce();
    // Camera A at the origin and camera B 100 to the right, both looking along +z; the
    // particles' object 20 in front of them.
    auto& cameraA = world.Create<engine::Camera>("Interface Camera");
    auto& cameraB = world.Create<engine::Camera>("World Camera");
    cameraB.transform().SetPosition({100, 0, 0});
    object.transform().SetPosition({0, 0, 20});
    target.SetPosition({1, 2, 10});
    // The function gets a null target when none is set and has to cope with it. The Scripted type
    // can therefore work without a target, unlike the others.
    const std::function<Vector3(engine::Transform*)> raised = [](engine::Transform* t) {
        return t ? t->position() + Vector3(0, 1, 0) : Vector3(7, 7, 7);
    };
    // The target is 10 deep for both cameras, the object 20 deep, so keeping the object's distance
    // doubles the sideways offsets. From A the offset (1, 2) becomes (2, 4), placed in front of B
    // at (102, 4, 20). From B the offset (-99, 2) becomes (-198, 4), which gives (-98, 4, 20). The
    // distance is depth along the view: measured straight from B, the object would be about 102
    // away.
    const struct {
        const char* what;
        Type type;
        bool keepProjectionDistance;
        bool withTarget;
        Vector3 expected;
    } cases[] = {
        {"the target itself", Type::None, false, true, {1, 2, 10}},
        {"the function of the target", Type::Scripted, false, true, {1, 3, 10}},
        {"the function without a target", Type::Scripted, false, false, {7, 7, 7}},
        {"A's view placed in B's at the same depth",
         Type::CameraToCamera,
         false,
         true,
         {101, 2, 10}},
        {"A's view placed in B's at this object's distance",
         Type::CameraToCamera,
         true,
         true,
         {102, 4, 20}},
        {"B's view of the target at this object's distance",
         Type::CameraProjection,
         false,
         true,
         {-98, 4, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        follow.SetCameraA(&cameraA);
        follow.SetCameraB(&cameraB);
        follow.SetTarget(c.withTarget ? &target : nullptr);
        follow.SetPositionOverride(c.type == Type::Scripted ? raised : nullptr);
        // Has to come after SetPositionOverride, which sets the type itself. In the reverse order
        // the null function would turn the camera rows back to None.
        follow.SetPositionOverrideType(c.type);
        follow.SetKeepProjectionDistance(c.keepProjectionDistance);
        EXPECT_TRUE(Near(c.expected, PositionAfterAFrame(At({0, 0, 0}, 0.5f)), 2e-3f));
    }
}

TEST_F(ParticlesTargetFollowTest, WithoutWhatItsTypeNeedsNothingMoves) {
    ArriveAtOnce();
    auto& camera = world.Create<engine::Camera>("Camera");
    // Each row takes away one thing its type needs and leaves the rest, so a particle that stays
    // put is explained by that one gap. One camera serves as both A and B, since only its presence
    // matters here.
    const struct {
        const char* what;
        Type type;
        bool target, cameraA, cameraB;
    } cases[] = {
        {"no target", Type::None, false, true, true},
        {"no function", Type::Scripted, true, true, true},
        {"no camera A", Type::CameraToCamera, true, false, true},
        {"no camera B", Type::CameraToCamera, true, true, false},
        {"no target for the cameras", Type::CameraToCamera, false, true, true},
        {"no camera B to project with", Type::CameraProjection, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        follow.SetTarget(c.target ? &target : nullptr);
        follow.SetCameraA(c.cameraA ? &camera : nullptr);
        follow.SetCameraB(c.cameraB ? &camera : nullptr);
        follow.SetPositionOverrideType(c.type);
        // At age 0.5 and with the constant curve the particle would land on its target in this
        // frame, so staying at (0, 3, 0) shows that no target position was found.
        EXPECT_TRUE(Near(Vector3(0, 3, 0), PositionAfterAFrame(At({0, 3, 0}, 0.5f))));
    }

    follow.SetPositionOverrideType(Type::None);
    follow.SetTarget(&target);
    // The follower is not told of the destruction and still has the target it was given. It has to
    // notice by itself and treat it as missing.
    engine::DestroyImmediate(target.gameObject());
    EXPECT_TRUE(Near(Vector3(0, 3, 0), PositionAfterAFrame(At({0, 3, 0}, 0.5f))))
        << "a destroyed target is no target";
}

TEST_F(ParticlesTargetFollowTest, TheTargetIsExpressedInTheSystemsSimulationSpace) {
    ArriveAtOnce();
    object.transform().SetPosition({10, 0, 0});
    object.transform().SetLocalScale({2, 2, 2});
    object.transform().SetRotation(engine::Euler(0, 90, 0)); // local +z is world +x
    engine::Transform& custom = world.Create("Space").transform();
    custom.SetPosition({0, 5, 0});
    target.SetPosition({14, 0, 0});
    // The target is 4 to the right of the object. Turned, that is 4 along local +z, and the scale
    // of 2 halves it to (0, 0, 2). The custom space only shifts by 5 upward, so y becomes -5.
    const struct {
        ParticleSystemSimulationSpace space;
        Vector3 expected;
    } cases[] = {
        {ParticleSystemSimulationSpace::World, {14, 0, 0}},
        {ParticleSystemSimulationSpace::Local, {0, 0, 2}},
        {ParticleSystemSimulationSpace::Custom, {14, -5, 0}},
    };
    for (const auto& c : cases) {
        system.simulationSpace = c.space;
        system.customSimulationSpace = engine::Ref<engine::Transform>(&custom);
        EXPECT_TRUE(Near(c.expected, PositionAfterAFrame(At({0, 0, 0}, 0.5f)))) << int(c.space);
    }
}

TEST_F(ParticlesTargetFollowTest, ALinkedSystemCopiesThePositionsAndLifetimesOfItsCounterparts) {
    ArriveAtOnce();
    auto& trail = world.Create<ParticleSystem>("Trail");
    // The linked system is stopped too; otherwise its own simulation could change the positions
    // and lifetimes being compared.
    trail.Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    trail.simulationSpace = ParticleSystemSimulationSpace::World;
    follow.SetLinkedParticleSystem(&trail);

    // The first particle is past the follow threshold and the second is not, so both a moved and
    // an untouched position are copied. The trail's particles start at age 0, which makes the
    // copied lifetimes 0.5 and 0.9 stand out from their own 1.
    system.SetParticles(std::vector<Particle>{At({0, 0, 0}, 0.5f), At({0, 1, 0}, 0.1f)});
    trail.SetParticles(std::vector<Particle>{At({5, 5, 5}, 0), At({6, 6, 6}, 0), At({7, 7, 7}, 0)});
    world.Step();
    std::vector<Particle> trailed = Particles(trail);
    ASSERT_EQ(trailed.size(), 3u);
    EXPECT_TRUE(Near(Vector3(10, 0, 0), trailed[0].position)) << "a following particle";
    EXPECT_FLOAT_EQ(trailed[0].remainingLifetime, 0.5f);
    EXPECT_TRUE(Near(Vector3(0, 1, 0), trailed[1].position)) << "a free one";
    EXPECT_FLOAT_EQ(trailed[1].remainingLifetime, 0.9f);
    EXPECT_TRUE(Near(Vector3(7, 7, 7), trailed[2].position)) << "no counterpart: left alone";

    // The main system keeps its two particles from the previous step, so now it is the longer one.
    // Pairs are made by index up to the shorter count, and no particle is added to the trail.
    trail.SetParticles(std::vector<Particle>{At({5, 5, 5}, 0)});
    world.Step();
    trailed = Particles(trail);
    ASSERT_EQ(trailed.size(), 1u) << "a shorter linked system keeps its count";
    EXPECT_TRUE(Near(Vector3(10, 0, 0), trailed[0].position));
}

TEST_F(ParticlesTargetFollowTest, PlayPlaysItsSystemAndPlayWithACountEmitsThatMany) {
    // A count emits at once without starting the system, which SetUp stopped; only the call
    // without a count sets it playing.
    follow.Play(3);
    EXPECT_EQ(system.particleCount(), 3);
    EXPECT_FALSE(system.isPlaying());
    follow.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(follow.TargetedParticleSystem(), &system);
}

TEST_F(ParticlesTargetFollowTest, AFollowerWithoutAParticleSystemGetsOne) {
    // Nothing else is added to this object, so the particle system found on it was put there on
    // behalf of the follower.
    auto& alone = world.Create<ParticlesTargetFollow>("Alone");
    ASSERT_NE(alone.TargetedParticleSystem(), nullptr);
    EXPECT_EQ(alone.TargetedParticleSystem(), alone.GetComponent<ParticleSystem>());
}

} // namespace

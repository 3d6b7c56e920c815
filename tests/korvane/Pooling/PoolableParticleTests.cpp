/*
 * Runs a one-shot particle burst through a ComponentPool and steps the test world until the burst
 * ends. The fixture builds the template; the tests take an effect, let frames pass and read the
 * pool's counts to see whether the effect came back by itself or by hand.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "korvane/Pooling/ComponentPool.h"
#include "korvane/Pooling/PoolableParticle.h"
#include "tests/korvane/Pooling/PoolTestElements.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using korvane::Pooling::ComponentPool;
using korvane::Pooling::PoolableParticle;

// A short burst: plays 0.1 s, its particles live 0.1 s, so it stops within 13 frames.
class PoolableParticleTest : public engine::test::WorldTest {
protected:
    PoolableParticle& burst = MakeBurst();

    static PoolableParticle& MakeBurst() {
        engine::GameObject& object =
            engine::GameObject::Create("Burst", engine::SceneSystem::Current().AssetScene());
        auto& system = object.AddComponent<engine::ParticleSystem>();
        // A looping system would never stop by itself, so the pool would not get the effect back.
        system.looping = false;
        system.duration = 0.1f;
        system.startLifetime = 0.1f;
        system.rateOverTime = 100;
        return object.AddComponent<PoolableParticle>();
    }
};

TEST_F(PoolableParticleTest, AFinishedEffectGoesBackByItselfAndComesOutPlayingAgain) {
    ComponentPool<PoolableParticle> pool(burst);
    PoolableParticle& effect = pool.Get();
    ASSERT_NE(effect.ParticleSystem(), nullptr);
    // MakeBurst leaves stopAction alone; the pooled effect needs Callback to hear that its system
    // stopped.
    EXPECT_EQ(effect.ParticleSystem()->stopAction, engine::ParticleSystemStopAction::Callback);
    world.Step(2);
    // Two frames at 100 particles a second give about 3.
    EXPECT_GT(effect.ParticleSystem()->particleCount(), 0);
    EXPECT_EQ(pool.CountActive(), 1);

    world.Step(20);
    EXPECT_EQ(pool.CountInactive(), 1) << "the stopped system gave its effect back";
    EXPECT_FALSE(effect.gameObject().activeSelf());

    // The one idle effect is handed out again instead of a new copy.
    EXPECT_EQ(&pool.Get(), &effect);
    EXPECT_TRUE(effect.ParticleSystem()->isPlaying());
    world.Step(20);
    EXPECT_EQ(pool.CountInactive(), 1) << "and again after reuse";
}

TEST_F(PoolableParticleTest, AnEffectGivenBackByHandIsNotGivenBackAgainWhenItStops) {
    engine::LogCapture log;
    ComponentPool<PoolableParticle> pool(burst);
    PoolableParticle& effect = pool.Get();
    world.Step(2);
    pool.Release(effect);
    // Enough frames for the burst to have ended, had it gone on playing.
    world.Step(20);
    // Stopping it now (as the game might, on an effect it still holds) reaches no pool either.
    effect.ParticleSystem()->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_TRUE(log.entries().empty()) << "no second release was tried";
}

} // namespace

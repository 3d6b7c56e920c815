// Interface particle bursts: pointed at their target, and back to their pool when they end.
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "game/feedback/ParticleImageAttractorLinker.h"
#include "game/feedback/PoolableParticleImage.h"
#include "korvane/Pooling/ComponentPool.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::UIParticleImage;
using game::ParticleImageAttractorLinker;
using game::PoolableParticleImage;
using korvane::Pooling::ComponentPool;

using ParticleImageAttractorLinkerTest = engine::test::WorldTest;

// The object stays inactive while the linker gets its target, so the reference is already in place
// at the first enable.
TEST_F(ParticleImageAttractorLinkerTest, EveryEnableAimsTheImageOfItsObjectAtTheTarget) {
    engine::Transform& counter = world.Create("Counter").transform();
    engine::Transform& wallet = world.Create("Wallet").transform();
    engine::GameObject& coins = world.Create("Coins");
    coins.SetActive(false);
    auto& image = coins.AddComponent<UIParticleImage>();
    auto& linker = coins.AddComponent<ParticleImageAttractorLinker>();
    linker._target.SetDirectReference(&counter);
    coins.SetActive(true);
    EXPECT_EQ(linker._particle.Get(), &image) << "taken from its own object";
    EXPECT_EQ(image.attractorTarget(), &counter);

    // The target changes while the object is off. The wallet can only reach the image if the
    // linker reads its reference afresh on the second enable instead of keeping the counter.
    coins.SetActive(false);
    linker._target.SetDirectReference(&wallet);
    coins.SetActive(true);
    EXPECT_EQ(image.attractorTarget(), &wallet);
}

// A burst of four coins that come to rest and vanish after 0.1 s (7 frames), no target.
class PoolableParticleImageTest : public engine::test::WorldTest {
protected:
    // The WorldTest base is built before this member, so MakeBurst runs with the base's own
    // members already in place.
    PoolableParticleImage& burst = MakeBurst();

    static PoolableParticleImage& MakeBurst() {
        engine::GameObject& object =
            engine::GameObject::Create("CoinBurst", engine::SceneSystem::Current().AssetScene());
        // Added before the poolable component, which looks for a particle image on its own object
        // and logs an error when there is none.
        auto& image = object.AddComponent<UIParticleImage>();
        image.burstCount = 4;
        image.lifetime = 0.1f;
        return object.AddComponent<PoolableParticleImage>();
    }
};

TEST_F(PoolableParticleImageTest, AFinishedBurstGoesBackByItselfAndComesOutPlayingAgain) {
    ComponentPool<PoolableParticleImage> pool(burst);
    PoolableParticleImage& effect = pool.Get();
    ASSERT_NE(effect.Particle(), nullptr);
    EXPECT_TRUE(effect.Particle()->isPlaying());
    EXPECT_FALSE(effect.Released());
    // Three frames of 1/60 s are 0.05 s, half the lifetime, so the burst must still be out.
    world.Step(3);
    EXPECT_EQ(pool.CountActive(), 1);

    // Nine frames in all, two more than the seven the burst needs.
    world.Step(6);
    EXPECT_EQ(pool.CountInactive(), 1) << "its particles ended, so it went back";
    EXPECT_TRUE(effect.Released());
    EXPECT_FALSE(effect.gameObject().activeSelf());

    // The same address shows that the pool hands out the returned burst again and does not make a
    // second one.
    EXPECT_EQ(&pool.Get(), &effect);
    EXPECT_TRUE(effect.Particle()->isPlaying());
    world.Step(9);
    EXPECT_EQ(pool.CountInactive(), 1) << "and again after reuse";
}

TEST_F(PoolableParticleImageTest, ABurstGivenBackByHandIsNotGivenBackAgainWhenItStops) {
    engine::LogCapture log;
    ComponentPool<PoolableParticleImage> pool(burst);
    PoolableParticleImage& effect = pool.Get();
    // After two frames the burst is still in flight, so this release comes before the one its own
    // end would cause.
    world.Step(2);
    pool.Release(effect);
    // The game may stop a burst it still holds; that reaches no pool now.
    effect.Particle()->Play();
    // This stop comes after the release. Were the burst still tied to the pool, it would be given
    // back a second time.
    effect.Particle()->Stop();
    world.Step(9);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_TRUE(log.entries().empty()) << "no second release was tried";
}

TEST_F(PoolableParticleImageTest, ABurstWithoutAParticleImageSaysSo) {
    engine::LogCapture log;
    auto& lone = world.Create<PoolableParticleImage>("LoneBurst");
    EXPECT_EQ(lone.Particle(), nullptr);
    // An ASSERT, because the next line reads entry 0 and an empty log must end the test first.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].message.find("needs a UIParticleImage"), std::string::npos);
}

} // namespace

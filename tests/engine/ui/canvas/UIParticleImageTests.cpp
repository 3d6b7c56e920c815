// A particle image bursts at its pivot, flies to its attractor target in the canvas, follows its
// time-scale mode and tells once when its last particle is gone.
#include "engine/loop/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <cmath>

namespace engine::test {
namespace {

class ParticleImages : public CanvasTest {
protected:
    ui::UIParticleImage* image = nullptr;
    GameObject* counter = nullptr;
    int stops = 0;

    void SetUp() override {
        CanvasTest::SetUp();
        counter =
            &Element("Counter", {1, 1}, {-100, -100}, {80, 80}); // 50 pixels in from the top right
        GameObject& burst = Element("Burst", {0.5f, 0.5f}, {0, 0}, {10, 10});
        burst.SetActive(false);
        image = &burst.AddComponent<ui::UIParticleImage>();
        image->burstCount = 4;
        image->attractorDelay = 0.25f;
        image->attractorDuration = 0.5f;
        image->SetAttractorTarget(&counter->transform());
        image->stopped.Add([this] { ++stops; });
    }
};

TEST_F(ParticleImages, ABurstSpreadsFromThePivotAndArrivesAtItsTargetThenStopsOnce) {
    image->gameObject().SetActive(true); // plays on enable
    ASSERT_EQ(image->particleCount(), 4);
    EXPECT_EQ(image->particles()[0].position, Vector2(270, 480));

    world.Step(6); // 0.1 s: still spreading, not pulled yet
    const auto drawn = RenderSystem::Current().overlay().commands();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, 20) << "40 units are 20 pixels";
    EXPECT_GT(image->particles()[0].position.x, 270) << "the first particle flies right";
    EXPECT_EQ(stops, 0);

    world.Step(40); // past 0.75 s
    EXPECT_EQ(image->particleCount(), 0);
    EXPECT_FALSE(image->isPlaying());
    EXPECT_EQ(stops, 1);
    world.Step(5);
    EXPECT_EQ(stops, 1) << "stopped is raised once per burst";
    EXPECT_TRUE(RenderSystem::Current().overlay().empty());
}

TEST_F(ParticleImages, ParticlesReachTheTargetWhereverItIsWhenThePullEnds) {
    image->gameObject().SetActive(true);
    world.Step(44); // 0.733 s: nearly there
    ASSERT_GT(image->particleCount(), 0);
    const Vector2 target(counter->transform().position());
    EXPECT_EQ(target, Vector2(490, 910));
    for (const auto& particle : image->particles())
        EXPECT_LT(std::hypot(particle.position.x - target.x, particle.position.y - target.y), 5.0f);
}

TEST_F(ParticleImages, ABurstPlacedRightAfterItWasEnabledStartsWhereItWasPut) {
    image->SetAttractorTarget(nullptr);
    image->gameObject().SetActive(true); // a pool hands it out, then the caller places it
    image->transform().SetPosition({100, 200, 0});
    world.Step(1);
    ASSERT_EQ(image->particleCount(), 4);
    EXPECT_NEAR(image->particles()[2].position.y, 200, 0.01f) << "the third one flies left";
    EXPECT_LT(image->particles()[2].position.x, 100);
    EXPECT_GT(image->particles()[2].position.x, 95);
}

TEST_F(ParticleImages, UnscaledImagesKeepFlyingWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    image->gameObject().SetActive(true);
    world.Step(60);
    EXPECT_EQ(image->particleCount(), 4) << "scaled time stands still";

    image->SetTimeScale(ui::UIParticleImage::TimeScale::Unscaled);
    world.Step(60);
    EXPECT_EQ(stops, 1);
    Time::SetTimeScale(1);
}

TEST_F(ParticleImages, WithoutATargetParticlesComeToRestAndVanishAfterTheirLifetime) {
    image->SetAttractorTarget(nullptr);
    image->lifetime = 0.5f;
    image->gameObject().SetActive(true);
    world.Step(29);
    ASSERT_EQ(image->particleCount(), 4);
    // 300 units/s is 150 pixels/s; slowing to rest over 0.5 s covers 37.5 pixels.
    EXPECT_NEAR(image->particles()[0].position.x, 270 + 37.5f, 0.5f);
    world.Step(2);
    EXPECT_EQ(stops, 1);

    image->Play();
    image->gameObject().SetActive(false);
    EXPECT_EQ(image->particleCount(), 0);
    EXPECT_EQ(stops, 1) << "disabling is not a stop";
}

} // namespace
} // namespace engine::test

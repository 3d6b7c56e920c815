// The hole's size follows the battery count: clamped at once, animated with the maximum only.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/batteries/HoleSizeChanger.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/game/batteries/RunModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using game::BatteryCountManager;
using game::HoleSizeChanger;

// Checks the size that the changer gives a child object for a chosen battery count, which is 1 +
// 0.1 * count before limits. UpdateSizeShort sets it within the call, while UpdateSizeLong starts
// a tween that needs world steps to arrive. Tests write the static count first, call one of the
// two and read the child's local scale.
class HoleSizeChangerTest : public engine::test::WorldTest {
protected:
    game::test::RunModelFixture model;
    engine::Transform* scaled = nullptr;

    void SetUp() override {
        BatteryCountManager::ResetCount();
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
    }

    // MinSize 1, MaxSize 3, 0.1 per battery, 0.5 s animations, starting from `startCount`.
    HoleSizeChanger& MakeChanger(std::int32_t startCount = 0) {
        // Enabling copies this property into the shared count, so it has to be set before the hole
        // is activated below.
        model.Property<std::int32_t>("startCount").SetValue(startCount);
        engine::GameObject& hole = world.Create("Hole");
        // The hole stays inactive while its fields are filled, because enabling already sizes the
        // child and needs them all.
        hole.SetActive(false);
        scaled = &world.Create("Scaled", hole.transform()).transform();
        auto& changer = hole.AddComponent<HoleSizeChanger>();
        changer._hole = *scaled;
        changer.MinSize = korvane::MVVM::Property<float>(&model.Property<float>("minSize"));
        changer.MaxSize = korvane::MVVM::Property<float>(&model.Property<float>("maxSize"));
        changer._startBatteryCount =
            korvane::MVVM::Property<std::int32_t>(&model.Property<std::int32_t>("startCount"));
        changer.ChangeCoefficient = 0.1f;
        changer._tweenChangeSizeTime = 0.5f;
        hole.SetActive(true);
        return changer;
    }
    float Size() const { return scaled->localScale().x; }
    void ExpectUniform(float size, const char* what) const {
        EXPECT_NEAR(scaled->localScale().x, size, 1e-5f) << what;
        EXPECT_NEAR(scaled->localScale().y, size, 1e-5f) << what;
        EXPECT_NEAR(scaled->localScale().z, size, 1e-5f) << what;
    }
};

// With 5 batteries both sizes are 1 + 0.5 = 1.5, and with 100 the 11 is cut to 3. With -2 the
// formula gives 0.8: the immediate size is raised to 1, the animated one goes on to 0.8.
TEST_F(HoleSizeChangerTest, TheImmediateSizeIsClampedAndTheAnimatedOneOnlyAtTheMaximum) {
    struct Case {
        std::int32_t count;
        float immediate;
        float animated;
    };
    HoleSizeChanger& changer = MakeChanger();
    for (const Case& c :
         {Case{5, 1.5f, 1.5f}, Case{100, 3, 3}, Case{-2, 1, 0.8f}, Case{20, 3, 3}, Case{0, 1, 1}}) {
        SCOPED_TRACE(c.count);
        BatteryCountManager::BatteriesCount = c.count;
        // The immediate size is checked with no frame in between, and it is also where the tween
        // below starts.
        changer.UpdateSizeShort();
        ExpectUniform(c.immediate, "immediate");
        changer.UpdateSizeLong();
        world.Step(31); // 0.5 s of frames and one more to finish the tween
        ExpectUniform(c.animated, "animated");
    }
}

TEST_F(HoleSizeChangerTest, EnablingStartsTheRunFromTheSavedStartCount) {
    BatteryCountManager::BatteriesCount = 42; // what the last run left
    MakeChanger(5);
    // No frame has run yet, so both the count of 5 and the size 1 + 0.1 * 5 = 1.5 come from
    // enabling alone.
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 5);
    ExpectUniform(1.5f, "shown at once");
}

TEST_F(HoleSizeChangerTest, ANewTweenLeavesARunningOneAndDisablingStopsTheLastOne) {
    HoleSizeChanger& changer = MakeChanger();
    BatteryCountManager::BatteriesCount = 10;
    changer.UpdateSizeLong(); // towards 2
    // The handle is copied now because the next UpdateSizeLong replaces _tweenHandle.
    korvane::Tweening::TweenHandle first = changer._tweenHandle;
    // 15 frames are half of the 0.5 s tween, so the first is still running when the second starts.
    world.Step(15);
    BatteryCountManager::BatteriesCount = 20;
    changer.UpdateSizeLong(); // towards 3
    EXPECT_TRUE(first.IsAlive()) << "the earlier tween is not stopped";
    world.Step(5);
    const float during = Size();

    // By now the first tween has run 20 of its 30 frames and the second 5. Disabling stops only
    // the one in _tweenHandle, the second.
    changer.SetEnabled(false);
    // 40 frames are enough for either tween to finish, so a size of 2 and not 3 shows which one
    // was left.
    world.Step(40);
    EXPECT_GT(during, 1.0f);
    EXPECT_NEAR(Size(), 2.0f, 1e-5f)
        << "the stopped tween no longer grows the hole; the earlier one ends at its own size";
}

} // namespace

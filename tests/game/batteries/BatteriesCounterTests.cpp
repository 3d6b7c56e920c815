// The counter writes the battery count, and never a negative number.
#include "engine/render/TextMesh.h"
#include "game/batteries/BatteriesCounter.h"
#include "game/batteries/BatteryCountManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using game::BatteryCountManager;

// Puts the shared static count to 12, 0 and -3 in turn on one counter and compares the text mesh
// after each ShowCounter call.
TEST(BatteriesCounter, ShowsTheCountAndZeroWhenItIsNegative) {
    engine::test::World world;
    auto& counter = world.Create<game::BatteriesCounter>("Counter");
    counter._textMeshPro = counter.gameObject().AddComponent<engine::TextMesh>();
    struct Case {
        std::int32_t count;
        const char* shown;
    };
    for (const Case& c : {Case{12, "12"}, Case{0, "0"}, Case{-3, "0"}}) {
        BatteryCountManager::BatteriesCount = c.count;
        counter.ShowCounter();
        EXPECT_EQ(counter._textMeshPro->text(), c.shown) << c.count;
    }
    // The count is static and outlives this test's world, so -3 would otherwise remain for later
    // tests in the process.
    BatteryCountManager::ResetCount();
}

} // namespace

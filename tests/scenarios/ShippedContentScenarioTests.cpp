// The shipped content folder as a whole: it holds the game's own types (the level and its
// templates), so only a test that links the game can load it.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using ShippedContentScenario = engine::test::WorldTest;

TEST_F(ShippedContentScenario, TheShippedPoolingSettingsLoadAndStartUp) {
    engine::AssetStore store;
    engine::Content::Load(store, engine::test::AssetsDir());
    using korvane::Pooling::PoolingProjectSettings;
    PoolingProjectSettings* settings = PoolingProjectSettings::Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->assetPath(), "settings/Pooling.asset.json");
    EXPECT_NO_THROW(PoolingProjectSettings::Init());
    world.runtime().Shutdown();
    store.Clear();
}

} // namespace

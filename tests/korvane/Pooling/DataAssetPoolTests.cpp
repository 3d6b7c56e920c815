/*
 * Checks that a data asset pool copies a template when given one, makes default instances
 * otherwise, and hands released instances out again, both as an object and through the shared
 * static pool.
 */
#include "engine/assets/DataAsset.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Pooling/DataAssetPool.h"
#include "korvane/Pooling/GenericScriptablePool.h"

#include <gtest/gtest.h>

namespace pooltest {

struct Tuning final : engine::DataAsset {
    int speed = 1;
    void Reflect(engine::Reflector& r) override { r.Field("speed", speed); }
};

} // namespace pooltest

ENGINE_REGISTER_TYPE(pooltest::Tuning, engine::DataAsset, "PoolTestTuning", "tests.PoolTestTuning",
                     "tests");

namespace {

using korvane::Pooling::DataAssetPool;
using korvane::Pooling::GenericScriptablePool;
using pooltest::Tuning;

TEST(DataAssetPoolTest, CopiesATemplateOrMakesFreshInstancesAndReusesThem) {
    Tuning source;
    source.SetName("Fast");
    source.speed = 7;
    DataAssetPool<Tuning> copies(source);
    Tuning& copy = copies.Get();
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(copy.speed, 7);
    // Release does not put a data asset back to its template's values, unlike a component pool
    // with its transform, so a user must set what it needs after Get.
    copy.speed = 3;
    copies.Release(copy);
    EXPECT_EQ(&copies.Get(), &copy) << "a data asset is handed out as it was given back";

    DataAssetPool<Tuning> fresh;
    EXPECT_EQ(fresh.Get().speed, 1);
    EXPECT_EQ(fresh.ToString(), "DataAssetPool of Tuning");

    // This pool is static, one per asset type, so its contents stay behind after the test.
    Tuning& shared = GenericScriptablePool<Tuning>::Get();
    GenericScriptablePool<Tuning>::Release(shared);
    EXPECT_EQ(&GenericScriptablePool<Tuning>::Get(), &shared);
    GenericScriptablePool<Tuning>::Release(shared);
    EXPECT_THROW(GenericScriptablePool<Tuning>::Release(shared), engine::InvalidOperationException);
}

} // namespace

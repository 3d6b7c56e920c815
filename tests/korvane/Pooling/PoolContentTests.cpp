/*
 * Loads pool assets from a folder of JSON files written by the test and checks both outcomes.
 * Broken content has to fail the load with the file, object and field at fault, while sound
 * content has to give pools that work after the settings are initialised. Both tests start from
 * WriteSoundContent, whose files form a chain from settings to container to pool to template, and
 * change or add files before loading.
 */
#include "engine/app/Content.h"
#include "engine/assets/DataAsset.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Pooling/PoolObjectReference.h"
#include "korvane/Pooling/PoolableParticle.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "korvane/Pooling/UniversalPoolObject.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>

namespace pooltest {

// A game asset holding a typed pool reference, as the game's components will.
struct BurstUser final : engine::DataAsset {
    korvane::Pooling::PoolObjectReference<korvane::Pooling::PoolableParticle> burst;
    void Reflect(engine::Reflector& r) override { r.Field("burst", burst); }
};

} // namespace pooltest

// Registration lets the loader create this type from the name in a file's type field,
// PoolTestBurstUser.
ENGINE_REGISTER_TYPE(pooltest::BurstUser, engine::DataAsset, "PoolTestBurstUser",
                     "tests.PoolTestBurstUser", "tests");

namespace {

using json = nlohmann::json;
using korvane::Pooling::PoolingProjectSettings;
using korvane::Pooling::UniversalPoolObject;

// Builds the stored form of a target type. The name need not exist, which is how the Gone case is
// made.
json TargetType(const std::string& shortName) {
    return {{"_type", "korvane.Pooling.Runtime." + shortName},
            {"_assembly", "korvane.Pooling.Runtime"}};
}

// A particle template, a pool of it in a container, and the settings listing the container.
class PoolContentTest : public engine::test::ContentFolderTest {
protected:
    void WriteSoundContent() {
        // The folder is emptied first so that a file added by one case, such as Coins.asset.json,
        // does not break the load of the next.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/A.scene.json"}}});
        // An empty array has to be spelled out; empty braces would not give one.
        WriteJson("scenes/A.scene.json", {{"objects", json::array()}});
        WriteJson("templates/Spark.template.json",
                  {{"name", "Spark"},
                   {"components", {{{"type", "ParticleSystem"}}, {{"type", "PoolableParticle"}}}}});
        WriteJson("templates/Plain.template.json", {{"name", "Plain"}});
        WriteJson("pools/Sparks.asset.json",
                  {{"type", "UniversalPoolObject"},
                   {"_serializedTargetType", TargetType("PoolableParticle")},
                   {"_elementTemplate", "templates/Spark.template.json"},
                   {"_config", {{"maxSize", 4}}}});
        WriteJson("pools/Pools.asset.json", {{"type", "PoolObjectsContainer"},
                                             {"_poolObjects", {"pools/Sparks.asset.json"}}});
        WriteJson("Pooling.asset.json", {{"type", "PoolingProjectSettings"},
                                         {"_containers", {"pools/Pools.asset.json"}}});
    }
};

TEST_F(PoolContentTest, BrokenPoolAssetsFailTheLoadNamingFileAndField) {
    struct Case {
        const char* what;
        const char* file;
        json content;
        const char* object; // empty when the content loads
        const char* field;
        const char* problem;
    };
    auto sparks = [](json change) {
        json pool = {{"type", "UniversalPoolObject"},
                     {"_serializedTargetType", TargetType("PoolableParticle")},
                     {"_elementTemplate", "templates/Spark.template.json"}};
        // A merge patch replaces the keys it names, adds new ones such as _config and deletes
        // those set to null, so each case states just its difference from the sound asset.
        pool.merge_patch(change);
        return pool;
    };
    // The first row is the control: it must load, which shows that later failures come from the
    // change and not from the shared files. An index in a field name, as in _poolObjects[1],
    // points at the entry, counted from 0.
    const Case cases[] = {
        {"sound content", "pools/Sparks.asset.json", sparks(json::object()), "", "", ""},
        {"a negative capacity", "pools/Sparks.asset.json",
         sparks({{"_config", {{"defaultCapacity", -1}}}}), "Sparks", "_config.defaultCapacity",
         "is -1; it must be 0 or more"},
        {"a negative maxSize", "pools/Sparks.asset.json", sparks({{"_config", {{"maxSize", -2}}}}),
         "Sparks", "_config.maxSize", "is -2; it must be 0 or more"},
        {"no template", "pools/Sparks.asset.json",
         sparks({{"_elementTemplate", nullptr}}), // removes it
         "Sparks", "_elementTemplate", "a pool asset needs an element template"},
        {"a target type that is gone", "pools/Sparks.asset.json",
         sparks({{"_serializedTargetType", TargetType("Gone")}}), "Sparks", "_serializedTargetType",
         "no registered type korvane.Pooling.Runtime.Gone"},
        {"a template without the target component", "pools/Sparks.asset.json",
         sparks({{"_elementTemplate", "templates/Plain.template.json"}}), "Sparks",
         "_elementTemplate", "the template Plain has no PoolableParticle component"},
        {"a typed pool without a template",
         "pools/Coins.asset.json",
         {{"type", "ComponentPoolObject"}},
         "Coins",
         "_elementTemplate",
         "needs an element template"},
        {"an empty container entry",
         "pools/Pools.asset.json",
         {{"type", "PoolObjectsContainer"}, {"_poolObjects", {"pools/Sparks.asset.json", nullptr}}},
         "Pools",
         "_poolObjects[1]",
         "the entry is empty"},
        {"an empty settings entry",
         "Pooling.asset.json",
         {{"type", "PoolingProjectSettings"}, {"_containers", {nullptr}}},
         "Pooling",
         "_containers[0]",
         "the entry is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSoundContent();
        WriteJson(c.file, c.content);
        // An empty object name marks a row that should load, and then the file is passed empty
        // too, so no fault is expected.
        ExpectLoadFault(*c.object ? c.file : "", c.object, c.field, c.problem);
    }
}

TEST_F(PoolContentTest, LoadedPoolsStartUpAndTypedReferencesGetTheirFlagFromThePool) {
    WriteSoundContent();
    // The stored flag is wrong on purpose: the pool's target is PoolableParticle, so loading has
    // to replace true with false.
    WriteJson("Users.asset.json",
              {{"type", "PoolTestBurstUser"},
               {"burst", {{"_pool", "pools/Sparks.asset.json"}, {"_isInvalid", true}}}});
    // No target type is stored, so the pool counts as one of any Component, and the Plain template
    // needs no particle.
    WriteJson("General.asset.json", {{"type", "UniversalPoolObject"},
                                     {"_elementTemplate", "templates/Plain.template.json"}});
    WriteJson("Stale.asset.json",
              {{"type", "PoolTestBurstUser"}, {"burst", {{"_pool", "General.asset.json"}}}});
    engine::Content::Load(store, root);

    EXPECT_FALSE(store.Find<pooltest::BurstUser>("Users.asset.json")->burst.IsInvalid())
        << "a stored flag is worked out again";
    EXPECT_TRUE(store.Find<pooltest::BurstUser>("Stale.asset.json")->burst.IsInvalid())
        << "a pool of any component hands out less than a particle";

    // Loading creates the assets but not their pools; Init builds those by way of the loaded
    // settings, so it has to come before Get on the reference.
    PoolingProjectSettings::Init();
    auto& user = *store.Find<pooltest::BurstUser>("Users.asset.json");
    korvane::Pooling::PoolableParticle* spark = user.burst.Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform().parent()->name(), "Spark_pool");
    EXPECT_NE(spark->ParticleSystem(), nullptr);
    user.burst.Release(*spark);
    EXPECT_EQ(
        store.Find<UniversalPoolObject>("pools/Sparks.asset.json")->PoolOrNull()->CountInactive(),
        1);
    store.Clear();
}

} // namespace

/*
 * Covers the assets that wrap a pool: each names an element template and builds its pool in Init,
 * before which Get throws. The project settings list containers of such assets and initialise them
 * in order from a startup hook. A universal pool also stores a target type, which decides the
 * component taken from the template and the types that callers may request. A typed reference
 * compares that target type with its own and flags a mismatch.
 */
#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"
#include "engine/reflect/JsonReader.h"
#include "korvane/Pooling/ComponentPoolObject.h"
#include "korvane/Pooling/ParticlePoolObject.h"
#include "korvane/Pooling/PoolObjectReference.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "korvane/Pooling/UniversalPoolObject.h"
#include "tests/korvane/Pooling/PoolTestElements.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using korvane::Pooling::ComponentPoolObject;
using korvane::Pooling::ParticlePoolObject;
using korvane::Pooling::PoolableParticle;
using korvane::Pooling::PoolingProjectSettings;
using korvane::Pooling::PoolObject;
using korvane::Pooling::PoolObjectReference;
using korvane::Pooling::PoolObjectsContainer;
using korvane::Pooling::UniversalPoolObject;
using testing::HasSubstr;

class PoolAssetTest : public engine::test::WorldTest {
protected:
    PoolableParticle& particle = MakeParticleTemplate();

    static PoolableParticle& MakeParticleTemplate() {
        PoolableParticle& made = pooltest::MakeTemplate<PoolableParticle>("Spark");
        made.gameObject().AddComponent<engine::ParticleSystem>();
        return made;
    }
    // Does by hand what loading would do. The template is given as the object's Transform, and
    // OnAfterDeserialize exchanges it for the component of the target type, so type and template
    // must be set before that call.
    void Target(UniversalPoolObject& pool, const char* targetRegisteredName) {
        pool.SetName("Sparks");
        pool._serializedTargetType.Set(*engine::TypeRegistry::FindByName(targetRegisteredName));
        pool._elementTemplate = engine::Ref<engine::Component>(particle.transform());
        pool.OnAfterDeserialize();
    }
};

TEST_F(PoolAssetTest, SettingsStopAtAnEmptyContainerAfterInitialisingTheOnesBefore) {
    ParticlePoolObject first, third;
    first._elementTemplate = engine::Ref<PoolableParticle>(particle);
    third._elementTemplate = engine::Ref<PoolableParticle>(particle);
    PoolObjectsContainer before, after;
    before._poolObjects = {engine::Ref<PoolObject<>>(&first)};
    after._poolObjects = {engine::Ref<PoolObject<>>(&third)};
    PoolingProjectSettings settings;
    settings._containers = {
        engine::Ref<PoolObjectsContainer>(&before), {}, engine::Ref<PoolObjectsContainer>(&after)};
    // Init is static and takes no settings, so it works on the ones that were enabled; without
    // this call it would not see these.
    settings.OnEnable();

    try {
        PoolingProjectSettings::Init();
        FAIL() << "an empty container was accepted";
    } catch (const engine::NullReferenceException& error) {
        EXPECT_STREQ(error.what(),
                     "PoolObjectsContainer at index 1 is null! Check your project settings.");
    }
    ASSERT_NE(first.PoolOrNull(), nullptr);
    EXPECT_EQ(first.PoolOrNull()->Parent().name(), "Spark_pool");
    // Containers are worked through in order and the throw ends the run, so the pool from
    // container 0 exists and the one from container 2 was never built.
    EXPECT_EQ(third.PoolOrNull(), nullptr);
    EXPECT_THROW(third.Get(), engine::InvalidOperationException) << "no pool before Init";
    EXPECT_TRUE(first.Get().gameObject().activeSelf());
}

TEST_F(PoolAssetTest, TheSettingsInitialiseBeforeTheFirstSceneLoads) {
    // Looks the function up among the registered hooks without running it, since a lost
    // registration would leave the pools uninitialised at start.
    const auto hooks = engine::StartupHooks::Hooks(engine::StartupPhase::BeforeSceneLoad);
    EXPECT_TRUE(std::any_of(hooks.begin(), hooks.end(), [](const auto& hook) {
        return hook.function == &PoolingProjectSettings::Init;
    }));
}

TEST_F(PoolAssetTest, APoolAssetWithoutATemplateFailsNamingTheAsset) {
    ComponentPoolObject typed;
    typed.SetName("Coins");
    UniversalPoolObject universal;
    universal.SetName("Gems");
    for (PoolObject<>* pool : std::initializer_list<PoolObject<>*>{&typed, &universal}) {
        try {
            pool->Init();
            ADD_FAILURE() << pool->name() << " was initialised";
        } catch (const engine::NullReferenceException& error) {
            EXPECT_THAT(error.what(), HasSubstr("Pool element template is null"));
            EXPECT_THAT(error.what(), HasSubstr(pool->name()));
        }
    }
}

TEST_F(PoolAssetTest, AUniversalPoolAnswersRequestsForItsTargetTypeOnly) {
    UniversalPoolObject pool;
    Target(pool, "PoolableParticle");
    EXPECT_EQ(pool.ElementTemplate(), &particle)
        << "a template named by its object is taken as its component of the target type";
    pool.Init();
    PoolableParticle* taken = pool.Get<PoolableParticle>();
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, &particle);
    pool.Release<PoolableParticle>(*taken);
    EXPECT_EQ(pool.PoolOrNull()->CountInactive(), 1);

    auto expectRefused = [&](auto request, const std::string& requested) {
        try {
            request();
            ADD_FAILURE() << requested << " was accepted";
        } catch (const engine::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Invalid requested type " + requested +
                          ". Pool target type is korvane.Pooling.Runtime.PoolableParticle.");
        }
    };
    // The target is PoolableParticle. Component is refused although it is a base of it, because a
    // request must name the target type or one derived from it; PoolTestCoin is unrelated.
    expectRefused([&] { pool.Get<engine::Component>(); }, "engine.Component");
    expectRefused([&] { pool.Get<pooltest::Coin>(); }, "tests.PoolTestCoin");
    // The particle is already parked here; the type is refused before anything is given back, so
    // the count stays at 1.
    expectRefused([&] { pool.Release<engine::Component>(*taken); }, "engine.Component");
    EXPECT_EQ(pool.PoolOrNull()->CountInactive(), 1) << "a refused request takes nothing";

    UniversalPoolObject general;
    Target(general, "Component");
    // Target set the plain Transform as template, which is a valid Component. Putting the particle
    // component in its place makes the clones PoolableParticle, so the narrower request can be
    // met.
    general._elementTemplate = engine::Ref<engine::Component>(particle);
    general.Init();
    EXPECT_NE(general.Get<PoolableParticle>(), nullptr) << "a derived type may be requested";
}

TEST_F(PoolAssetTest, AUniversalPoolWhoseTypeIsGoneFailsWithTheStoredNames) {
    UniversalPoolObject pool;
    Target(pool, "PoolableParticle");
    // Clears the resolved type and then reads names that no registered type carries. The names are
    // kept as text, which lets Init report them.
    pool._serializedTargetType = {};
    engine::JsonReadContext context{"(test)", "Sparks", {}};
    engine::JsonReader({{"_serializedTargetType",
                         {{"_type", "korvane.Pooling.Runtime.Gone"}, {"_assembly", "x"}}}},
                       context)
        .Read(pool);
    try {
        pool.Init();
        FAIL() << "an unknown type was accepted";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Pool target type not found. Serialized type data: "
                                   "SerializableType asm x t korvane.Pooling.Runtime.Gone");
    }
}

TEST_F(PoolAssetTest, AReferenceIsFlaggedWhenThePoolHandsOutSomethingLessThanItsType) {
    UniversalPoolObject general, particles;
    Target(general, "Component");
    Target(particles, "PoolableParticle");
    // The flag goes up when the pool's target is neither the reference's type nor derived from it.
    // Component promises less than a particle, while a particle pool satisfies a Component
    // reference.
    EXPECT_TRUE(PoolObjectReference<PoolableParticle>(&general).IsInvalid());
    EXPECT_FALSE(PoolObjectReference<PoolableParticle>(&particles).IsInvalid());
    EXPECT_FALSE(PoolObjectReference<PoolableParticle>().IsInvalid()) << "no pool, no flag";
    EXPECT_FALSE(PoolObjectReference<engine::Component>(&particles).IsInvalid());
}

} // namespace

/*
 * Exercises pools that clone a template component, hand the clones out with Get and park them
 * under a parent of the pool's own when Release gives them back. The tests follow an instance
 * through that cycle and its exits: destruction by Clear or by the size limit, loss with a scene,
 * and a pool that goes away first. Elements log their hook calls in one shared Journal, which is
 * how the order of hooks is checked. The record variant also tracks which instances are out.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "korvane/Pooling/ComponentPool.h"
#include "korvane/Pooling/ComponentRecordPool.h"
#include "korvane/Pooling/PoolParentProvider.h"
#include "tests/korvane/Pooling/PoolTestElements.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using korvane::Pooling::ComponentPool;
using korvane::Pooling::ComponentRecordPool;
using korvane::Pooling::PoolConfig;
using korvane::Pooling::PoolParentProvider;
using pooltest::Coin;
using pooltest::Gem;
using pooltest::Journal;
using testing::ElementsAre;

class ComponentPoolTest : public engine::test::WorldTest {
protected:
    Coin& coin = pooltest::MakeTemplate<Coin>("Coin");
    // The journal outlives a single test, and the template above is made before this runs, so each
    // test starts with an empty one.
    void SetUp() override { Journal().clear(); }
};

TEST_F(ComponentPoolTest, AFreshPoolParksUnderCoinPoolInPoolsV2AndClonesActiveUnderIt) {
    ComponentPool<Coin> pool(coin);
    engine::Transform& parent = pool.Parent();
    EXPECT_EQ(parent.name(), "Coin_pool");
    ASSERT_NE(parent.parent(), nullptr);
    EXPECT_EQ(parent.parent(), &PoolParentProvider::BaseParent());
    EXPECT_EQ(parent.parent()->name(), "pools_v2");
    // The DontDestroyOnLoad scene outlives scene loads, which is what keeps parked instances alive
    // when a level changes.
    EXPECT_EQ(parent.gameObject().scene().name(), "DontDestroyOnLoad");

    Coin& first = pool.Get();
    EXPECT_NE(&first, &coin);
    EXPECT_EQ(first.transform().parent(), &parent);
    EXPECT_TRUE(first.gameObject().activeInHierarchy());
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountActive(), 1);

    pool.Release(first);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(&pool.Get(), &first) << "the parked instance is reused";

    ComponentPool<Coin> second(coin);
    EXPECT_NE(&second.Parent(), &parent) << "every pool gets a parent of its own";
    EXPECT_EQ(second.Parent().parent(), &PoolParentProvider::BaseParent());
}

TEST_F(ComponentPoolTest, HooksRunInOrderOnlyWithAbstractionSupport) {
    {
        ComponentPool<Coin> pool(coin);
        Coin& a = pool.Get();
        // The pool sets itself on the element, and ReturnToPool below relies on that link to find
        // its way back.
        EXPECT_EQ(a.Pool(), &pool);
        Coin& b = pool.Get();
        pool.Release(a);
        b.ReturnToPool();
        EXPECT_EQ(pool.CountInactive(), 2) << "ReturnToPool gave b back through its pool";
        pool.Clear();
        EXPECT_EQ(pool.CountAll(), 0);
        EXPECT_THAT(Journal(), ElementsAre("create", "get", "create", "get", "release", "release",
                                           "destroy", "destroy"));
        // Destruction is carried out by the frame, so the search is only meaningful after a step.
        world.Step();
        EXPECT_FALSE(engine::FindFirstObjectByType<Coin>(true))
            << "Clear destroyed the instances' objects";
    }
    Journal().clear();
    PoolConfig quiet;
    quiet.abstractionSupport = false;
    ComponentPool<Coin> pool(coin, nullptr, quiet);
    Coin& element = pool.Get();
    // With no pool set on the element this call does nothing. Had it parked the coin, the Release
    // after it would be a second one and throw.
    element.ReturnToPool();
    pool.Release(element);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(element.Pool(), nullptr);
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(ComponentPoolTest, GivingBackTwiceFailsWithTheCheckAndParksTwiceWithout) {
    ComponentPool<Coin> pool(coin);
    Coin& element = pool.Get();
    pool.Release(element);
    Journal().clear();
    try {
        pool.Release(element);
        FAIL() << "a second release was accepted";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("ComponentPool of Coin"));
    }
    EXPECT_TRUE(Journal().empty()) << "the refused release ran no hook";
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(&pool.Get(), &element);
    // The first Get emptied the pool, so this one has to clone. Had the refused release parked the
    // coin again, the same object would now be handed out to two users.
    EXPECT_NE(&pool.Get(), &element) << "it was parked once";

    PoolConfig unchecked;
    unchecked.collectionCheck = false;
    ComponentPool<Coin> loose(coin, nullptr, unchecked);
    Coin& twice = loose.Get();
    loose.Release(twice);
    loose.Release(twice);
    // Without the check the one coin takes up two parked slots, so Clear meets it twice.
    EXPECT_EQ(loose.CountInactive(), 2);
    loose.Clear();
    EXPECT_EQ(loose.CountAll(), 0) << "an instance parked twice is destroyed once";
}

TEST_F(ComponentPoolTest, WithMaxSizeOneTheSecondInstanceGivenBackIsDestroyed) {
    PoolConfig config;
    config.maxSize = 1;
    ComponentPool<Coin> pool(coin, nullptr, config);
    Coin& first = pool.Get();
    Coin& second = pool.Get();
    pool.Release(first);
    // The release hook runs for both coins before the limit decides. First takes the single slot,
    // second finds it full and is destroyed, so CountAll falls from 2 to 1.
    pool.Release(second);
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_TRUE(second.gameObject().DestroyRequested());
    EXPECT_FALSE(first.gameObject().DestroyRequested());
    EXPECT_THAT(Journal(),
                ElementsAre("create", "get", "create", "get", "release", "release", "destroy"));
}

TEST_F(ComponentPoolTest, ObjectsThePoolDidNotMakeAreRefusedNamingThePool) {
    ComponentPool<Coin> pool(coin);
    ComponentPool<Coin> other(coin);
    Coin& mine = pool.Get();
    pool.Release(mine);
    Coin& foreign = other.Get();
    Coin& loose = world.Create<Coin>("Loose");
    Gem& gem = world.Create<Gem>("Gem");

    // Three ways to be wrong: a coin cloned from the same template by another pool, a coin no pool
    // made, and another component type. The call goes through IPool because that takes a plain
    // Object, so the type is refused at run time.
    for (engine::Object* wrong : std::initializer_list<engine::Object*>{&foreign, &loose, &gem}) {
        SCOPED_TRACE(wrong->ToString());
        try {
            static_cast<korvane::Pooling::IPool&>(pool).Release(*wrong);
            FAIL() << "accepted";
        } catch (const engine::ArgumentException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("ComponentPool of Coin"));
        }
        EXPECT_EQ(pool.CountAll(), 1);
        EXPECT_EQ(pool.CountInactive(), 1);
    }
    EXPECT_TRUE(foreign.gameObject().activeSelf()) << "a refused object is left alone";
    EXPECT_EQ(&pool.Get(), &mine);
}

TEST_F(ComponentPoolTest, NegativeCapacitiesAreRefusedNamingTheField) {
    struct Case {
        int defaultCapacity, maxSize;
        const char* field;
    };
    for (const Case& row : {Case{-1, 10, "defaultCapacity"}, Case{10, -5, "maxSize"}}) {
        PoolConfig config;
        config.defaultCapacity = row.defaultCapacity;
        config.maxSize = row.maxSize;
        try {
            ComponentPool<Coin> pool(coin, nullptr, config);
            ADD_FAILURE() << row.field << " was accepted";
        } catch (const engine::ArgumentException& error) {
            EXPECT_EQ(error.paramName(), row.field);
            EXPECT_THAT(error.what(), testing::HasSubstr("Coin"));
        }
    }
}

TEST_F(ComponentPoolTest, AReusedInstanceComesBackAsTheTemplateWasCloned) {
    coin.transform().SetLocalPosition({1, 2, 3});
    engine::GameObject& sparks = engine::GameObject::Create("Sparks", coin.transform());
    engine::ParticleSystem& templateSystem = sparks.AddComponent<engine::ParticleSystem>();
    templateSystem.looping = false;
    templateSystem.rateOverTime = 600;
    // A system with this stop action destroys its object once it stops. Parking has to stop the
    // system, so the pool must keep that action from firing, or the next Get would return a coin
    // without its sparks.
    templateSystem.stopAction = engine::ParticleSystemStopAction::Destroy;
    ComponentPool<Coin> pool(coin);

    Coin& element = pool.Get();
    auto* system = element.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    world.Step(3);
    ASSERT_GT(system->particleCount(), 0);
    engine::GameObject& elsewhere = world.Create("Elsewhere");
    element.transform().SetParent(&elsewhere.transform());
    element.transform().SetLocalPosition({9, 9, 9});
    element.transform().SetLocalEulerAngles({0, 90, 0});
    element.transform().SetLocalScale({2, 2, 2});

    pool.Release(element);
    // Release undoes what the user did to the transform: position, rotation and scale go back to
    // the template's. The position is (1, 2, 3), not the origin, because the template stands
    // there.
    EXPECT_EQ(element.transform().parent(), &pool.Parent());
    EXPECT_EQ(element.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(element.transform().localRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(element.transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);
    world.Step();
    EXPECT_FALSE(system->gameObject().DestroyRequested()) << "the stop action did not run";

    EXPECT_EQ(&pool.Get(), &element);
    EXPECT_TRUE(system->isPlaying()) << "it plays on awake, as a fresh clone does";
}

TEST_F(ComponentPoolTest, ParkedInstancesSurviveASceneLoadAndLostOnesAreForgotten) {
    world.AddScene("Level");
    world.AddScene("Next");
    engine::Scenes::LoadSceneImmediate("Level");
    ComponentPool<Coin> pool(coin);
    Coin& parked = pool.Get();
    Coin& taken = pool.Get();
    pool.Release(parked);
    engine::GameObject& holder = world.Create("Holder");
    taken.transform().SetParent(&holder.transform());
    // This reference turns false once the coin is gone, when the plain C++ reference may no longer
    // be used.
    engine::Ref<Coin> takenRef(taken);

    engine::Scenes::LoadScene("Next");
    world.Step();
    EXPECT_FALSE(takenRef) << "a handed-out instance moved into the level died with it";
    EXPECT_EQ(pool.Parent().name(), "Coin_pool");
    EXPECT_EQ(&pool.Get(), &parked) << "the parked one is still there";
    EXPECT_NE(&pool.Get(), &parked);
    // Two coins were made before the load and a third by the second Get, since the pool had just
    // one parked. The lost coin is still in the count, hence 3.
    EXPECT_EQ(pool.CountAll(), 3) << "the lost one is counted until the pool meets it";
}

TEST_F(ComponentPoolTest, AScopeGivesItsElementBackOnceAndLogsAHandMadeRelease) {
    ComponentPool<Coin> pool(coin);
    Coin* element = nullptr;
    {
        auto scope = pool.Get(element);
        EXPECT_TRUE(element->gameObject().activeSelf());
    }
    EXPECT_FALSE(element->gameObject().activeSelf());
    EXPECT_EQ(pool.CountInactive(), 1);

    engine::LogCapture log;
    {
        auto scope = pool.Get(element);
        // Releasing by hand makes the scope's own release at the end of the block a second one. It
        // is logged as an exception instead of being thrown out of the block, and the coin stays
        // parked once.
        pool.Release(*element);
    }
    EXPECT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(ComponentPoolTest, ARecordPoolListsWhatIsOutAndGivesItAllBack) {
    ComponentRecordPool<Coin> pool(coin);
    Coin& a = pool.Get();
    Coin& b = pool.Get();
    Coin& c = pool.Get();
    pool.Release(b);
    EXPECT_THAT(pool.ActiveElements(), ElementsAre(&a, &c));

    pool.ReleaseAll();
    EXPECT_TRUE(pool.ActiveElements().empty());
    for (Coin* element : {&a, &b, &c}) EXPECT_FALSE(element->gameObject().activeSelf());
    Coin& again = pool.Get();
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(pool.CountAll(), 3) << "ReleaseAll parked them for reuse";

    // Clear is called while one coin is out, and it destroys that one along with the two parked.
    pool.Clear();
    EXPECT_TRUE(pool.ActiveElements().empty());
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_TRUE(again.gameObject().DestroyRequested());
}

TEST_F(ComponentPoolTest, ARecordPoolDiscardedWithElementsOutReportsIt) {
    engine::LogCapture log;
    {
        ComponentRecordPool<Coin> pool(coin);
        Coin& element = pool.Get();
        pool.Release(element);
    }
    EXPECT_TRUE(log.entries().empty());
    Coin* survivor = nullptr;
    {
        ComponentRecordPool<Coin> pool(coin);
        // The coin is still out when the pool ends: the pool logs an error but leaves the object
        // alive, and the link to the pool is cut so that a later ReturnToPool does not reach a
        // dead one.
        survivor = &pool.Get();
    }
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ElementsAre("Active elements in ComponentRecordPool of Coin were not released!"));
    survivor->ReturnToPool();
    EXPECT_EQ(survivor->Pool(), nullptr) << "an element outliving its pool no longer points at it";
}

TEST_F(ComponentPoolTest, APoolOfAnyComponentHandsOutItsTemplatesComponent) {
    // Without a type argument the pool works on Component; what it clones and hands out is still
    // the component given as the template, a Gem, and not the object's Transform.
    ComponentPool<> pool(pooltest::MakeTemplate<Gem>("Gem"));
    engine::Component& element = pool.Get();
    EXPECT_NE(dynamic_cast<Gem*>(&element), nullptr);
    EXPECT_EQ(pool.Parent().name(), "Gem_pool");
    pool.Release(element);
    EXPECT_EQ(pool.CountInactive(), 1);
}

} // namespace

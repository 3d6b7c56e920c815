// Money on screen and on its way there: the money text, the income text flying to the corner and
// paying, and the coin bursts a currency sends from the world to the interface.
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/canvas/Text.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "game/feedback/UiWorldLinkerHelper.h"
#include "game/menus/CurrencyContainer.h"
#include "game/menus/IncomeText.h"
#include "game/menus/MoneyShow.h"
#include "korvane/Pooling/ComponentPool.h"
#include "korvane/Pooling/UniversalPoolObject.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/game/menus/ShopFixture.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using IntRef = korvane::MVVM::Property<int>;
using TimeScale = engine::ui::UIParticleImage::TimeScale;

// Tests start with the shop scene loaded, so money stands at the fixture's 100; the sums expected
// below count from there.
class CurrencyTest : public game::test::ShopFixture {
protected:
    void SetUp() override {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        Load();
    }
};

TEST_F(CurrencyTest, TheMoneyTextShowsTheMoneyBeforeItsFirstFrameAndWhenItChanges) {
    auto& text = world.Create<engine::ui::Text>("Money");
    // Kept inactive until both fields are set, so that the component first becomes active with its
    // property and its text in place.
    text.gameObject().SetActive(false);
    auto& show = text.gameObject().AddComponent<game::MoneyShow>();
    show._money = IntRef(&Property("money"));
    show._moneyText = engine::Ref<engine::ui::Text>(text);
    text.gameObject().SetActive(true);
    world.Step(1);
    EXPECT_EQ(text.text(), "100");
    Property("money").SetValue(7);
    // The refresh is called by hand, so this checks what the method writes, not whether a changed
    // property triggers it.
    show.ChangeMoneyText();
    EXPECT_EQ(text.text(), "7");
}

TEST_F(CurrencyTest, AnIncomeTextFliesToTheCornerThenPaysAndGoesBackToItsPool) {
    // The template is built in the asset scene, apart from the objects being played. Its TextMesh
    // sits on a child, so the amount has to be written to a text below the income object.
    engine::GameObject& original =
        engine::GameObject::Create("Income", engine::SceneSystem::Current().AssetScene());
    auto& income = original.AddComponent<game::IncomeText>();
    engine::GameObject& label =
        engine::GameObject::Create("Amount", engine::SceneSystem::Current().AssetScene());
    label.transform().SetParent(&original.transform());
    label.AddComponent<engine::TextMesh>();
    income.Money = IntRef(&Property("money"));
    income.OnMoneySumChanged = korvane::MVVM::Event<>(&Event("moneyChanged"));
    // Made after the fields are set, because what the pool hands out has to carry the money
    // property and the event of its template.
    korvane::Pooling::ComponentPool<game::IncomeText> pool(income);

    game::IncomeText& flying = pool.Get();
    flying.transform().SetPosition({3, 1, -4});
    flying.AddMoney = 35;
    std::vector<int> moneyWhenHeard;
    Vector3 arrivedAt;
    // Whether the event or the payment comes first can only be seen from inside the event: once
    // the step is over the money reads 135 either way. The position is noted here as well, since
    // the text goes back to its pool within the same step.
    Event("moneyChanged").Invoked().Add([&] {
        moneyWhenHeard.push_back(Value("money"));
        arrivedAt = flying.transform().position();
    });
    flying.StartMovement();
    EXPECT_EQ(flying.GetComponentInChildren<engine::TextMesh>()->text(), "35");

    // Stops one frame short of landing, so that the single step after it is the one that pays: 100
    // + 35 = 135.
    world.Step(89); // 1.5 s is 90 frames
    EXPECT_EQ(Value("money"), 100) << "nothing is paid before it arrives";
    EXPECT_EQ(pool.CountActive(), 1);
    world.Step(1);
    EXPECT_EQ(Value("money"), 135);
    EXPECT_EQ(moneyWhenHeard, std::vector<int>{100}) << "the event comes before the money";
    // The z of -4 is the one the text was given at the start, so the flight must leave the depth
    // alone.
    EXPECT_TRUE(engine::test::Near(Vector3(56, 9, -4), arrivedAt, 1e-3f));
    EXPECT_EQ(pool.CountInactive(), 1) << "back in its pool once it paid";

    // Taken back before it arrives (the level was left), it pays nothing later.
    game::IncomeText& again = pool.Get();
    again.StartMovement();
    // 10 frames before the release and 120 after it go well past the 90 of a whole flight, so a
    // movement that outlived the release would have landed by the time the money is checked.
    world.Step(10);
    pool.Release(again);
    world.Step(120);
    EXPECT_EQ(Value("money"), 135);
}

// A pool of four-coin bursts, a game camera and the interface linker with an overlay canvas.
class CoinBurstTest : public CurrencyTest {
protected:
    // Declared before currency, which holds a pointer to it: members are destroyed in reverse
    // order, so the pool outlives its user.
    korvane::Pooling::UniversalPoolObject pool;
    game::CurrencyContainer currency;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        CurrencyTest::SetUp();
        engine::GameObject& burst =
            engine::GameObject::Create("CoinBurst", engine::SceneSystem::Current().AssetScene());
        auto& image = burst.AddComponent<engine::ui::UIParticleImage>();
        image.burstCount = 4;
        // At 60 frames a second this is 6 frames, which keeps the wait for a finished burst short.
        image.lifetime = 0.1f;
        burst.AddComponent<game::PoolableParticleImage>();
        pool.SetName("Coins");
        // The template below is handed over as its Transform, so this type is what tells the pool
        // which component to give out.
        pool._serializedTargetType.Set(*engine::TypeRegistry::FindByName("PoolableParticleImage"));
        pool._elementTemplate = engine::Ref<engine::Component>(burst.transform());
        // The pool is put together in code instead of being read from a file, so both steps are
        // run by hand, and only after its type and template are set.
        pool.OnAfterDeserialize();
        pool.Init();
        currency.SetName("Money");
        currency.currency = IntRef(&Property("money"));
        currency.attractorPoolFX =
            korvane::Pooling::PoolObjectReference<game::PoolableParticleImage>(&pool);

        camera = &world.Create<engine::Camera>("Main Camera");
        auto& linker = world.Create<game::UiWorldLinkerHelper>("UI");
        // The linker gets the same camera the test projects with; with another one the expected
        // and the actual screen point would differ.
        linker._gameCameraRef.SetDirectReference(camera);
    }
};

TEST_F(CoinBurstTest, ABurstFromTheWorldStartsWhereTheInterfaceShowsThatPointAndReturnsWhenDone) {
    const Vector3 world3(2, 1, 10);
    // The burst is expected at this point's x and y with z set to 0, so the depth the projection
    // returns is dropped.
    const Vector3 screen = camera->WorldToScreenPoint(world3);
    game::PoolableParticleImage* burst =
        currency.PlayAttractorFromWorld(world3, TimeScale::Unscaled);
    ASSERT_NE(burst, nullptr);

    engine::Transform* parent = burst->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "FX_ATTRACTOR_PARENT");
    EXPECT_EQ(parent->parent(), &game::UiWorldLinkerHelper::instance->transform());
    EXPECT_TRUE(
        engine::test::Near(Vector3(screen.x, screen.y, 0), burst->transform().position(), 1e-3f));
    EXPECT_TRUE(engine::test::Near(Vector3(1, 1, 1), burst->transform().localScale(), 1e-6f));
    EXPECT_EQ(burst->Particle()->timeScale(), TimeScale::Unscaled);

    // 30 frames are 0.5 s, five times the 0.1 s a coin lives. Nothing here releases the burst, so
    // it has to do that itself.
    world.Step(30);
    EXPECT_TRUE(burst->Released()) << "its coins arrived, so it went back by itself";
    EXPECT_EQ(pool.PoolOrNull()->CountInactive(), 1);
}

// The position is compared in world space but the scale in local space, so a Counter that is moved
// or scaled would change what the arguments are expected to give.
TEST_F(CoinBurstTest, ABurstUnderAGivenParentTakesItsPositionScaleAndTimeMode) {
    engine::Transform& counter = world.Create("Counter").transform();
    game::PoolableParticleImage* burst =
        currency.PlayAttractor(counter, {5, 6, 0}, {2, 2, 2}, TimeScale::Normal);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().parent(), &counter);
    EXPECT_TRUE(engine::test::Near(Vector3(5, 6, 0), burst->transform().position(), 1e-4f));
    EXPECT_TRUE(engine::test::Near(Vector3(2, 2, 2), burst->transform().localScale(), 1e-6f));
    EXPECT_EQ(burst->Particle()->timeScale(), TimeScale::Normal);
}

TEST_F(CoinBurstTest, WithoutAnInterfaceLinkerTheBurstSaysWhereItWouldHaveGone) {
    // Destroyed at once and not at the end of the frame, so the linker is already gone when the
    // next call looks for it.
    engine::DestroyImmediate(game::UiWorldLinkerHelper::instance->gameObject());
    try {
        currency.PlayAttractor({0, 0, 0}, TimeScale::Normal);
        // Reached only if the call returns. An exception of another type is not caught below, so
        // it fails the test too.
        FAIL() << "played without a linker";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("no UiWorldLinkerHelper"), std::string::npos);
    }
    // The pool starts empty and makes its bursts on demand, so a total of 0 shows that the missing
    // linker was noticed before anything was taken out.
    EXPECT_EQ(pool.PoolOrNull()->CountAll(), 0) << "no burst was taken out and lost";
}

} // namespace

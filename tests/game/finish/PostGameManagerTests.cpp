// The post-game sequence on a hole crossing a finish: the cameras fly to the bar, the run's
// batteries fly into it from the pool, and the level ends without the chest or the fight view
// follows; after the boss's defeat the win sequence opens the chest.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneSystem.h"
#include "game/finish/PostGameManager.h"
#include "game/stations/FlyingBattery.h"
#include "korvane/Pooling/UniversalPoolObject.h"
#include "korvane/Tweening/TweenRunner.h"
#include "tests/game/finish/FinishFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using game::BatteryCountManager;
using game::PostGameManager;

// Plays the post-game sequence in real order on a small rig. SetUp prepares the pool of flying
// batteries, MakeRun builds a finish and a hole waiting far from it, and Cross moves the hole onto
// the finish, which starts the sequence. From then on the tests only wait and look, so their waits
// are sums of the camera times, the launch spacing and the flight time set here. Events from the
// hole's two components land in the shared `heard` list, where Heard counts them by name.
class PostGameTest : public game::test::FinishTest {
protected:
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float FIGHT_FLY_TIME = 0.4f;
    static constexpr engine::Vector3 AWAY{0, 0, -100};

    korvane::Pooling::UniversalPoolObject pool;
    PostGameManager* post = nullptr;
    BatteryCountManager* counter = nullptr;
    engine::Transform* camera = nullptr;
    engine::Transform* textCamera = nullptr;
    engine::Collider* finishCollider = nullptr;
    int launched = 0;

    void SetUp() override {
        FinishTest::SetUp();
        engine::GameObject& battery = engine::GameObject::Create(
            "FlyingBattery", engine::SceneSystem::Current().AssetScene());
        // The landing times expected below rest on this 0.3 s: a battery raises the bar that long
        // after its launch.
        battery.AddComponent<game::FlyingBattery>()._flyDuration = 0.3f;
        pool.SetName("FlyingBatteries");
        pool._serializedTargetType.Set<game::FlyingBattery>();
        pool._elementTemplate =
            engine::Ref<engine::Component>(*battery.GetComponent<game::FlyingBattery>());
        // The pool is filled in by code, so its deserialization hook is called by hand, after the
        // type and template are set and before Init.
        pool.OnAfterDeserialize();
        pool.Init();
    }

    // A hole with `batteries` in the run at a finish of `price` filled to `fill`.
    void MakeRun(float price, float fill, int batteries) {
        MakeFinish(price, fill);
        finishCollider = &finish->gameObject().AddComponent<engine::BoxCollider>();
        finish->_openChestTween =
            finish->_chest->gameObject().AddComponent<korvane::Tweening::TweenRunner>();
        camera = &world.Create("Camera").transform();
        textCamera = &world.Create("TextCamera").transform();
        engine::GameObject& hole = world.Create("Hole");
        // The hole stays inactive until its components have their events and references, so they
        // wake with everything in place.
        hole.SetActive(false);
        hole.transform().SetPosition(AWAY);
        hole.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        hole.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        counter = &hole.AddComponent<BatteryCountManager>();
        // The counter and the post-game manager raise the same "noChest" event, so a count of it
        // covers both.
        counter->_winScreenWithoutChest = korvane::MVVM::Event<>(&Event("noChest"));
        post = &hole.AddComponent<PostGameManager>();
        post->OnFinishReached = korvane::MVVM::Event<>(&Event("reached"));
        post->OnFinalProgressBarFilled = korvane::MVVM::Event<>(&Event("filled"));
        post->_winScreenWithoutChest = korvane::MVVM::Event<>(&Event("noChest"));
        post->_mainCamera = *camera;
        post->_mainTextCamera = *textCamera;
        post->EndPosition = {0, 10, 5};
        post->EndRotation = {30, 0, 0};
        post->_cameraFlyTime = FLY_TIME;
        post->_cameraFlyTimeFight = FIGHT_FLY_TIME;
        post->_batteryCountManager = *counter;
        post->_batterySpawnTransform = hole.transform();
        post->_batteryPool = korvane::Pooling::PoolObjectReference<game::FlyingBattery>(&pool);
        // The gaps shrink from 0.3 s by 0.02 s per launch, which puts the first four launches at
        // 0, 0.3, 0.58 and 0.84 s.
        post->_batteryFlyDelay = {10, 0.3f, 0.1f};
        hole.SetActive(true);
        world.Step(1);
        // The count is static and outlives the hole, so each run has to write its own number.
        BatteryCountManager::BatteriesCount = batteries;
    }

    // The hole rolls onto the finish and stays there.
    void Cross() {
        post->transform().SetPosition({0, 0, 0});
        // Contacts are reported by physics steps, so moving the hole is not enough by itself.
        world.Step(3);
    }
    static void ExpectAt(const engine::Transform& t, engine::Vector3 local, const char* what) {
        EXPECT_NEAR(t.localPosition().x, local.x, 1e-4f) << what;
        EXPECT_NEAR(t.localPosition().y, local.y, 1e-4f) << what;
        EXPECT_NEAR(t.localPosition().z, local.z, 1e-4f) << what;
    }
    long Heard(const std::string& id) const { return std::count(heard.begin(), heard.end(), id); }
};

TEST_F(PostGameTest, ThreeMissingFromAFullerRunFillTheBarAndTheFightFollowsToTheChest) {
    // The bar lacks 10 - 7 = 3 batteries, so three of the five are spent and two remain.
    MakeRun(10, 7, 5);
    Cross();
    EXPECT_EQ(Heard("reached"), 1);
    Wait(FLY_TIME);
    ExpectAt(*camera, post->EndPosition, "the bar's view");
    ExpectAt(*textCamera, post->EndPosition, "the text camera moves along");

    // The third battery starts at 0.3 + 0.28 = 0.58 s and lands at 0.88 s. The extra 0.05 s lets
    // the move to the fight begin but, at 0.4 s long, not finish.
    Wait(0.58 + 0.3 + 0.05); // the third launch and its flight
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 2);
    EXPECT_EQ(Property<float>("fill").Value(), 10);
    EXPECT_EQ(finish->_textMeshPro02->text(), "10");
    EXPECT_TRUE(finish->Saber->GetChild(0).gameObject().activeSelf()) << "the fight move began";
    // The bar is full by now, yet the event waits until the camera has arrived at the fight view.
    EXPECT_EQ(Heard("filled"), 0);
    Wait(FIGHT_FLY_TIME);
    EXPECT_EQ(Heard("filled"), 1);
    ExpectAt(*camera, post->_fightPosition, "the fight view");
    ExpectAt(*finish->Saber, {2.17f, 7.7f, -6.78f}, "the saber ready");
    EXPECT_EQ(Heard("noChest"), 0);
    EXPECT_EQ(CompletedLevels(), 0);

    fight->gameObject().SetActive(true);
    // Four attacks of 30 use up the 100 health, and a fifth would raise the defeat a second time.
    // The 0.8 s between them outlasts the attack button's 0.75 s lock.
    for (int attack = 0; attack < 4; ++attack) {
        fight->InflictAttack();
        Wait(0.8);
    }
    EXPECT_EQ(Heard("defeated"), 1);
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Dead"));

    // The test starts the win sequence itself once the boss is down. The chest appears at once,
    // while the camera is given three fly times, 1.5 s, to reach it.
    post->StartWinSequence();
    EXPECT_TRUE(finish->_chest->gameObject().activeSelf());
    Wait(3 * FLY_TIME);
    ExpectAt(*camera, PostGameManager::WIN_POSITION, "the chest's view");
    finish->StartSpawnChestMoney();
    Wait(2.05);
    EXPECT_EQ(CompletedLevels(), 1);
    EXPECT_EQ(Heard("end"), 1);
    EXPECT_EQ(Property<float>("fill").Value(), 0);
}

TEST_F(PostGameTest, ARunTooShortForTheBarSpendsEveryBatteryAndEndsWithoutTheChest) {
    MakeRun(10, 0, 4);
    Cross();
    // The fourth launch comes at 0.5 + 0.84 = 1.34 s and lands at 1.64 s. At 1.44 s the count is
    // therefore already zero while the last battery is still in the air, and the level must not be
    // complete yet.
    Wait(FLY_TIME + 0.84 + 0.1);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 0);
    EXPECT_EQ(Heard("noChest"), 1) << "the count ran out at the fourth launch";
    EXPECT_EQ(CompletedLevels(), 0);
    // This reaches 1.79 s, past the last landing, so all four batteries are now in the bar.
    Wait(0.35);
    EXPECT_EQ(Property<float>("fill").Value(), 4);
    EXPECT_EQ(Heard("noChest"), 2) << "raised again after the last landing";
    EXPECT_EQ(CompletedLevels(), 1);
    EXPECT_EQ(Heard("filled"), 0);
}

TEST_F(PostGameTest, WithNothingToLaunchTheLevelStillEndsWithoutTheChest) {
    struct Case {
        float fill;
        int batteries;
    };
    // The first case has no battery to launch. In the second the bar lacks only 0.5, less than one
    // whole battery, so all six are kept and the fill stays at 9.5.
    for (const Case& c : {Case{3, 0}, Case{9.5f, 6}}) {
        SCOPED_TRACE(c.batteries);
        heard.clear();
        // Completed levels add up over the loop, so each case compares with the number before it.
        const int completed = CompletedLevels();
        MakeRun(10, c.fill, c.batteries);
        Cross();
        Wait(FLY_TIME + 0.05);
        EXPECT_EQ(Heard("noChest"), 1);
        EXPECT_EQ(CompletedLevels(), completed + 1);
        EXPECT_EQ(BatteryCountManager::BatteriesCount, c.batteries) << "nothing was spent";
        EXPECT_EQ(Property<float>("fill").Value(), c.fill);
        // The old hole and finish are switched off so that they take no part in the next case.
        post->gameObject().SetActive(false);
        finish->gameObject().SetActive(false);
    }
}

TEST_F(PostGameTest, TheFinishIsCrossedOnceThoughTheHoleTouchesItAgain) {
    MakeRun(10, 7, 5);
    Cross();
    // Leaving the finish ends the contact, so the second Cross is a new entry and not the old one
    // going on.
    post->transform().SetPosition(AWAY);
    world.Step(3);
    Cross();
    Wait(FLY_TIME + 1.5);
    EXPECT_EQ(Heard("reached"), 1);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 2) << "the batteries were spent once";
}

} // namespace

// Runs of the shipped content driven by a scripted drag in deterministic frames: the first level
// end to end, and a straight test track that reuses the first level's carrier, hole, wiring and
// element templates with a few things placed where a case needs them.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/finish/FightMenu.h"
#include "game/movement/ForwardMovement.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using nlohmann::json;

constexpr const char* RUN_MODEL = "models/HoleRun.asset.json#";
constexpr const char* LEVEL1 = "scenes/levels/Level1.scene.json";
constexpr const char* TEST_TRACK = "scenes/TestTrack.scene.json";

class LevelRunScenario : public engine::test::WorldTest {
protected:
    std::filesystem::path assets = engine::test::ScratchDir() / "assets";
    engine::AssetStore store;
    std::vector<engine::HapticPreset> haptics;
    engine::Connection hapticsHeard;
    std::vector<std::string> heard;
    engine::GameObject* carrier = nullptr;

    void SetUp() override {
        game::BatteryCountManager::ResetCount();
        std::filesystem::remove_all(assets);
        std::filesystem::copy(engine::test::AssetsDir(), assets,
                              std::filesystem::copy_options::recursive);
        engine::InputSystem::Current().SetScreenSize(540, 960);
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        hapticsHeard = engine::Haptics::played().Connect(
            [this](engine::HapticPreset p) { haptics.push_back(p); });
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
        game::BatteryCountManager::ResetCount();
    }

    // The first level's carrier (hole, camera, counter), event hub, touchpad and ground on a
    // straight track from z 0 to 150, with `placed` added to its objects.
    void WriteTestTrack(const json& placed) {
        json level1 = json::parse(std::ifstream(assets / LEVEL1));
        json objects = json::array();
        json points = json::array({{{"_position", {0, 0, -5}}}});
        for (int z = 0; z <= 150; z += 5) points.push_back({{"_position", {0, 0, z}}});
        points.push_back({{"_position", {0, 0, 155}}});
        objects.push_back(
            {{"name", "Track"},
             {"id", "track"},
             {"components",
              {{{"type", "Path"}, {"_points", points}},
               {{"type", "PathCatmullRomConverter"}, {"_path", "#track"}, {"_resolution", 5}}}}});
        for (const json& object : level1["objects"])
            for (const char* shared : {"Carrier", "RunEvents", "Controls", "EventSystem",
                                       "InputManager", "GroundOutline", "Ground"})
                if (object.value("name", "") == shared) objects.push_back(object);
        for (const json& object : placed) objects.push_back(object);
        std::ofstream(assets / TEST_TRACK) << json{{"objects", objects}}.dump(2);
        json build = json::parse(std::ifstream(assets / "build.json"));
        build["scenes"].push_back(TEST_TRACK);
        std::ofstream(assets / "build.json") << build.dump(2);
    }

    // Loads the content with the start count the saved model holds and builds the pools as the
    // game's start-up does, then the scene.
    void Load(const std::string& scene, int startCount = 0) {
        engine::Content::Load(store, assets);
        korvane::Pooling::PoolingProjectSettings::Init();
        Property<int>("startBatteryCount").SetValue(startCount);
        for (const char* id : {"batteriesCountChangeLong", "failReached"})
            Event(id).Invoked().Add([this, id] { heard.emplace_back(id); });
        engine::Scene loaded = engine::Scenes::LoadSceneImmediate(scene);
        for (engine::GameObject* root : loaded.GetRootGameObjects())
            if (root->name() == "Carrier") carrier = root;
        ASSERT_NE(carrier, nullptr);
        world.Step(1);
    }

    korvane::MVVM::DataModelEvent<>& Event(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelEvent<>>(RUN_MODEL + id);
    }
    template <class T> korvane::MVVM::DataModelProperty<T>& Property(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelProperty<T>>(RUN_MODEL + id);
    }

    // A drag on the screen: the first one starts the level; dx pixels move the hole sideways.
    void Drag(float dx) {
        auto& input = engine::InputSystem::Current();
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {270, 300}));
        world.Step(1);
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, {270 + dx, 340}));
        world.Step(1);
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {270 + dx, 340}));
        world.Step(1);
    }

    engine::GameObject& Hole() { return carrier->transform().Find("Hole")->gameObject(); }
    game::ForwardMovement& Movement() { return *carrier->GetComponent<game::ForwardMovement>(); }
    int Count() const { return game::BatteryCountManager::BatteriesCount; }
    int Played(engine::HapticPreset preset) const {
        return int(std::count(haptics.begin(), haptics.end(), preset));
    }
    // Steps until the carrier has travelled `distance` or `frames` ran out.
    void RunTo(float distance, int frames = 1200) {
        while (frames-- > 0 && Movement()._distanceTravelled < distance) world.Step(1);
    }
};

json Placed(const std::string& name, const std::string& templatePath, float x, float z,
            json components = json::array()) {
    json object = {{"template", templatePath}, {"name", name}, {"position", {x, 0, z}}};
    if (!components.empty()) object["components"] = components;
    return object;
}

json MinusGate(const std::string& id, float x, float z, int value) {
    json gate = Placed(id, "templates/MinusGate.template.json", x, z,
                       json::array({{{"type", "Gates"},
                                     {"SizeChangeParameter", value},
                                     {"_textMeshPro", "#" + id + "/Label"}}}));
    gate["id"] = id;
    return gate;
}

TEST_F(LevelRunScenario, TheFirstLevelStartsAtTheFirstDragAndItsBatteriesCountUp) {
    Load(LEVEL1);
    world.Step(30);
    EXPECT_EQ(Movement()._distanceTravelled, 0) << "nothing moves before the first drag";
    Drag(0);
    world.Step(240);
    EXPECT_GT(Movement()._distanceTravelled, 20);
    EXPECT_GE(Played(engine::HapticPreset::LightImpact), 5) << "batteries fell into the hole";
    EXPECT_GE(Count(), 5);
    EXPECT_GT(Hole().transform().localScale().x, 1.1f) << "the hole grew with the count";
}

TEST_F(LevelRunScenario, FiveBatteriesSwallowedTogetherRaiseTheCountByFiveInOneStep) {
    json batteries = json::array();
    for (int i = 0; i < 5; ++i)
        batteries.push_back(Placed("Battery" + std::to_string(i), "templates/Battery.template.json",
                                   i % 2 ? 0.3f : -0.3f, 12 + 0.6f * float(i)));
    WriteTestTrack(batteries);
    Load(TEST_TRACK);
    Drag(0);
    std::vector<int> counts{Count()};
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(1);
        if (Count() != counts.back()) counts.push_back(Count());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 5}));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "batteriesCountChangeLong"), 1);
    EXPECT_EQ(Played(engine::HapticPreset::LightImpact), 5);
}

TEST_F(LevelRunScenario, AMinusGateAtTheMinimumSizeChangesNothing) {
    WriteTestTrack(json::array({MinusGate("gate", 0, 15, -3)}));
    Load(TEST_TRACK);
    const float size = Hole().transform().localScale().x;
    Drag(0);
    RunTo(25);
    world.Step(60);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_FLOAT_EQ(Hole().transform().localScale().x, size);
}

TEST_F(LevelRunScenario, ATrapThrowsTheCarrierBackOnceWithinItsLockAndEachTrapCostsBatteries) {
    // The second trap is behind the first and off to the right: the hole passes it going
    // forward and is steered into it while it drops back.
    WriteTestTrack(json::array({Placed("TrapA", "templates/Trap.template.json", -1.5f, 20),
                                Placed("TrapB", "templates/Trap.template.json", 4.2f, 15.5f)}));
    Load(TEST_TRACK, 10);
    Drag(0);
    while (Played(engine::HapticPreset::Failure) == 0 && Movement()._distanceTravelled < 40)
        world.Step(1);
    ASSERT_EQ(Played(engine::HapticPreset::Failure), 1);
    const float hit = Movement()._distanceTravelled;
    Drag(102); // 2.5 units to the right, into the second trap
    float lowest = hit;
    for (int frame = 0; frame < int(1.7 * 60); ++frame) {
        world.Step(1);
        lowest = std::min(lowest, Movement()._distanceTravelled);
    }
    EXPECT_NEAR(hit - lowest, 5.44f, 0.15f);
    EXPECT_EQ(Played(engine::HapticPreset::Failure), 1) << "one drop-back within 1.6 s";
    EXPECT_GT(Movement()._distanceTravelled, lowest) << "moving forward again";
    EXPECT_EQ(Count(), 10 - 3 - 3) << "both traps took their batteries";
}

TEST_F(LevelRunScenario, PassingOneGateOfAPairDisablesTheOther) {
    json pair = {{"name", "GatePair"},
                 {"position", {0, 0, 15}},
                 {"components",
                  {{{"type", "BinaryChoices"},
                    {"_collider01", "#pairPlus"},
                    {"_collider02", "#pairMinus"}}}},
                 {"children",
                  {{{"template", "templates/PlusGate.template.json"},
                    {"id", "pairPlus"},
                    {"position", {-1.9, 0, 0}},
                    {"components",
                     {{{"type", "Gates"},
                       {"SizeChangeParameter", 8},
                       {"_textMeshPro", "#pairPlus/Label"}}}}},
                   MinusGate("pairMinus", 1.9f, 0, -4)}}};
    WriteTestTrack(json::array({pair}));
    Load(TEST_TRACK, 10);
    Drag(-90); // about two units to the left, in front of the plus gate
    EXPECT_LT(Hole().transform().localPosition().x, -1.8f);
    RunTo(25);
    world.Step(60);
    engine::Transform* gates = nullptr;
    for (engine::GameObject* root : carrier->scene().GetRootGameObjects())
        if (root->name() == "GatePair") gates = &root->transform();
    ASSERT_NE(gates, nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(gates->GetChild(i).gameObject().GetComponent<engine::Collider>()->enabled())
            << gates->GetChild(i).gameObject().name();
    EXPECT_EQ(Count(), 10 + 8) << "only the gate passed counts";
    EXPECT_EQ(Played(engine::HapticPreset::Success), 1);
}

TEST_F(LevelRunScenario, ALossToZeroRaisesTheFailEventAndStopsTheRun) {
    json bombs = json::array();
    for (int i = 0; i < 3; ++i)
        bombs.push_back(Placed("Bomb" + std::to_string(i), "templates/NegativeObject.template.json",
                               0, 12 + 0.8f * float(i)));
    WriteTestTrack(bombs);
    Load(TEST_TRACK, 2);
    Drag(0);
    world.Step(300);
    EXPECT_EQ(Count(), -1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "failReached"), 1);
    const float stopped = Movement()._distanceTravelled;
    world.Step(30);
    EXPECT_EQ(Movement()._distanceTravelled, stopped) << "the fail event stops the carrier";
}

// The first level's finish, end screens and their wiring at z 40 of the test track, with the
// bar's saved count at `fill`, and `placed` added.
class FinishScenario : public LevelRunScenario {
protected:
    void PlaceFinish(float fill, json placed = json::array()) {
        json level1 = json::parse(std::ifstream(assets / LEVEL1));
        for (json object : level1["objects"]) {
            const std::string name = object.value("name", "");
            if (object.value("id", "") == "finish") {
                object["position"] = {0, 0, 40};
                object["rotation"] = {0, 0, 0};
            }
            if (object.value("id", "") == "finish" || name == "EndScreens" || name == "EndEvents")
                placed.push_back(object);
        }
        WriteTestTrack(placed);
        const auto model = assets / "models/Finish.asset.json";
        json finish = json::parse(std::ifstream(model));
        for (json& member : finish["subAssets"])
            if (member["id"] == "barCount") member["_value"] = fill;
        std::ofstream(model) << finish.dump(2);
    }
    engine::GameObject& Screen(const char* name) {
        for (engine::GameObject* root : engine::Scenes::GetActiveScene().GetRootGameObjects())
            if (root->name() == "EndScreens") return root->transform().Find(name)->gameObject();
        throw std::runtime_error("no end screens");
    }
    template <class T> korvane::MVVM::DataModelProperty<T>& Member(const std::string& key) {
        return *store.Find<korvane::MVVM::DataModelProperty<T>>(key);
    }
};

// Two batteries for a station of three slots: the count reaching 0 is the run's one fail; the
// station's lose events after it open the lose screen without failing the level again. The lose
// screen stays until its button is pressed.
TEST_F(FinishScenario, RunningOutAtAStationOpensTheLoseScreenAndFailsTheRunOnce) {
    PlaceFinish(0,
                json::array({Placed("Station", "templates/RocketStation.template.json", 0, 25)}));
    Load(TEST_TRACK, 2);
    Drag(0);
    world.Step(900);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Screen("LoseScreen").activeSelf());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "failReached"), 1);

    auto& input = engine::InputSystem::Current();
    input.Push(InputEvent::Key(InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
    world.Step(1);
    input.Push(InputEvent::Key(InputEvent::Kind::KeyUp, engine::KeyCode::Escape));
    world.Step(1);
    EXPECT_TRUE(Screen("LoseScreen").activeSelf())
        << "the back button does not close an end screen";
}

TEST_F(FinishScenario, ThreeBatteriesFillTheBarFourAttacksDefeatTheBossAndTheChestPays) {
    PlaceFinish(7);
    Load(TEST_TRACK, 5);
    auto& barCount = Member<float>("models/Finish.asset.json#barCount");
    auto& money = Member<int>("models/PlayerProgress.asset.json#money");
    const int moneyBefore = money.Value();
    const int bossIncome = Member<int>("models/Upgrades.asset.json#incomeBoss").Value();
    Drag(0);
    engine::GameObject& fight = Screen("FightScreen");
    int frames = 1500;
    while (frames-- > 0 && !fight.activeSelf()) world.Step(1);
    ASSERT_TRUE(fight.activeSelf()) << "the fight starts once the bar is full";
    EXPECT_EQ(Count(), 2) << "three of the five batteries flew";
    EXPECT_EQ(barCount.Value(), 10);

    auto& boss = Member<float>("models/Finish.asset.json#bossHP");
    for (int attack = 0; attack < 4; ++attack) {
        EXPECT_TRUE(fight.activeSelf()) << "attack " << attack;
        fight.GetComponent<game::FightMenu>()->InflictAttack();
        world.Step(50); // past the button's lock
    }
    EXPECT_EQ(boss.Value(), 100 - 4 * 30);
    EXPECT_FALSE(fight.activeSelf()) << "the defeat closes the fight screen";
    // The chest view, the lid and the coins' flight; the level's completion after them needs the
    // level manager of a real start-up (FinishLevelScenario). Gold glints rise as the lid opens.
    int glints = 0;
    for (int frame = 0; frame < 330; ++frame) {
        world.Step(1);
        for (const auto* system : engine::FindObjectsByType<engine::ParticleSystem>())
            if (system->gameObject().name() == "Coins")
                glints = std::max(glints, system->particleCount());
    }
    EXPECT_EQ(money.Value(), moneyBefore + bossIncome);
    EXPECT_GT(glints, 10) << "the chest's lid starts its glints";
}

TEST_F(FinishScenario, ARunThatLosesEveryBatteryShowsTheLoseScreen) {
    PlaceFinish(0, json::array({Placed("Bomb", "templates/NegativeObject.template.json", 0, 12)}));
    Load(TEST_TRACK, 1);
    Drag(0);
    world.Step(300);
    EXPECT_TRUE(Screen("LoseScreen").activeSelf());
}

// The game itself, with the first level's finish moved near the start and twenty batteries to
// start with: a drag starts the run, four taps on the attack button defeat the boss, and the win
// screen's button loads the next level.
TEST(FinishLevelScenario, TheWinButtonAfterTheBossFightLoadsTheNextLevel) {
    const auto root = engine::test::ScratchDir() / "finish-level";
    const auto assets = root / "assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(engine::test::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    json level1 = json::parse(std::ifstream(assets / LEVEL1));
    for (json& object : level1["objects"])
        if (object.value("id", "") == "finish") {
            object["position"] = {1.2, 0, 30};
            object["rotation"] = {0, 16, 0};
        }
    std::ofstream(assets / LEVEL1) << level1.dump(1);
    json run = json::parse(std::ifstream(assets / "models/HoleRun.asset.json"));
    for (json& member : run["subAssets"])
        if (member["id"] == "startBatteryCount") member["_value"] = 20;
    std::ofstream(assets / "models/HoleRun.asset.json") << run.dump(1);
    // Pixels from the bottom left of the 540x960 screen: the attack button is low in the middle,
    // the win screen's button a third of the way up.
    json events = json::array({{{"frame", 5}, {"type", "down"}, {"position", {270, 700}}},
                               {{"frame", 8}, {"type", "move"}, {"position", {272, 700}}},
                               {{"frame", 10}, {"type", "up"}, {"position", {272, 700}}}});
    for (int frame : {700, 760, 820, 880, 1300}) {
        const int y = frame == 1300 ? 330 : 100;
        events.push_back({{"frame", frame}, {"type", "down"}, {"position", {270, y}}});
        events.push_back({{"frame", frame + 2}, {"type", "up"}, {"position", {270, y}}});
    }
    std::ofstream(root / "taps.json") << json{{"events", events}}.dump();
    std::filesystem::create_directories(root / "data");
    auto result = engine::test::RunProcess(
        BATTERY_HOLE_EXE,
        {"--headless", "--assets", assets.string(), "--fixed-dt", "0.016666", "--frames", "1400",
         "--data-dir", (root / "data").string(), "--input-script", (root / "taps.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string all = result.out + result.errors;
    EXPECT_NE(all.find("After level completion: scenes/levels/Level1.scene.json"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Level after load: scenes/levels/Level2.scene.json"), std::string::npos)
        << all;
}

} // namespace

namespace {

// A station template on the test track with ten batteries: the hole stops at the wall, three
// batteries go into the slots, the device fires once, the upgrades' interactions income is paid
// through the flying income text and the run goes on.
class StationScenario : public LevelRunScenario {
protected:
    void RunThroughStation(const std::string& templateName) {
        WriteTestTrack(json::array(
            {Placed("Station", "templates/" + templateName + ".template.json", 0, 40)}));
        Load(TEST_TRACK, 10);
        auto& money = *store.Find<korvane::MVVM::DataModelProperty<int>>(
            "models/PlayerProgress.asset.json#money");
        const int moneyBefore = money.Value();
        const int income = store
                               .Find<korvane::MVVM::DataModelProperty<int>>(
                                   "models/Upgrades.asset.json#incomeInteractions")
                               ->Value();
        Drag(0);
        RunTo(30);
        int frames = 600;
        while (frames-- > 0 && Movement().MovementMultiply() > 0) world.Step(1);
        ASSERT_EQ(Movement().MovementMultiply(), 0) << "the hole stops at the station's wall";
        const float stoppedAt = Movement()._distanceTravelled;
        world.Step(360); // the glove's fill, stretches and pause take about 3.7 s
        EXPECT_EQ(Count(), 7) << "one battery per slot";
        EXPECT_EQ(Played(engine::HapticPreset::Success), 1) << "the device fired";
        EXPECT_EQ(money.Value(), moneyBefore + income)
            << "the interactions income, paid when the income text reaches the counter";
        EXPECT_GT(Movement()._distanceTravelled, stoppedAt + 2) << "the run goes on";
    }
};

TEST_F(StationScenario, ARocketStationTakesBatteriesFiresPaysAndTheRunGoesOn) {
    RunThroughStation("RocketStation");
}

TEST_F(StationScenario, AGloveStationDoesTheSameAndItsBrickWallBreaks) {
    RunThroughStation("GloveStation");
    engine::Transform* brick = nullptr;
    for (engine::GameObject* root : engine::Scenes::GetActiveScene().GetRootGameObjects())
        if (root->name() == "Station") brick = root->transform().Find("BrickWall/Brick00");
    ASSERT_NE(brick, nullptr);
    EXPECT_FALSE(brick->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
}

} // namespace

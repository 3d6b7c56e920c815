/*
 * Sets up everything a finish needs to be played through in a test. SetUp brings the level manager
 * to its first level, then loads the data model and makes the money on top of it; a test calls
 * MakeFinish afterwards, because the components are bound to properties found in the loaded store.
 * Events raised by the finish pass through the model and end as ids in `heard`, while an attack
 * comes back from the model as a call on the finish. Time moves on only as the test steps the
 * world, directly or through Wait.
 */
#pragma once
// A finish, a boss with the shipped boss animator and a fight screen over a running level
// manager (tests/korvane/SceneManagement's chain, first level loaded), with the finish's saved
// properties and events in a data model loaded from a scratch folder. The events raised are
// journalled in `heard` (all but "attack"); the fight screen's attack event is wired to the
// finish's SaberAttack, as the fight scene wires it.
#include "engine/assets/AssetStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/feedback/PoolableParticleImage.h"
#include "game/feedback/UiWorldLinkerHelper.h"
#include "game/finish/FightMenu.h"
#include "game/finish/FinishLine.h"
#include "game/menus/CurrencyContainer.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/Pooling/UniversalPoolObject.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/korvane/SceneManagement/LevelManagerFixture.h"
#include "tests/support/DataModelJson.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::test {

class FinishTest : public korvane::SceneManagement::test::LevelManagerTest {
protected:
    // Both the file's name in the scratch folder and the first part of a store key, as in
    // "Finish.asset.json#hp".
    static constexpr const char* MODEL = "Finish.asset.json";
    // LoadModel makes an event for each id here and SetUp journals all but "attack", so a new id
    // needs no other change to be heard.
    static constexpr const char* EVENTS[] = {"hp",      "defeated", "end",    "attack",
                                             "reached", "filled",   "noChest"};

    // Declared before the pool and the money, so it is destroyed after them; the money's currency
    // points to a property in this store.
    engine::AssetStore store;
    std::vector<std::string> heard;
    FinishLine* finish = nullptr;
    FightMenu* fight = nullptr;
    engine::ui::Button* attackButton = nullptr;
    engine::Animator* boss = nullptr;
    // Declared before `money`, whose pool reference holds this object's address, and therefore
    // destroyed after it.
    korvane::Pooling::UniversalPoolObject coinPool;
    game::CurrencyContainer money; // 100 at start

    void SetUp() override {
        LevelManagerTest::SetUp();
        // The count is static and would otherwise carry over from the test before.
        BatteryCountManager::ResetCount();
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        // The first scene has to be loaded before the scene manager starts. The frame and Settle
        // then let the level chain finish, so that a test begins inside a level.
        engine::Scenes::LoadSceneImmediate("Init");
        korvane::SceneManagement::SceneManager::Init();
        world.Step(1);
        Settle();
        // Comes before MakeMoney, which looks up the "money" property in the store.
        LoadModel();
        MakeMoney();
        // The listeners are added last, so nothing raised during the set-up is in the journal.
        // Comparing through std::string checks the text and not the pointers.
        for (const char* id : EVENTS)
            if (std::string(id) != "attack")
                Event(id).Invoked().Add([this, id] { heard.emplace_back(id); });
    }

    // The id must be one that LoadModel added, because the result is dereferenced at once.
    korvane::MVVM::DataModelEvent<>& Event(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelEvent<>>(std::string(MODEL) + "#" + id);
    }
    // T must match the type given in LoadModel: float for "fill" and "bossHP", std::int32_t for
    // "bossIncome" and "money".
    template <class T> korvane::MVVM::DataModelProperty<T>& Property(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelProperty<T>>(std::string(MODEL) + "#" + id);
    }
    korvane::MVVM::Property<float> FloatProperty(const std::string& id) {
        return korvane::MVVM::Property<float>(&Property<float>(id));
    }

    // The finish with its bar, saber (one inactive child: the blade's trail), boss and chest, and
    // the fight screen. Started by the next frame.
    FinishLine& MakeFinish(float price, float fill, float bossHP = 100, float damage = 30) {
        // Set before the finish exists, so it starts with a bar already filled this far, as after
        // an earlier run.
        Property<float>("fill").SetValue(fill);
        engine::GameObject& object = world.Create("Finish");
        // Inactive until all fields are set, so the component does not wake up half wired.
        object.SetActive(false);
        finish = &object.AddComponent<FinishLine>();
        finish->BatteriesPrice = price;
        finish->CurrentBatteriesCount = FloatProperty("fill");
        finish->_textMeshPro =
            world.Create("Price", object.transform()).AddComponent<engine::TextMesh>();
        finish->_textMeshPro02 =
            world.Create("Fill", object.transform()).AddComponent<engine::TextMesh>();
        finish->FlyObject = world.Create("BarTarget", object.transform()).transform();
        finish->FlyObject->SetLocalPosition({0, 3, 20});
        finish->_fill = world.Create("Bar", object.transform()).AddComponent<engine::ui::Image>();
        engine::GameObject& saber = world.Create("Saber", object.transform());
        world.Create("Trail", saber.transform()).SetActive(false);
        finish->Saber = saber.transform();
        finish->_bossHP = bossHP;
        finish->BossHPProperty = FloatProperty("bossHP");
        finish->_saberDdamage = damage;
        engine::GameObject& bossObject = world.Create("Boss", object.transform());
        world.Create("Model", bossObject.transform());
        boss = &bossObject.AddComponent<engine::Animator>();
        // The controller is found under its bare file name because LoadModel copies it next to the
        // model.
        boss->SetRuntimeAnimatorController(
            store.Find<engine::AnimatorController>("Boss.asset.json"));
        finish->_bossAnimator = *boss;
        engine::GameObject& chest = world.Create("Chest", object.transform());
        // Hidden at first, so a test can tell when the chest appears. Its transform doubles as the
        // place the reward comes from.
        chest.SetActive(false);
        finish->_chest = chest.transform();
        finish->_chestRewardPivot = chest.transform();
        finish->_chestRewardCurrency = money;
        finish->BossIncome =
            korvane::MVVM::Property<std::int32_t>(&Property<std::int32_t>("bossIncome"));
        // Only three events are bound here. "reached", "filled" and "noChest" exist in the model,
        // but a test that wants to hear them has to bind them to the finish itself.
        finish->_onBossHPChanged = korvane::MVVM::Event<>(&Event("hp"));
        finish->_onBossDefeated = korvane::MVVM::Event<>(&Event("defeated"));
        finish->EndEvent = korvane::MVVM::Event<>(&Event("end"));
        object.SetActive(true);

        engine::GameObject& screen = world.Create("FightScreen");
        // Unlike the finish, the screen is still inactive when this method returns, so the test
        // decides when the fight menu is enabled.
        screen.SetActive(false);
        attackButton = &screen.AddComponent<engine::ui::Button>();
        fight = &screen.AddComponent<FightMenu>();
        fight->_attackButton = *attackButton;
        fight->_saberAttack = korvane::MVVM::Event<>(&Event("attack"));
        // Each call of MakeFinish adds one more listener, and it reads `finish` when the event is
        // raised. Two calls in one test would make one attack strike twice, so call it once.
        Event("attack").Invoked().Add([this] { finish->SaberAttack(); });
        return *finish;
    }

    int CompletedLevels() { return manager.Data().CompletedLevelsCount.Value(); }
    // Seconds of 1/60 s frames, rounded up.
    void Wait(double seconds) { world.Step(int(seconds * 60 + 0.999)); }

private:
    // The money with a pool of coin bursts, a game camera and the interface linker.
    void MakeMoney() {
        engine::GameObject& burst =
            engine::GameObject::Create("CoinBurst", engine::SceneSystem::Current().AssetScene());
        burst.AddComponent<engine::ui::UIParticleImage>().lifetime = 0.1f;
        burst.AddComponent<game::PoolableParticleImage>();
        coinPool.SetName("Coins");
        coinPool._serializedTargetType.Set<game::PoolableParticleImage>();
        // The template is given through its transform, and the target type set above says which
        // component the pool is to hand out.
        coinPool._elementTemplate = engine::Ref<engine::Component>(burst.transform());
        // The pool is built in code and not loaded from a file, so the step that follows loading
        // is called by hand, after the fields are set and before Init.
        coinPool.OnAfterDeserialize();
        coinPool.Init();
        money.SetName("Money");
        money.currency = korvane::MVVM::Property<int>(&Property<int>("money"));
        money.attractorPoolFX =
            korvane::Pooling::PoolObjectReference<game::PoolableParticleImage>(&coinPool);
        auto& camera = world.Create<engine::Camera>("Main Camera");
        // Nothing keeps the linker in a variable: its creation makes it
        // UiWorldLinkerHelper::instance, where other code can find it.
        world.Create<game::UiWorldLinkerHelper>("UI")._gameCameraRef.SetDirectReference(&camera);
    }

    void LoadModel() {
        engine::test::DataModelJson model("finish");
        for (const char* id : EVENTS) model.Add(id, "VoidEvent");
        model.Add("fill", "FloatProperty", 0.0);
        model.Add("bossHP", "FloatProperty", 0.0);
        model.Add("bossIncome", "IntProperty", 50);
        model.Add("money", "IntProperty", 100);
        const auto dir = engine::test::ScratchDir() / "finish";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the store reads it.
        std::ofstream(dir / MODEL) << model.ToJson().dump(2);
        // The scratch folder may still hold the copy of an earlier test, and without the overwrite
        // option copy_file fails on an existing file.
        std::filesystem::copy_file(engine::test::AssetsDir() / "animators" / "Boss.asset.json",
                                   dir / "Boss.asset.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // Comes last because both files must be in the folder when it is read.
        store.LoadAll(dir);
    }
};

} // namespace game::test

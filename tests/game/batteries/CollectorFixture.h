#pragma once
// A hole with its collector, the way the hole template puts them together:
//   Carrier
//     Hole      BatteryCountManager, HoleSizeChanger (scales Hole: 1 + 0.1 per battery, max 3),
//               HoleFeedback on its rim renderer
//       Collector   SizeChangeVisual (quiet window 0.5 s), kinematic body, trigger sphere
//     PopUpSpawn    where the pop-ups appear
// and a pop-up template in the dormant asset scene. Things to collect are made on the collector,
// so they enter its trigger in the next physics step.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/batteries/HoleSizeChanger.h"
#include "game/batteries/ResultPopUp.h"
#include "game/batteries/SizeChangeVisual.h"
#include "game/feedback/HoleFeedback.h"
#include "game/gates/Gates.h"
#include "game/obstacles/Battery.h"
#include "game/obstacles/HoleSizeChangeObject.h"
#include "game/obstacles/NegativeObject.h"
#include "game/obstacles/Trap.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/game/batteries/RunModelFixture.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <string>

namespace game::test {

// The helpers are public so a table of cases can say what the hole touches.
class CollectorTest : public engine::test::WorldTest {
public:
    RunModelFixture model;
    engine::Material rimMaterial{"Rim"};
    engine::Transform* carrier = nullptr;
    engine::Transform* hole = nullptr;
    engine::Transform* spawn = nullptr;
    BatteryCountManager* manager = nullptr;
    HoleFeedback* feedback = nullptr;
    SizeChangeVisual* collector = nullptr;

    // Builds the hole starting the run with `startCount` batteries and lets it start.
    void BuildHole(std::int32_t startCount) {
        BatteryCountManager::ResetCount();
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        model.Property<std::int32_t>("startCount").SetValue(startCount);

        carrier = &world.Create("Carrier").transform();
        carrier->SetPosition({0, 0, 5});
        engine::GameObject& holeObject = world.Create("Hole", *carrier);
        holeObject.SetActive(false);
        hole = &holeObject.transform();
        manager = &holeObject.AddComponent<BatteryCountManager>();
        model.Wire(*manager);
        auto& changer = holeObject.AddComponent<HoleSizeChanger>();
        changer._hole = *hole;
        changer.MinSize = korvane::MVVM::Property<float>(&model.Property<float>("minSize"));
        changer.MaxSize = korvane::MVVM::Property<float>(&model.Property<float>("maxSize"));
        changer._startBatteryCount =
            korvane::MVVM::Property<std::int32_t>(&model.Property<std::int32_t>("startCount"));
        changer.ChangeCoefficient = 0.1f;
        changer._tweenChangeSizeTime = 0.1f;
        auto& rim = holeObject.AddComponent<engine::MeshRenderer>();
        rim.SetSharedMaterials({&rimMaterial});
        feedback = &holeObject.AddComponent<HoleFeedback>();
        feedback->_holeMaterial.Renderer = rim;

        engine::GameObject& spawnObject = world.Create("PopUpSpawn", *carrier);
        spawnObject.transform().SetLocalPosition({0, 2, 1});
        spawnObject.transform().SetLocalEulerAngles({30, 0, 0});
        spawn = &spawnObject.transform();

        engine::GameObject& collectorObject = world.Create("Collector", *hole);
        collectorObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        collectorObject.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        collector = &collectorObject.AddComponent<SizeChangeVisual>();
        collector->_delay = 0.5f;
        collector->_holeFeedback = *feedback;
        collector->_resultPopUp = MakePopUpTemplate();
        collector->_spawnPopUpTransform = *spawn;
        collector->_minSize = changer.MinSize;
        collector->_maxSize = changer.MaxSize;

        holeObject.SetActive(true);
        world.Step(2);
        model.heard.clear();
    }

    static ResultPopUp& MakePopUpTemplate() {
        engine::GameObject& root =
            engine::GameObject::Create("PopUp", engine::SceneSystem::Current().AssetScene());
        auto& popUp = root.AddComponent<ResultPopUp>();
        for (const bool positive : {true, false}) {
            engine::GameObject& variant =
                engine::GameObject::Create(positive ? "Positive" : "Negative", root.transform());
            variant.SetActive(false);
            engine::GameObject& text = engine::GameObject::Create("Text", variant.transform());
            auto& mesh = text.AddComponent<engine::TextMesh>();
            (positive ? popUp.PositiveTransform : popUp.NegativeTransform) = variant.transform();
            (positive ? popUp.TextPositive : popUp.TextNegative) = mesh;
        }
        return popUp;
    }

    // Something with a collider at the collector, carrying component T.
    template <class T> T& Touch(const std::string& name) {
        engine::GameObject& object = world.Create(name);
        object.transform().SetPosition(collector->transform().position());
        object.SetActive(false);
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
        T& component = object.AddComponent<T>();
        object.SetActive(true);
        return component;
    }
    Gates& TouchGate(std::int32_t parameter) {
        engine::GameObject& object = world.Create("Gate");
        object.transform().SetPosition(collector->transform().position());
        object.SetActive(false);
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
        auto& gate = object.AddComponent<Gates>();
        gate.SizeChangeParameter = parameter;
        gate._textMeshPro = object.AddComponent<engine::TextMesh>();
        object.SetActive(true);
        return gate;
    }
    // A trap found on the parent of the collider the hole touches.
    void TouchTrap(std::int32_t minusBatteryValue) {
        engine::GameObject& trap = world.Create("Trap");
        trap.AddComponent<Trap>().MinusBatteryValue = minusBatteryValue;
        engine::GameObject& spikes = world.Create("Spikes", trap.transform());
        spikes.transform().SetPosition(collector->transform().position());
        spikes.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
    }
    void TouchSizeChange(float value) {
        Touch<HoleSizeChangeObject>("SizeChange").ChangeValue = value;
    }

    // Seconds of 1/60 s frames, rounded to whole frames.
    void Wait(double seconds) { world.Step(int(seconds * 60 + 0.5)); }

    std::vector<ResultPopUp*> PopUps() const { return engine::FindObjectsByType<ResultPopUp>(); }
    engine::Color Emission() const {
        return feedback->_holeMaterial.GetColor(HoleFeedback::EMISSION_FEEDBACK_COLOR);
    }
};

} // namespace game::test

/*
 * Wires a small playable scene in its constructor and records what the game code sends out. A test
 * makes a station with MakeStation, moves the hole onto it with HoleAt and lets frames pass; the
 * reaction component on the hole then works with the battery template, the counter and the money
 * properties held here. Haptics and events are gathered by handlers into played and raised, which
 * Played and Raised read back, while SeatedIn looks at the scene itself. The records run from
 * construction on and are not cleared between steps.
 */
#pragma once
// A hole on a carrier that follows a straight track, with the station reaction, a flying battery
// template and the run's money model, and builders for stations: a rocket station or a glove
// station with a slot row, its trigger (wall or not) and indicators. The hole stands apart from
// the carrier, so moving it by hand decides what it touches.
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/hole/Hole.h"
#include "game/movement/ForwardMovement.h"
#include "game/stations/Accumulator.h"
#include "game/stations/FlyingBattery.h"
#include "game/stations/Glove.h"
#include "game/stations/Interaction.h"
#include "game/stations/InteractionsReactManager.h"
#include "game/stations/Restricition.h"
#include "game/stations/Rocket.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace game::test {

// Components keep pointers to the events and properties in this struct, and the handlers capture
// its address. It must therefore stay where it was built and outlive the stepping of its world.
struct StationRig {
    // Given to the reaction as its tween time, so a test can derive its waits from it:
    // Frames(kFlight) is int(0.9 * 60 + 0.5) = 54 frames.
    static constexpr float kFlight = 0.9f; // _tweenDuration

    explicit StationRig(engine::test::World& run) : world(run) {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        // The count is reset through the class, not an instance, so it is shared by the whole
        // process and would otherwise carry over from an earlier test. The haptics switch on the
        // next line is global in the same way.
        BatteryCountManager::ResetCount();
        engine::Haptics::SetEnabled(true);
        listening = engine::Haptics::played().Connect(
            [this](engine::HapticPreset preset) { played.push_back(preset); });

        auto& path = world.Create<korvane::Core::Path>("Track");
        // 41 points one unit apart. The first and last act as control points, so the usable track
        // runs from about z = 1 to z = 39.
        for (int z = 0; z <= 40; ++z) path.AddPoint(0, 0, float(z));
        // Sits on the path's own object, where it finds the path without a reference being
        // assigned.
        auto& track = path.gameObject().AddComponent<PathCatmullRomConverter>();
        engine::GameObject& carrier = world.Create("Carrier");
        auto& body = carrier.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        movement = &carrier.AddComponent<ForwardMovement>();
        movement->_rigidbody = engine::Ref<engine::Rigidbody>(&body);
        movement->_path.SetDirectReference(&track);
        movement->_movementSpeed = 1;
        movement->StartMove(false);

        engine::GameObject& template_ = world.Create("FlyingBattery");
        // Far below the track, so the template does not get in the way of the hole or the
        // stations.
        template_.transform().SetPosition({0, -50, 0});
        world.Create("Model", template_.transform());
        engine::GameObject& light = world.Create("Light", template_.transform());
        // Starts off, so a light found on has been switched on during the test.
        light.SetActive(false);
        battery = &template_.AddComponent<FlyingBattery>();
        battery->LightVFXTransform = engine::Ref<engine::Transform>(&light.transform());

        holeObject = &world.Create("Hole");
        // kAway is declared further down, but default member initialisers run before the
        // constructor body, so it already has its value here.
        holeObject->transform().SetPosition(kAway);
        holeObject->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        holeObject->AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        hole = &holeObject->AddComponent<Hole>();
        counter = &holeObject->AddComponent<BatteryCountManager>();
        counter->_onFailReached = korvane::MVVM::Event<>(&fail);
        spawn = &world.Create("Spawn", holeObject->transform());
        spawn->transform().SetLocalPosition({0, 1, 0});
        react = &holeObject->AddComponent<InteractionsReactManager>();
        react->_batteryCountManager = engine::Ref<BatteryCountManager>(counter);
        react->_forwardMovement = engine::Ref<ForwardMovement>(movement);
        react->Battery = engine::Ref<FlyingBattery>(battery);
        react->_tweenDuration = kFlight;
        react->_batterySpawnTransform = engine::Ref<engine::Transform>(&spawn->transform());
        react->_hole = engine::Ref<Hole>(hole);
        react->_onLooseReached = korvane::MVVM::Event<>(&loose);
        react->Money = korvane::MVVM::Property<int>(&money);
        react->InteractionsIncome = korvane::MVVM::Property<int>(&income);
        react->OnMoneySumChanged = korvane::MVVM::Event<>(&moneyChanged);
        // Starting values are set before the counting handlers are attached, so nothing raised
        // during the wiring shows up in raised.
        income.SetValue(25);
        money.SetValue(100);
        // The loop variable is a pointer and is captured by value, so each handler keeps its own
        // event's address as its key. The map entry appears, starting from zero, the first time
        // that event is raised.
        for (auto* event : {&fail, &loose, &moneyChanged, &ended})
            event->Invoked().Add([this, event] { ++raised[event]; });
        // Runs one frame with the hole still away, so tests begin with a scene that has already
        // been updated once.
        world.Step();
    }

    enum class Device { Rocket, Glove };
    // The defaults describe a rocket station with three slots and a wall, halfway along the track.
    // A test names only the fields it wants to differ.
    struct StationSpec {
        Device device = Device::Rocket;
        int slots = 3;
        bool hasWall = true;
        int direction = Accumulator::kPinRight;
        bool hasIndicator = false;
        engine::Vector3 position{0, 0, 20};
    };

    // A station: slots one unit apart along x above it, its trigger, its device and indicators.
    Accumulator& MakeStation(const StationSpec& spec) {
        engine::GameObject& object = world.Create("Station");
        object.SetActive(false); // the station takes its slots when it wakes
        object.transform().SetPosition(spec.position);
        engine::GameObject& slots = world.Create("Slots", object.transform());
        // Slots sit at local (i, 2, 0). Three slots on the default station are therefore at (0, 2,
        // 20), (1, 2, 20) and (2, 2, 20).
        for (int i = 0; i < spec.slots; ++i)
            world.Create("Slot" + std::to_string(i), slots.transform())
                .transform()
                .SetLocalPosition({float(i), 2, 0});
        engine::GameObject& indicators = world.Create("Indicators", object.transform());
        // One indicator per slot, in the same order and all off. They exist whatever HasIndicator
        // says, so a test can also check that they stay off.
        for (int i = 0; i < spec.slots; ++i)
            world.Create("Indicator", indicators.transform()).SetActive(false);
        engine::GameObject& trigger = world.Create("Trigger", object.transform());
        // Centred on the station and reaching one unit to each side: the default station's box
        // covers z 19 to 21. The trigger flag is on the hole's sphere.
        trigger.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        trigger.AddComponent<Interaction>().HasWall = spec.hasWall;

        auto& station = object.AddComponent<Accumulator>();
        station._batteriesTransform = engine::Ref<engine::Transform>(&slots.transform());
        station.Direction = spec.direction;
        // Station and device share one object, so the object to interact with is the station's
        // own.
        station.InteractionObject = engine::Ref<engine::GameObject>(&object);
        station.HasIndicator = spec.hasIndicator;
        station._indicators = engine::Ref<engine::Transform>(&indicators.transform());
        if (spec.device == Device::Rocket) {
            auto& rocket = object.AddComponent<Rocket>();
            // Both device kinds report to the same event, so Raised(ended) counts finished
            // interactions whichever device was built.
            rocket._onInteractionEnded = korvane::MVVM::Event<>(&ended);
            rocket._flyOutLocalPosition = {0, 30, 0};
        } else {
            engine::GameObject& up = world.Create("GloveUp", object.transform());
            up.transform().SetLocalPosition({0, 5, 0});
            station.GloveUpPos = engine::Ref<engine::Transform>(&up.transform());
            engine::GameObject& helix = world.Create("Helix", object.transform());
            auto& glove = object.AddComponent<Glove>();
            glove._helix = engine::Ref<engine::Transform>(&helix.transform());
            // 12 frames at 60 a second, much shorter than a battery's flight.
            glove._tweenDuration = 0.2f;
            glove._onInteractionEnded = korvane::MVVM::Event<>(&ended);
            glove._flyOutLocalPosition = {0, 0, 30};
        }
        object.SetActive(true);
        return station;
    }

    // Places the hole directly, without passing through the space between, then runs the frames.
    // It stays there afterwards; call again with kAway to take it off a station.
    void HoleAt(engine::Vector3 position, int frames) {
        holeObject->transform().SetPosition(position);
        world.Step(frames);
    }
    // Frames covering `seconds` of play.
    static int Frames(float seconds) { return int(seconds * 60.0f + 0.5f); }

    long Played(engine::HapticPreset preset) const {
        return std::count(played.begin(), played.end(), preset);
    }
    // Looks the event up by address, so pass the rig's own member and not a copy. An event not
    // raised yet has no entry and gives 0.
    int Raised(const korvane::MVVM::VoidEvent& event) const {
        auto found = raised.find(&event);
        return found == raised.end() ? 0 : found->second;
    }
    // Looks at the station's direct children in child order. The slot row, indicators and trigger
    // are children too, but have no FlyingBattery and are skipped; a battery parented deeper, such
    // as under a slot, would not be found.
    std::vector<FlyingBattery*> SeatedIn(const Accumulator& station) const {
        std::vector<FlyingBattery*> seated;
        for (int i = 0; i < station.transform().childCount(); ++i)
            if (auto* b =
                    station.transform().GetChild(i).gameObject().GetComponent<FlyingBattery>())
                seated.push_back(b);
        return seated;
    }

    // 120 units from the default station, so a hole resting here touches nothing the rig builds.
    const engine::Vector3 kAway{0, 0, -100};

    engine::test::World& world;
    std::vector<engine::HapticPreset> played;
    engine::Connection listening;
    korvane::MVVM::VoidEvent fail, loose, moneyChanged, ended;
    korvane::MVVM::IntProperty money, income;
    std::map<const korvane::MVVM::VoidEvent*, int> raised;
    ForwardMovement* movement = nullptr;
    // The template handed to the reaction, not one of the batteries that SeatedIn returns.
    FlyingBattery* battery = nullptr;
    engine::GameObject* holeObject = nullptr;
    engine::GameObject* spawn = nullptr;
    Hole* hole = nullptr;
    BatteryCountManager* counter = nullptr;
    InteractionsReactManager* react = nullptr;
};

} // namespace game::test

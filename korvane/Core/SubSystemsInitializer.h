#pragma once
// Starts the subsystems listed in the subsystems settings: Init() on each before the first scene
// loads, then, after it loaded, a per-frame driver on the object "subsystems_updater" that hands
// itself to each subsystem, drives their start and per-frame callbacks, and calls Destory() on
// each, in list order, when it is destroyed at the end of the application.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "korvane/Core/IUpdater.h"
#include "korvane/Core/SubSystem.h"

#include <string_view>
#include <vector>

namespace korvane::Core {

class SubSystemsInitializer {
public:
    using UpdateCallback = Core::UpdateCallback;
    using StartCallback = Core::StartCallback;
    using IUpdater = Core::IUpdater;

    class Updater final : public engine::Component, public IUpdater {
    public:
        std::vector<engine::Ref<SubSystem>> _subSystems;
        engine::Event<void()> onUpdate;
        engine::Event<void()> onStart;

        // Called by SpawnInstance only: copies the list, keeps the object across scene loads and
        // calls SetupRefrences on each subsystem in list order.
        void Init();

        void AddOnUpdate(UpdateCallback callback) override { onUpdate.Add(std::move(callback)); }
        void RemoveOnUpdate(const UpdateCallback& callback) override { onUpdate.Remove(callback); }
        void AddOnStart(StartCallback callback) override { onStart.Add(std::move(callback)); }
        void RemoveOnStart(const StartCallback& callback) override { onStart.Remove(callback); }

    protected:
        void Start() override;
        void Update() override;
        void OnDestroy() override;
    };

    static constexpr const char* UPDATER_NAME = "subsystems_updater";

    // Start-up hook before the first scene loads. Throws for an empty entry of the list; the
    // entries before it stay initialised.
    static void InitializeSubsystems();
    // Start-up hook after the first scene loads.
    static void SpawnInstance();
    // Writes nothing.
    static void Log(std::string_view message) {}
};

} // namespace korvane::Core

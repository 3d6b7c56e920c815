#include "korvane/Core/SubSystemsInitializer.h"

#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/Core/SubSystemsProjectSettings.h"

#include <fmt/format.h>

namespace korvane::Core {

namespace {
// Reading a settings asset that was never loaded is a configuration error; it is reported as one
// instead of dereferencing an empty slot.
SubSystemsProjectSettings& Settings() {
    SubSystemsProjectSettings* settings = SubSystemsProjectSettings::Get();
    if (!settings)
        throw engine::InvalidOperationException(
            "No SubSystemsProjectSettings asset is loaded; add one to the assets folder.");
    return *settings;
}
} // namespace

void SubSystemsInitializer::InitializeSubsystems() {
    SubSystemsProjectSettings& settings = Settings();
    // The length is read on every step: a subsystem's Init may change the list.
    for (std::size_t i = 0; i < settings._subSystems.size(); ++i) {
        SubSystem* subSystem = settings._subSystems[i].Get();
        if (!subSystem)
            throw engine::NullReferenceException(
                fmt::format("SubSystem at index {0} is null! Check your project settings.", i));
        subSystem->Init();
    }
}

void SubSystemsInitializer::SpawnInstance() {
    engine::GameObject& object = engine::GameObject::Create(UPDATER_NAME);
    object.AddComponent<Updater>().Init();
}

void SubSystemsInitializer::Updater::Init() {
    _subSystems.assign(Settings().begin(), Settings().end());
    engine::DontDestroyOnLoad(gameObject());
    for (auto& subSystem : _subSystems) subSystem->SetupRefrences(*this);
}

void SubSystemsInitializer::Updater::Start() {
    if (onStart.HasSubscribers()) onStart.Invoke();
}

void SubSystemsInitializer::Updater::Update() {
    if (onUpdate.HasSubscribers()) onUpdate.Invoke();
}

void SubSystemsInitializer::Updater::OnDestroy() {
    for (auto& subSystem : _subSystems) subSystem->Destory();
}

} // namespace korvane::Core

ENGINE_STARTUP_HOOK(BeforeSceneLoad, korvane::Core::SubSystemsInitializer::InitializeSubsystems);
ENGINE_STARTUP_HOOK(AfterSceneLoad, korvane::Core::SubSystemsInitializer::SpawnInstance);

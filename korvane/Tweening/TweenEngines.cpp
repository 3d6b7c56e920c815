/*
 * Keeps the table from update type to engine and fills it at start-up. The start-up hook creates
 * one scene object and adds the engines to it with capacities from the settings; GetEngine then
 * finds them by a search through the table. The table holds plain pointers, so an engine has to
 * leave it through Unregister when it is destroyed, as TweenEngineComponent::OnDestroy does.
 */
#include "korvane/Tweening/TweenEngines.h"

#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"
#include "engine/scene/Scenes.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/FixedStepEngine.h"
#include "korvane/Tweening/FrameEngine.h"
#include "korvane/Tweening/LateFrameEngine.h"
#include "korvane/Tweening/SegmentedEngine.h"
#include "korvane/Tweening/TweeningProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::Tweening {

std::vector<std::pair<UpdateType, ITweenEngine*>>& TweenEngines::updateTypeToEngine() {
    // A function-local static is built on first use, whatever order other files initialise in. The
    // vector keeps the order of registration, which EnumerateEngines passes on.
    static std::vector<std::pair<UpdateType, ITweenEngine*>> engines;
    return engines;
}

const TweeningProjectSettings& TweenEngines::Settings() {
    if (const TweeningProjectSettings* loaded = TweeningProjectSettings::Get()) return *loaded;
    // Built only when a call finds no loaded settings. The lookup is repeated on every call, so
    // settings loaded later take over from these defaults.
    static const TweeningProjectSettings defaults;
    return defaults;
}

void TweenEngines::InitRuntimeEngines() {
    // Entries left from an earlier call would make Register throw on the first engine, whose type
    // would still be listed.
    updateTypeToEngine().clear();
    engine::GameObject& object = engine::GameObject::Create(ENGINE_OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    const TweeningProjectSettings& settings = Settings();
    CreateEngine<FrameEngine>(object, settings.UpdateCapacity());
    CreateEngine<FixedStepEngine>(object, settings.FixedCapacity());
    CreateEngine<LateFrameEngine>(object, settings.LateCapacity());
    CreateEngine<SegmentedEngine>(object, settings.SegmentedCapacity());
}

ITweenEngine& TweenEngines::GetEngine(UpdateType updateType) {
    for (const auto& [type, registered] : updateTypeToEngine())
        if (type == updateType) return *registered;
    throw engine::KeyNotFoundException(fmt::format(
        "The given key '{0}' was not present in the dictionary.", UpdateTypeName(updateType)));
}

std::vector<ITweenEngine*> TweenEngines::EnumerateEngines() {
    // A snapshot: StopAllTweens can walk it while callbacks add or remove registry entries. It
    // does not keep the engines themselves alive.
    std::vector<ITweenEngine*> engines;
    for (const auto& entry : updateTypeToEngine()) engines.push_back(entry.second);
    return engines;
}

void TweenEngines::StopAllTweens(bool invokeCallbacks) {
    for (ITweenEngine* registered : EnumerateEngines()) registered->StopAll(invokeCallbacks);
}

void TweenEngines::Register(ITweenEngine& created) {
    auto& engines = updateTypeToEngine();
    const UpdateType type = created.updateType();
    // Compared by type, not by engine, and before the table changes. CreateEngine has already
    // added and initialised the component when this throws.
    if (std::any_of(engines.begin(), engines.end(),
                    [&](const auto& entry) { return entry.first == type; }))
        throw engine::ArgumentException(
            fmt::format("An item with the same key has already been added. Key: {0}",
                        UpdateTypeName(type)),
            "key");
    engines.emplace_back(type, &created);
}

void TweenEngines::Unregister(ITweenEngine& leaving) {
    // Matched by address, so an engine that was refused by Register removes nothing and the listed
    // engine of its type stays.
    std::erase_if(updateTypeToEngine(),
                  [&](const auto& entry) { return entry.second == &leaving; });
}

} // namespace korvane::Tweening

// Runs ahead of the first scene, so tweens pushed by that scene's objects already find their
// engines.
ENGINE_STARTUP_HOOK(BeforeSceneLoad, korvane::Tweening::TweenEngines::InitRuntimeEngines);

KORVANE_REGISTER_TYPE(korvane::Tweening::TweenEngineComponent, engine::Component, Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::EngineBase, korvane::Tweening::TweenEngineComponent,
                      Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::FrameEngine, korvane::Tweening::EngineBase, Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::FixedStepEngine, korvane::Tweening::EngineBase, Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::LateFrameEngine, korvane::Tweening::EngineBase, Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::SegmentedEngine, korvane::Tweening::TweenEngineComponent,
                      Tweening);

/*
 * Turns seven static events of the level manager into log lines, each a label followed by a scene
 * path. OnEnable keeps the connection of each subscription and OnDisable drops them together, so
 * logging lasts as long as the component is enabled.
 */
#include "korvane/SceneManagement/WorldGraphEventsLogger.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <string>

namespace korvane::SceneManagement {

namespace {
// The handle can be null, for instance when a level is completed while none is loaded.
std::string PathOf(const SceneHandle* handle) {
    return handle ? handle->Path() : std::string("(none)");
}

auto HandleLine(std::string what) {
    // The label is captured by copy because the callback outlives the call that makes it.
    return [what](WorldGraphManager& manager, SceneHandle* handle) {
        SceneManager::Log(what + " " + PathOf(handle), manager, engine::LogType::Log);
    };
}

// Same line as HandleLine, for events that also pass a scene; the scene itself is not logged.
auto SceneLine(std::string what) {
    return [what](WorldGraphManager& manager, SceneHandle* handle, engine::Scene) {
        SceneManager::Log(what + " " + PathOf(handle), manager, engine::LogType::Log);
    };
}
} // namespace

void WorldGraphEventsLogger::OnEnable() {
    using W = WorldGraphManager;
    _connections.push_back(
        W::Environment().BeforeLoad.Connect(HandleLine("Environment before load:")));
    _connections.push_back(
        W::Environment().AfterLoad.Connect(SceneLine("Environment after load:")));
    _connections.push_back(W::Level().BeforeLoad.Connect(HandleLine("Level before load:")));
    _connections.push_back(W::Level().AfterLoad.Connect(SceneLine("Level after load:")));
    _connections.push_back(W::BeforeLevelCompletion.Connect(SceneLine("Before level completion:")));
    _connections.push_back(W::AfterLevelCompletion.Connect(SceneLine("After level completion:")));
    _connections.push_back(W::BeforeLevelReload.Connect(SceneLine("Before level reload:")));
}

// Relies on a connection ending its subscription when destroyed. Without the clear, enabling again
// would log each event twice.
void WorldGraphEventsLogger::OnDisable() { _connections.clear(); }

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphEventsLogger, engine::Component,
                      SceneManagement);

/*
 * Shows the state of WorldGraphManager on screen and passes button presses to its static Try
 * calls, while seven event handlers write what happens to the log. OnEnable connects the handlers
 * and keeps their connections in _connections until OnDisable clears them. OnGUI stores nothing
 * between calls: it asks the manager afresh each time, so the labels follow the current level and
 * environment.
 */
#include "korvane/SceneManagement/WorldGraphManagerGUI.h"

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/ui/immediate/GUI.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <fmt/format.h>

#include <string>

namespace korvane::SceneManagement {

namespace {

using W = WorldGraphManager;

std::string TextOf(const SceneHandle* handle) {
    return handle ? handle->ToString() : std::string();
}

void Write(const W& manager, const std::string& message) {
    engine::Log::Info(
        fmt::format("<b><color=yellow>{0}</color></b>: {1}", manager.ToString(), message));
}

// `what` holds {0} for the handle.
auto HandleLine(const char* what) {
    // The lambda keeps only the pointer, so the text must outlive the connection; the string
    // literals passed in OnEnable do. fmt::runtime is needed because the format is not known at
    // compile time here.
    return [what](W& manager, SceneHandle* handle) {
        Write(manager, fmt::format(fmt::runtime(what), TextOf(handle)));
    };
}

// `what` holds {0} for the handle and {1} for the scene.
auto SceneLine(const char* what) {
    return [what](W& manager, SceneHandle* handle, engine::Scene scene) {
        Write(manager, fmt::format(fmt::runtime(what), TextOf(handle), scene.name()));
    };
}

std::string NameOf(const SceneHandle* handle) { return handle ? handle->name() : std::string(); }

std::string NameOf(const std::optional<engine::Scene>& scene) {
    // An absent scene and one that is no longer valid both give an empty name, so the label shows
    // just its caption.
    return scene && scene->IsValid() ? scene->name() : std::string();
}

} // namespace

const WorldGraphManagerGUI::Styles& WorldGraphManagerGUI::Defaults() {
    // Built on the first call and shared by every later one, so the styles are not rebuilt on each
    // OnGUI.
    static const Styles styles = [] {
        Styles made{engine::GUIStyle::label(), engine::GUIStyle::button()};
        made.lableStyle.fontSize = 36;
        made.buttonStyle.fontSize = 36;
        return made;
    }();
    return styles;
}

void WorldGraphManagerGUI::OnEnable() {
    _connections.push_back(
        W::Level().BeforeLoad.Connect(HandleLine("Before level loaded. Handle {0}")));
    _connections.push_back(
        W::Level().AfterLoad.Connect(SceneLine("After level loaded. Handle {0}, scene {1}")));
    _connections.push_back(
        W::Environment().BeforeLoad.Connect(HandleLine("Before environment loaded. Handle {0}")));
    _connections.push_back(W::Environment().AfterLoad.Connect(
        SceneLine("After environment loaded. Handle {0}, scene {1}")));
    _connections.push_back(W::BeforeLevelCompletion.Connect(
        SceneLine("Before level completed. Handle {0}, scene {1}")));
    _connections.push_back(
        W::AfterLevelCompletion.Connect(SceneLine("After level completed. Handle {0}, scene {1}")));
    _connections.push_back(
        W::BeforeLevelReload.Connect(SceneLine("Before level reload. Handle {0}, scene {1}")));
}

// Empties the list so that the next OnEnable starts from none; otherwise each enable would add
// seven more connections to those already held.
void WorldGraphManagerGUI::OnDisable() { _connections.clear(); }

void WorldGraphManagerGUI::OnGUI() {
    const Styles& styles = Defaults();
    // The start position is never drawn at, because next() moves down before it returns: the first
    // button sits at y 160 and the eighth and last row at y 930. Rows are 100 high with a step of
    // 110, which leaves a gap of 10.
    engine::Rect row(50, 50, 800, 100);
    auto next = [&row]() -> const engine::Rect& {
        row.y += 110;
        return row;
    };
    // The presses are handled before the labels below are built, so those labels already read the
    // state the call left behind.
    if (engine::GUI::Button(next(), "Load next", styles.buttonStyle)) W::TryLoadNextLevel();
    if (engine::GUI::Button(next(), "Reload", styles.buttonStyle)) W::TryReloadLevel();
    if (engine::GUI::Button(next(), "Complete", styles.buttonStyle)) W::TryCompleteLevel();
    engine::GUI::Label(next(), "Loaded level scene: " + NameOf(W::Level().Scene()),
                       styles.lableStyle);
    engine::GUI::Label(next(), "Loaded level handle: " + NameOf(W::Level().Handle()),
                       styles.lableStyle);
    engine::GUI::Label(next(), "Loaded environment scene: " + NameOf(W::Environment().Scene()),
                       styles.lableStyle);
    engine::GUI::Label(next(), "Loaded environment handle: " + NameOf(W::Environment().Handle()),
                       styles.lableStyle);
    const W* manager = W::CurrentManager();
    engine::GUI::Label(next(),
                       "Current graph manager: " + (manager ? manager->name() : std::string()),
                       styles.lableStyle);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphManagerGUI, engine::Component,
                      SceneManagement);

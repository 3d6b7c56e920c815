/*
 * Raises onBeforeAutoSave when the interval elapses or the application loses focus, pauses or
 * quits, each under its own setting. Every trigger passes through InvokeSave, which drops it while
 * saveAllowed is false.
 */
#include "korvane/Saving/AutoSaver.h"

#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"

namespace korvane::Saving {

void AutoSaver::Initialize(const AutosavingSettings& settings) {
    _settings = settings;
    engine::DontDestroyOnLoad(gameObject());
}

void AutoSaver::InvokeSave() {
    if (saveAllowed) onBeforeAutoSave.Invoke();
}

void AutoSaver::Update() { Advance(engine::Time::deltaTime()); }

void AutoSaver::Advance(double scaledSeconds) {
    // While disabled, the timer keeps the time it has gathered.
    if (!_settings.autosaveInterval.enabled) return;
    // The timer runs on while saving is not allowed; only the save itself is skipped.
    _timePassed += scaledSeconds;
    if (_timePassed >= _settings.autosaveInterval.value) {
        // Drops any excess instead of carrying it over: at 10.4 with an interval of 10, counting
        // restarts from 0.
        _timePassed = 0;
        InvokeSave();
    }
}

void AutoSaver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && _settings.onApplicationLooseFocus && !engine::Application::isEditor())
        InvokeSave();
}

void AutoSaver::OnApplicationPause(bool paused) {
    if (paused && _settings.onApplicationPause) InvokeSave();
}

void AutoSaver::OnApplicationQuit() {
    if (_settings.onApplicationQuit) InvokeSave();
}

} // namespace korvane::Saving

/*
 * Stops the game by setting the time scale to 0 and puts the earlier scale back on resuming.
 * Update turns Escape into Pause or Resume. The _paused flag makes a repeated call do nothing, so
 * a second Pause cannot save 0 as the scale to return to.
 */
#include "game/menus/PauseScreen.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Time.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "korvane/Components/Menu.h"

namespace game {

void PauseScreen::Awake() {
    if (_panel) _panel->SetActive(false);
}

void PauseScreen::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Tested before the menus, so Escape ends a pause even while a menu is open.
    if (_paused)
        Resume();
    else if (!EscapeClosesAScreen())
        Pause();
}

// Does nothing unless paused, so a time scale set elsewhere is kept.
void PauseScreen::OnDisable() { Resume(); }

bool PauseScreen::EscapeClosesAScreen() {
    for (korvane::Components::Menu* menu : engine::FindObjectsByType<korvane::Components::Menu>())
        if (menu->enabled() && menu->ClosesOnEscape() && menu->IsOpen()) return true;
    return false;
}

void PauseScreen::Pause() {
    if (_paused) return;
    _paused = true;
    // Read before the line below overwrites it: a game running at 0.5 continues at 0.5.
    _timeScaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    // A drag under way would go on steering under the panel: its pointer has the touchpad.
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        for (const engine::Touch& touch : input->touches())
            input->Push(engine::InputEvent::Pointer(engine::InputEvent::Kind::PointerCancel,
                                                    touch.fingerId, touch.position));
    if (_panel) _panel->SetActive(true);
}

void PauseScreen::Resume() {
    if (!_paused) return;
    _paused = false;
    engine::Time::SetTimeScale(_timeScaleBefore);
    if (_panel) _panel->SetActive(false);
}

void PauseScreen::Reflect(engine::Reflector& r) { r.Field("_panel", _panel); }

} // namespace game

GAME_REGISTER_COMPONENT(game::PauseScreen);
ENGINE_REGISTER_METHOD(game::PauseScreen, Resume);
ENGINE_REGISTER_METHOD(game::PauseScreen, Pause);

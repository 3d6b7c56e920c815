/*
 * Holds the latest drag as one scaled amount per axis until the next drag or the release replaces
 * it; the getters hand that amount out once. Each axis has its own last-read value, so reading one
 * leaves the other unread.
 */
#include "game/hole/Touchpad.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

namespace {
// Remembers the raw value, not the returned one: with 1.22 held, three readings give 1.22, 0, 0.
float DeliverOnce(float current, float& previouslyRead) {
    const float reading = current != previouslyRead ? current : 0.0f;
    previouslyRead = current;
    return reading;
}
} // namespace

float Touchpad::GetHorizontal() { return DeliverOnce(_horizontalValue, _previousHorizontalValue); }

float Touchpad::GetVertical() { return DeliverOnce(_vertivalValue, _previousVerticalValue); }

void Touchpad::OnPointerDown(engine::ui::PointerEventData&) {}

void Touchpad::OnDrag(engine::ui::PointerEventData& eventData) {
    // With sensitivity 20, a 10 pixel drag gives 10 * 0.0061 * 20 = 1.22.
    _horizontalValue = eventData.delta.x * kPixelScale * sensitivity;
    _vertivalValue = eventData.delta.y * kPixelScale * sensitivity;
    StartLevelOnce();
}

void Touchpad::OnPointerUp(engine::ui::PointerEventData&) {
    StartLevelOnce();
    _horizontalValue = 0;
    _vertivalValue = 0;
}

void Touchpad::StartLevelOnce() {
    if (_levelStarted) return;
    // Set before the event is raised, so a handler that gets back here does not raise it again.
    _levelStarted = true;
    // A touchpad without a level-start event still steers (a menu's preview, a test).
    if (_onLevelStarted.HasReference()) _onLevelStarted.Invoke();
}

void Touchpad::Reflect(engine::Reflector& r) {
    r.Field("sensitivity", sensitivity);
    r.Field("_horizontalValue", _horizontalValue);
    r.Field("_vertivalValue", _vertivalValue);
    r.Field("_previousHorizontalValue", _previousHorizontalValue);
    r.Field("_previousVerticalValue", _previousVerticalValue);
    r.Field("_levelStarted", _levelStarted);
    r.Field("_onLevelStarted", _onLevelStarted);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Touchpad);

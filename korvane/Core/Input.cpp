/*
 * Offers pointer, swipe and key queries as static functions over one shared pointer state. Sample
 * refreshes that state from the engine's input, and the lower-case getters read it back through
 * Sampled, while pointerScreenPosition and the button and key queries ask the engine directly. The
 * queries pass through Use, which creates the InputEngine object on first need in a run and clears
 * the state of the run before.
 */
#include "korvane/Core/Input.h"

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/Core/InputEngine.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace korvane::Core {

// Members with "Screen" in their name are in pixels; the other vectors are fractions of the screen
// size, except pointerOffsetFromCenter, which is -1 to 1 across the screen.
struct Input::PointerState {
    engine::Vector2 pointerPosition{0, 0};
    engine::Vector2 lastPointerPosition{0, 0};
    engine::Vector2 pointerDelta{0, 0};
    engine::Vector2 pointerSwipeDelta{0, 0};
    engine::Vector2 lastPointerSwipedPosition{0, 0};
    engine::Vector2 pointerOffsetFromCenter{0, 0};
    engine::Vector2 lastPointerScreenPosition{0, 0};
    engine::Vector2 pointerScreenDelta{0, 0};
    engine::Vector2 pointerSwipeScreenDelta{0, 0};
    engine::Vector2 lastPointerSwipedScreenPosition{0, 0};
    bool pointerPressedLastFrame = false;
};

Input::PointerState& Input::Stored() {
    static PointerState state;
    return state;
}

namespace {

// Per run: a new run (a test's fresh world) finds this reference dead, makes a new engine and
// starts from zero again.
engine::Ref<InputEngine> sharedEngine;

// Converted to float so that the divisions by it keep their fractions.
engine::Vector2 ScreenSize() {
    return {float(engine::Screen::width()), float(engine::Screen::height())};
}

} // namespace

const Input::PointerState& Input::Sampled() {
    // Static because a reference to it is returned.
    static const PointerState idle;
    Use();
    return sharedEngine ? Stored() : idle; // no run: nothing was sampled for it
}

void Input::Use() {
    if (sharedEngine) return;
    const engine::Runtime* run = engine::Runtime::CurrentOrNull();
    // Outside a run, or while one shuts down, no object is created, so a late query cannot add one
    // to a world being torn down.
    if (!run || run->ShuttingDown()) return;
    // Cleared together with the new engine, so the first deltas of a run are not measured from the
    // last run's positions.
    Stored() = PointerState{};
    engine::GameObject& object = engine::GameObject::Create(InputEngine::OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    sharedEngine = engine::Ref<InputEngine>(object.AddComponent<InputEngine>());
}

void Input::Sample() {
    PointerState& state = Stored();
    const engine::Vector2 screenPosition = pointerScreenPosition();
    state.pointerPosition = screenPosition / ScreenSize();
    // Deltas are taken before the last positions are overwritten further down; in the other order
    // they would be zero.
    state.pointerDelta = state.pointerPosition - state.lastPointerPosition;
    state.pointerScreenDelta = screenPosition - state.lastPointerScreenPosition;
    // The press is tested before the hold, so the press frame only sets the starting point. The
    // jump from where the previous swipe ended is never counted as a swipe.
    if (PointerPressed()) {
        state.lastPointerSwipedPosition = state.pointerPosition;
        state.lastPointerSwipedScreenPosition = screenPosition;
    } else if (PointerPressing()) {
        state.pointerSwipeDelta = state.pointerPosition - state.lastPointerSwipedPosition;
        state.lastPointerSwipedPosition = state.pointerPosition;
        state.pointerSwipeScreenDelta = screenPosition - state.lastPointerSwipedScreenPosition;
        state.lastPointerSwipedScreenPosition = screenPosition;
    } else if (PointerUp()) {
        state.pointerSwipeDelta = {0, 0};
        state.pointerSwipeScreenDelta = {0, 0};
    }
    state.lastPointerPosition = state.pointerPosition;
    state.lastPointerScreenPosition = screenPosition;
    // Maps 0..1 to -1..1: on a 1920 x 1080 screen the pixel (960, 540) is (0.5, 0.5) and gives (0,
    // 0), while (0, 0) gives (-1, -1).
    state.pointerOffsetFromCenter = 2.0f * state.lastPointerPosition - engine::Vector2(1, 1);
    // Kept for Swipe, which pairs it with the live button state.
    state.pointerPressedLastFrame = PointerPressing();
}

engine::Vector2 Input::pointerPosition() { return Sampled().pointerPosition; }
engine::Vector2 Input::lastPointerPosition() { return Sampled().lastPointerPosition; }
engine::Vector2 Input::pointerDelta() { return Sampled().pointerDelta; }
engine::Vector2 Input::pointerSwipeDelta() { return Sampled().pointerSwipeDelta; }
engine::Vector2 Input::lastPointerSwipedPosition() { return Sampled().lastPointerSwipedPosition; }
engine::Vector2 Input::pointerOffsetFromCenter() { return Sampled().pointerOffsetFromCenter; }
engine::Vector2 Input::lastPointerScreenPosition() { return Sampled().lastPointerScreenPosition; }
engine::Vector2 Input::pointerScreenDelta() { return Sampled().pointerScreenDelta; }
engine::Vector2 Input::pointerSwipeScreenDelta() { return Sampled().pointerSwipeScreenDelta; }
engine::Vector2 Input::lastPointerSwipedScreenPosition() {
    return Sampled().lastPointerSwipedScreenPosition;
}
bool Input::pointerPressedLastFrame() { return Sampled().pointerPressedLastFrame; }

engine::Vector2 Input::pointerScreenPosition() {
    Use();
    const engine::Vector3 position = engine::Input::mousePosition();
    return {position.x, position.y};
}

bool Input::PointerPressed() {
    Use();
    return engine::Input::GetMouseButtonDown(0);
}
bool Input::PointerPressing() {
    Use();
    return engine::Input::GetMouseButton(0);
}
bool Input::PointerUp() {
    Use();
    return engine::Input::GetMouseButtonUp(0);
}

// Not clamped: on a 1920 x 1080 screen (480, 270) gives (0.25, 0.25), and a point off the screen
// falls outside 0..1.
engine::Vector2 Input::ScreenPointToViewport(engine::Vector2 screenPoint) {
    Use();
    return screenPoint / ScreenSize();
}
engine::Vector2 Input::ViewportPointToScreen(engine::Vector2 viewportPoint) {
    Use();
    return viewportPoint * ScreenSize();
}

bool Input::Swipe(engine::Vector3 axis, float threshold) {
    if (!pointerPressedLastFrame() || !PointerPressing()) return false;
    const engine::Vector2 delta = pointerDelta();
    // The axis masks the movement: {1, 0, 0} keeps x only. The length then drops the sign, so both
    // directions pass.
    const engine::Vector3 along(axis.x * delta.x, axis.y * delta.y, 0);
    // The threshold is a fraction of the screen: moving 240 of 1920 pixels since the previous
    // sample is 0.125 and passes 0.1.
    return std::clamp(threshold, 0.0f, 1.0f) < glm::length(along);
}
bool Input::HorizontalSwipe(float threshold) { return Swipe({1, 0, 0}, threshold); }
bool Input::VerticalSwipe(float threshold) { return Swipe({0, 1, 0}, threshold); }
bool Input::UpSwipe(float threshold) {
    // The second test picks the direction: at threshold 0.1 a y of -0.2 passes the length test but
    // fails here.
    return VerticalSwipe(threshold) && pointerDelta().y > threshold;
}
bool Input::BottomSwipe(float threshold) {
    // The length test has already ruled out small moves, so for thresholds from 0 to 1 this leaves
    // only downward ones: at 0.1, a y of 0.2 fails and -0.2 passes. LeftSwipe works the same way
    // on x.
    return VerticalSwipe(threshold) && pointerDelta().y < threshold;
}
bool Input::RightSwipe(float threshold) {
    return HorizontalSwipe(threshold) && pointerDelta().x > threshold;
}
bool Input::LeftSwipe(float threshold) {
    return HorizontalSwipe(threshold) && pointerDelta().x < threshold;
}

// Key state does not come from the sample, but Use still runs, so a key query can be what starts
// the InputEngine.
bool Input::GetKeyDown(engine::KeyCode key) {
    Use();
    return engine::Input::GetKeyDown(key);
}
bool Input::GetKey(engine::KeyCode key) {
    Use();
    return engine::Input::GetKey(key);
}
bool Input::GetKeyUp(engine::KeyCode key) {
    Use();
    return engine::Input::GetKeyUp(key);
}

} // namespace korvane::Core

#pragma once
// The framework's pointer service: the primary pointer (the first touch, or the left mouse
// button) sampled once per frame, in normalised screen units (0..1 across the screen, origin
// bottom-left) and in pixels, with its movement since the previous frame, its movement during a
// press (the swipe deltas) and simple swipe tests; keyboard queries are forwarded.
//
// The first use in a run creates the object "input" (kept across scene loads) with the
// InputEngine, which samples at the end of every frame from the next one on; during a frame every
// sampled value is therefore the previous frame's (see InputEngine.h), while the pointer state
// and pointerScreenPosition are live. Until the first sampling, and with no run (or one shutting
// down, in which nothing is created), every sampled value is zero and the pointer reads idle.
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace korvane::Core {

class InputEngine;

class Input {
public:
    static constexpr float SWIPE_THRESHOLD = 0.01f;
    // What the swipe tests without an argument use. Process-wide: a new run does not reset it.
    static inline float swipeThreshold = SWIPE_THRESHOLD;

    // Sampled, normalised.
    static engine::Vector2 pointerPosition();
    static engine::Vector2 lastPointerPosition();
    static engine::Vector2 pointerDelta();
    static engine::Vector2 pointerSwipeDelta();
    // Where the press started or where the previous held frame left the pointer.
    static engine::Vector2 lastPointerSwipedPosition();
    // -1..1 on each axis, 0 at the centre.
    static engine::Vector2 pointerOffsetFromCenter();
    // Sampled, pixels.
    static engine::Vector2 lastPointerScreenPosition();
    static engine::Vector2 pointerScreenDelta();
    static engine::Vector2 pointerSwipeScreenDelta();
    static engine::Vector2 lastPointerSwipedScreenPosition();
    // The pointer was held when the previous sampling ran.
    static bool pointerPressedLastFrame();

    // Live, not sampled: the pointer in pixels now.
    static engine::Vector2 pointerScreenPosition();
    // This frame's primary pointer: went down, is held, was released.
    static bool PointerPressed();
    static bool PointerPressing();
    static bool PointerUp();

    static engine::Vector2 ScreenPointToViewport(engine::Vector2 screenPoint);
    static engine::Vector2 ViewportPointToScreen(engine::Vector2 viewportPoint);

    // Held since the previous frame and moved along axis (x and y weigh pointerDelta's axes) by
    // more than threshold (clamped to 0..1).
    static bool Swipe(engine::Vector3 axis, float threshold);
    static bool HorizontalSwipe(float threshold = swipeThreshold);
    static bool VerticalSwipe(float threshold = swipeThreshold);
    // The direction tests compare the signed movement with threshold as given.
    static bool UpSwipe(float threshold = swipeThreshold);
    static bool BottomSwipe(float threshold = swipeThreshold);
    static bool RightSwipe(float threshold = swipeThreshold);
    static bool LeftSwipe(float threshold = swipeThreshold);

    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKey(engine::KeyCode key);
    static bool GetKeyUp(engine::KeyCode key);

private:
    friend class InputEngine;
    struct PointerState;
    // Makes this run's sampling object when there is none yet.
    static void Use();
    // This run's sampled state; all zero with no run.
    static const PointerState& Sampled();
    static PointerState& Stored();
    // One frame's sampling (InputEngine calls it).
    static void Sample();
};

} // namespace korvane::Core

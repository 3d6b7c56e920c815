#pragma once
// The input state of one run: touches, the mouse, keys and the screen. At the frame loop's Input
// stage it polls its sources and applies their events, so everything read during the frame (Input,
// Screen) is that frame's picture. Tests may Push events directly; they apply at the next frame.
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"
#include "engine/loop/Runtime.h"
#include "engine/math/Rect.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class InputSystem final : public RuntimeExtension {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    explicit InputSystem(Runtime& runtime);
    // The current run's (made on first use); throws InvalidOperationException with no run.
    static InputSystem& Current();
    static InputSystem* CurrentOrNull();

    // The source must outlive its registration (RemoveSource) or the run.
    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);
    // Keeps the source for the rest of the run.
    void AdoptSource(std::unique_ptr<InputSource> source);
    void Push(const InputEvent& event) { _pending.push_back(event); }

    // Applies the sources' and pushed events (the Input stage calls it).
    void BeginFrame(int frame);

    const std::vector<Touch>& touches() const { return _touches; }
    Vector2 mousePosition() const { return _mousePosition; }
    // The wheel notches of this frame.
    Vector2 mouseScrollDelta() const { return _mouseScrollDelta; }
    bool MouseButton(int button) const { return Valid(button) && _mouseHeld[button]; }
    bool MouseButtonDown(int button) const { return Valid(button) && _mouseDown[button]; }
    bool MouseButtonUp(int button) const { return Valid(button) && _mouseUp[button]; }
    bool Key(KeyCode key) const { return Index(key) >= 0 && _keysHeld[Index(key)]; }
    bool KeyDown(KeyCode key) const { return Index(key) >= 0 && _keysDown[Index(key)]; }
    bool KeyUp(KeyCode key) const { return Index(key) >= 0 && _keysUp[Index(key)]; }
    bool AnyKey() const;

    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    // Also resets the safe area to the whole screen.
    void SetScreenSize(int width, int height);
    Rect safeArea() const { return _safeArea; }
    void SetSafeArea(Rect area) { _safeArea = area; }

private:
    static constexpr int kKeySlots = 512;
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static int Index(KeyCode key) { return int(key) >= 0 && int(key) < kKeySlots ? int(key) : -1; }
    void Apply(const InputEvent& event);
    void PressButton(int button);
    void ReleaseButton(int button);
    Touch* FindTouch(int id);

    std::vector<InputSource*> _sources;
    std::vector<std::unique_ptr<InputSource>> _owned;
    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _applying;
    std::vector<Touch> _touches;
    Vector2 _mousePosition{0, 0};
    Vector2 _mouseScrollDelta{0, 0};
    std::array<bool, 3> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    std::array<bool, kKeySlots> _keysHeld{}, _keysDown{}, _keysUp{};
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    Rect _safeArea{0, 0, float(kDefaultWidth), float(kDefaultHeight)};
};

} // namespace engine

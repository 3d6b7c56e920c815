#pragma once
// Turns the frame's touches (pointer 0 is the mouse and the first finger) into pointer events on
// the interface: each press goes to the topmost graphic under the pointer over all canvases
// (later canvases and later siblings first; graphics under a group that does not block raycasts
// let it through), then to the nearest object on the way up that handles it. It delivers pointer
// down, pointer up, click (released over the pressed handler, not cancelled, not taken over by a
// drag of another object), and begin drag, drag and end drag once the pointer moves
// pixelDragThreshold pixels from the press. Runs early in Update, so handlers act in that frame.
//   { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/PointerEventData.h"

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem final : public Component {
public:
    // The most recently enabled event system, or nullptr.
    static EventSystem* current();

    // How far, in screen pixels, a pointer moves from its press before a drag begins.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // The topmost graphic taking the pointer at a screen point, over every canvas laid out now.
    bool TryRaycast(Vector2 screenPoint, RaycastResult& result) const;
    // Whether that pointer is down over a graphic of the interface now.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    int ExecutionOrder() const override { return -1000; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    struct Pointer {
        int id = 0;
        Vector2 position{0, 0};
        Vector2 pressPosition{0, 0};
        Vector2 lastDragPosition{0, 0};
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<Camera> camera;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
    };

    Pointer* Find(int id);
    PointerEventData DataFor(const Pointer& pointer, GameObject* current) const;
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, bool cancelled);

    int _pixelDragThreshold = 10;
    std::vector<Pointer> _pointers;
};

} // namespace engine::ui

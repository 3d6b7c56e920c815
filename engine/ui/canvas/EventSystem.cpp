/*
 * Follows each touch from press to release in a Pointer record and turns it into handler calls.
 * Update matches touches to records by finger id and runs Press for a new one, then Move, then
 * Release if the touch is ending. Press raycasts and fixes the objects that take the press and the
 * drag; Move works only with those, while Release raycasts again to decide on the click. Hits come
 * from the root canvases of CanvasSystem, and delivery goes through ExecuteEvents.
 */
#include "engine/ui/canvas/EventSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDocuments.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "engine/ui/canvas/ExecuteEvents.h"
#include "engine/ui/canvas/Graphic.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::ui::EventSystem, engine::Component, "EventSystem",
                     "engine.UI.EventSystem", "engine");

namespace engine::ui {
namespace {

// An element document over the canvas (the debug panel) that took the press keeps it to itself.
bool DocumentTookPrimaryPointer() {
    const UIDocuments* documents = UIDocuments::CurrentOrNull();
    return documents && documents->PrimaryPointerTaken();
}

Ref<EventSystem> g_current;

} // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

void EventSystem::OnEnable() {
    g_current = this;
    _pointers.reserve(10);
}

void EventSystem::OnDisable() {
    // Presses in flight end without their release: a later enable starts from fresh touches.
    _pointers.clear();
    // With A enabled and then B, disabling A must leave B current. Disabling B clears the current
    // one without going back to A.
    if (g_current == this) g_current.Reset();
}

bool EventSystem::TryRaycast(Vector2 screenPoint, RaycastResult& result) const {
    result = {};
    CanvasSystem* canvases = CanvasSystem::CurrentOrNull();
    if (!canvases) return false;
    const auto roots = canvases->rootCanvases();
    // The roots come lowest sortingOrder first, so walking backwards asks the topmost canvas first
    // and the first hit wins.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (const Canvas::Element* hit = (*it)->Raycast(screenPoint)) {
            result = {&hit->graphic->gameObject(), hit->graphic, *it};
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Touch& touch : InputSystem::Current().touches()) {
        if (touch.fingerId != pointerId) continue;
        RaycastResult hit;
        return TryRaycast(touch.position, hit);
    }
    return false;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& pointer : _pointers)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

// Builds a fresh snapshot for an event; delta and clickCount are left for the caller to fill in.
// current is the object under the pointer, or nullptr where the caller made no raycast.
PointerEventData EventSystem::DataFor(const Pointer& pointer, GameObject* current) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.pressEventCamera = pointer.camera.Get();
    data.pointerCurrentRaycast = current;
    data.pointerPress = pointer.press.Get();
    data.pointerDrag = pointer.drag.Get();
    data.dragging = pointer.dragging;
    data.eligibleForClick = pointer.eligibleForClick;
    return data;
}

void EventSystem::Update() {
    const auto& touches = InputSystem::Current().touches();
    for (Pointer& pointer : _pointers) pointer.seen = false;
    for (const Touch& touch : touches) {
        Pointer* pointer = Find(touch.fingerId);
        const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A touch that began (or began and ended within this frame) is a new press; one that was
        // already down before this system listened is not ours.
        const bool pressing = !pointer && (touch.phase == TouchPhase::Began || ending);
        if (!pointer && !pressing) continue;
        // A refused press makes no record, so the moves of that touch in later frames find none
        // and are skipped.
        if (pressing && touch.fingerId == 0 && DocumentTookPrimaryPointer()) continue;
        if (pressing) {
            _pointers.push_back({});
            pointer = &_pointers.back();
            pointer->id = touch.fingerId;
            pointer->position = touch.position;
            Press(*pointer);
        }
        pointer->seen = true;
        pointer->position = touch.position;
        // Moving before releasing lets the drag target get the final position before it hears the
        // end. A touch first seen as already ended runs all three steps in this pass, so a quick
        // tap can still click.
        Move(*pointer);
        if (ending) {
            Release(*pointer, touch.phase == TouchPhase::Canceled);
            // Hands the record to the erase below, so a later touch with the same finger id starts
            // as a new press.
            pointer->seen = false;
        }
    }
    // Ended pointers, and any whose touch vanished without an end.
    std::erase_if(_pointers, [](const Pointer& pointer) { return !pointer.seen; });
}

void EventSystem::Press(Pointer& pointer) {
    RaycastResult hit;
    // A miss leaves hit empty. The record is kept all the same, with no press or drag target, and
    // the calls below do nothing for a null object.
    TryRaycast(pointer.position, hit);
    pointer.pressPosition = pointer.position;
    pointer.lastDragPosition = pointer.position;
    pointer.camera = hit.canvas ? hit.canvas->eventCamera() : nullptr;
    pointer.eligibleForClick = true;
    pointer.dragging = false;

    // Taken before press and drag are set, so OnPointerDown sees both as null.
    PointerEventData data = DataFor(pointer, hit.gameObject);
    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit.gameObject);
    ExecuteEvents::Execute(press, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still has to be remembered as pressed, or Release would
    // have nothing to compare its click handler with.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    pointer.press = press;
    // The drag target is chosen by IDragHandler alone; an object with only IBeginDragHandler or
    // IEndDragHandler is not found here.
    pointer.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.gameObject);
}

void EventSystem::Move(Pointer& pointer) {
    GameObject* drag = pointer.drag.Get();
    if (!drag) return;
    if (!pointer.dragging) {
        const Vector2 moved = pointer.position - pointer.pressPosition;
        const float threshold = float(_pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives exactly 100 and begins the drag.
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        pointer.dragging = true;
        PointerEventData begin = DataFor(pointer, nullptr);
        // lastDragPosition is still the press position here and is only advanced below, so the
        // begin event and the first drag event both carry the whole movement since the press.
        begin.delta = pointer.position - pointer.lastDragPosition;
        ExecuteEvents::Execute(drag, begin, &IBeginDragHandler::OnBeginDrag);
        // Another object takes the pointer over from the pressed one: it hears the release now
        // and gets no click.
        if (GameObject* press = pointer.press.Get(); press && press != drag) {
            PointerEventData up = DataFor(pointer, nullptr);
            ExecuteEvents::Execute(press, up, &IPointerUpHandler::OnPointerUp);
            pointer.press.Reset();
        }
        // An object that is both pressed and dragged stays eligible, so it can still be clicked at
        // the end of its own drag.
        if (pointer.press.Get() != drag) pointer.eligibleForClick = false;
    }
    if (pointer.position == pointer.lastDragPosition) return;
    PointerEventData data = DataFor(pointer, nullptr);
    data.delta = pointer.position - pointer.lastDragPosition;
    pointer.lastDragPosition = pointer.position;
    // Read again instead of reusing drag, because the begin-drag and pointer-up handlers may have
    // run since.
    if (GameObject* target = pointer.drag.Get())
        ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& pointer, bool cancelled) {
    RaycastResult hit;
    TryRaycast(pointer.position, hit);
    PointerEventData data = DataFor(pointer, hit.gameObject);
    // Null if a drag took the pointer over; the pressed object has heard its pointer up by then
    // and does not get a second one.
    GameObject* press = pointer.press.Get();
    ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    // The pointer up above is sent for a cancelled touch too, but the click is not. The nearest
    // click handler under the release must be the very object that was pressed.
    if (!cancelled && press && press == clickHandler && pointer.eligibleForClick) {
        data.clickCount = 1;
        ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
    }
    if (GameObject* drag = pointer.drag.Get(); drag && pointer.dragging) {
        // A new snapshot, so changes that the up or click handlers made to data do not reach the
        // end-drag event.
        PointerEventData end = DataFor(pointer, hit.gameObject);
        ExecuteEvents::Execute(drag, end, &IEndDragHandler::OnEndDrag);
    }
    pointer.press.Reset();
    pointer.drag.Reset();
    pointer.dragging = false;
}

void EventSystem::Reflect(Reflector& r) { r.Field("pixelDragThreshold", _pixelDragThreshold); }

} // namespace engine::ui

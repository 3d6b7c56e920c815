/*
 * Connects pointer input, layout and the clock for one tree. Picking lays out first when the tree
 * is dirty, so hits are tested against current rectangles. A press dispatches to listeners and
 * then captures the nearest clickable element, which receives that pointer's moves and release
 * wherever they happen, until it is released, detached or disabled. Because listeners can change
 * the tree during a dispatch, captured elements and the generation counter are checked again after
 * callbacks.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

namespace engine {

Panel::Panel(Vector2 size)
    : _visualTree(std::make_unique<VisualElement>("PanelRoot")), _size(size),
      _measureText(&LayoutPass::ApproximateText) {
    _visualTree->_panel = this;
}

Panel::~Panel() = default;

void Panel::SetSize(Vector2 size) {
    if (size == _size) return;
    _size = size;
    _dirty = true;
}

void Panel::SetTextMeasurer(LayoutPass::TextMeasurer measure) {
    // An empty function falls back to the approximation, so layout can call the measurer without
    // checking it.
    _measureText =
        measure ? std::move(measure) : LayoutPass::TextMeasurer(&LayoutPass::ApproximateText);
    _dirty = true;
}

void Panel::Layout() {
    if (!_dirty) return;
    // Cleared first: binding list rows during the pass marks the tree again, and the pass has
    // already taken that into account.
    _dirty = false;
    // Styles come first because arranging reads the resolved values.
    _resolver.ResolveSubtree(*_visualTree);
    LayoutPass pass(_resolver, _measureText);
    pass.Arrange(*_visualTree, {0, 0, _size.x, _size.y});
    _dirty = false;
}

void Panel::Update(float deltaSeconds) {
    // Laying out before the tick lets the captured element compare the pointer with its current
    // rectangle.
    Layout();
    _time += deltaSeconds;
    if (_captured) _captured->OnTick(_time);
}

VisualElement* Panel::PickIn(VisualElement& element, Vector2 position) {
    if (element.resolvedStyle().display == DisplayStyle::None) return nullptr;
    // Children are tried before their parent and the last one first, matching what lies on top.
    // They are tested even if the position is outside the parent's rectangle or the parent ignores
    // picking.
    for (int i = element.childCount() - 1; i >= 0; --i)
        if (VisualElement* hit = PickIn(element.ElementAt(i), position)) return hit;
    if (element.pickingMode() == PickingMode::Position && element.layout().Contains(position))
        return &element;
    return nullptr;
}

VisualElement* Panel::Pick(Vector2 position) {
    Layout();
    VisualElement* hit = PickIn(*_visualTree, position);
    // A hit on the top element alone counts as hitting nothing.
    return hit == _visualTree.get() ? nullptr : hit;
}

Vector2 Panel::MoveDelta(Vector2 position, int pointerId) {
    auto found = std::find_if(_lastPositions.begin(), _lastPositions.end(),
                              [&](const auto& entry) { return entry.first == pointerId; });
    // A pointer's first event has no movement; after (10, 10), an event at (14, 13) gives (4, 3).
    if (found == _lastPositions.end()) {
        _lastPositions.emplace_back(pointerId, position);
        return {0, 0};
    }
    Vector2 delta = position - found->second;
    found->second = position;
    return delta;
}

// Bubbles the event from target up to the top; answers the nearest enabled clickable element on
// the way (nullptr if none, or if the tree changed under the dispatch).
VisualElement* Panel::Dispatch(Event<void(PointerEvent&)> VisualElement::*event,
                               VisualElement* target, Vector2 position, int pointerId) {
    // The path is collected before any listener runs, so the route stays fixed even if a listener
    // changes the tree.
    _path.clear();
    for (VisualElement* at = target; at; at = at->parent()) _path.push_back(at);
    VisualElement* clickable = nullptr;
    for (VisualElement* at : _path)
        if (at->IsClickable() && at->enabledInHierarchy()) {
            clickable = at;
            break;
        }
    PointerEvent pointer;
    pointer.position = position;
    pointer.deltaPosition = MoveDelta(position, pointerId);
    pointer.pointerId = pointerId;
    pointer.target = target;
    const unsigned generation = _generation;
    for (VisualElement* at : _path) {
        if (!at->enabledInHierarchy()) continue;
        pointer.currentTarget = at;
        (at->*event).Invoke(pointer);
        // Must come before anything else touches the path, whose remaining pointers may be gone
        // once an element was detached.
        if (_generation != generation) return nullptr;
        if (pointer.propagationStopped) break;
    }
    return clickable;
}

bool Panel::PointerDown(Vector2 position, int pointerId) {
    VisualElement* target = Pick(position);
    if (_captured && pointerId == _capturePointer) return true;
    // Forgets where the pointer hovered before, so the press reports no movement.
    _lastPositions.erase(
        std::remove_if(_lastPositions.begin(), _lastPositions.end(),
                       [&](const auto& entry) { return entry.first == pointerId; }),
        _lastPositions.end());
    if (!target) return false;
    VisualElement* clickable = Dispatch(&VisualElement::pointerDown, target, position, pointerId);
    // One element is captured at a time. A second pointer still reaches listeners, but doesn't
    // press anything.
    if (clickable && !_captured) {
        _captured = clickable;
        _capturePointer = pointerId;
        _pointerPosition = position;
        clickable->OnPress();
    }
    return true;
}

bool Panel::PointerMove(Vector2 position, int pointerId) {
    const bool holds = _captured && pointerId == _capturePointer;
    VisualElement* target = holds ? _captured : Pick(position);
    if (holds) _pointerPosition = position;
    if (!target) {
        // Records the position even over nothing, so the next delta starts from here.
        MoveDelta(position, pointerId);
        return false;
    }
    // Read before Dispatch, which overwrites the stored position with the new one.
    const Vector2 before = LastPosition(pointerId).value_or(position);
    Dispatch(&VisualElement::pointerMove, target, position, pointerId);
    if (holds && _captured) _captured->OnDrag(position - before);
    return true;
}

bool Panel::PointerUp(Vector2 position, int pointerId) {
    const bool holds = _captured && pointerId == _capturePointer;
    VisualElement* target = holds ? _captured : Pick(position);
    if (target) Dispatch(&VisualElement::pointerUp, target, position, pointerId);
    _lastPositions.erase(
        std::remove_if(_lastPositions.begin(), _lastPositions.end(),
                       [&](const auto& entry) { return entry.first == pointerId; }),
        _lastPositions.end());
    // The listeners may have detached or disabled it, which released it already.
    if (holds && _captured) {
        // The capture ends before OnRelease runs, so that callback already sees no captured
        // element.
        VisualElement* pressed = std::exchange(_captured, nullptr);
        pressed->OnRelease();
        Layout();
        // A click needs the release to land inside the element as laid out after OnRelease;
        // elsewhere only the release is heard.
        if (pressed->IsDisplayed() && pressed->layout().Contains(position)) pressed->OnClick();
    }
    return target != nullptr;
}

std::optional<Vector2> Panel::LastPosition(int pointerId) const {
    for (const auto& [id, position] : _lastPositions)
        if (id == pointerId) return position;
    return std::nullopt;
}

bool Panel::Wheel(Vector2 position, float delta) {
    // Goes up from the hit element until one uses the wheel, so an inner list at its end passes it
    // to an outer one.
    for (VisualElement* at = Pick(position); at; at = at->parent())
        if (at->enabledInHierarchy() && at->OnWheel(delta)) return true;
    return false;
}

void Panel::OnDetach(VisualElement& element) {
    ++_generation;
    if (_captured && element.Contains(*_captured)) _captured = nullptr;
}

void Panel::OnDisabled(VisualElement& element) {
    // With the capture cleared, the later pointer up produces no click.
    if (_captured && element.Contains(*_captured)) std::exchange(_captured, nullptr)->OnRelease();
}

} // namespace engine

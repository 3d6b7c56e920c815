#pragma once
// The host of one element tree: owns its top element (visualTree(), filling the panel's size),
// restyles and lays it out when something changed, and delivers pointer down, move and up at
// panel positions (pixels, x right, y down) to the element hit there. An input layer feeds the
// pointer functions; tests call them directly.
#include "engine/ui/LayoutPass.h"
#include "engine/ui/StyleResolver.h"
#include "engine/ui/VisualElement.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Panel {
public:
    explicit Panel(Vector2 size = {1080, 1920});
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    VisualElement& visualTree() { return *_visualTree; }
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

    // Replaces the text metrics of layout (the drawer's font); the default is
    // LayoutPass::ApproximateText.
    void SetTextMeasurer(LayoutPass::TextMeasurer measure);

    // Restyles and lays out if anything changed, then advances the panel clock by deltaSeconds
    // (unscaled time) and ticks the element holding the pointer (a repeat button fires).
    void Update(float deltaSeconds = 0);
    // Restyles and lays out now if anything changed since the last pass.
    void Layout();
    void MarkDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    double time() const { return _time; }

    // The topmost displayed element under position (later siblings lie above earlier ones), or
    // nullptr. Elements with PickingMode::Ignore let the pointer through to what lies below.
    VisualElement* Pick(Vector2 position);

    // Each answers whether an element was under the pointer (or held it).
    bool PointerDown(Vector2 position, int pointerId = 0);
    bool PointerMove(Vector2 position, int pointerId = 0);
    bool PointerUp(Vector2 position, int pointerId = 0);
    // A wheel (or two-finger scroll) over position; delta in pixels, positive scrolls the content
    // up (shows what lies below). Answers whether an element used it.
    bool Wheel(Vector2 position, float delta);

    // The clickable element pressed and not yet released, if any.
    VisualElement* capturedElement() const { return _captured; }
    // The last position of the pointer that holds the captured element.
    Vector2 pointerPosition() const { return _pointerPosition; }

private:
    friend class VisualElement;
    void OnDetach(VisualElement& element);
    void OnDisabled(VisualElement& element);

    VisualElement* PickIn(VisualElement& element, Vector2 position);
    VisualElement* Dispatch(Event<void(PointerEvent&)> VisualElement::*event, VisualElement* target,
                            Vector2 position, int pointerId);
    Vector2 MoveDelta(Vector2 position, int pointerId);
    std::optional<Vector2> LastPosition(int pointerId) const;

    std::unique_ptr<VisualElement> _visualTree;
    Vector2 _size;
    StyleResolver _resolver;
    LayoutPass::TextMeasurer _measureText;
    bool _dirty = true;
    double _time = 0;
    VisualElement* _captured = nullptr;
    int _capturePointer = 0;
    Vector2 _pointerPosition{0, 0};
    // Bumped whenever an element leaves the tree, so a dispatch notices that its path may dangle.
    unsigned _generation = 0;
    std::vector<VisualElement*> _path;
    std::vector<std::pair<int, Vector2>> _lastPositions;
};

} // namespace engine

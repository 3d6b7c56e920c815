#pragma once
// The run's enabled UI documents on the screen, lowest sortingOrder first (ties in the order they
// were enabled). Each panel is fitted to the screen (ElementDrawer::Fit). When the render system
// asks for retained 2D (RenderSystem::drawingOverlay) they are drawn in that order; at the Input
// stage the primary pointer goes to them topmost first: a press goes to the first document with
// an element under it (its bare root doesn't count, so empty areas let the press through), and
// that document gets the moves and the release. A press on an open drop-down menu picks the
// choice; any other press closes the menu. The mouse wheel scrolls what is under the mouse in the
// topmost document that can scroll there, kWheelStep screen pixels a notch.
#include "engine/loop/Runtime.h"
#include "engine/ui/ElementDrawer.h"

#include <vector>

namespace engine {

class UIDocument;

class UIDocuments final : public RuntimeExtension {
public:
    static constexpr float kWheelStep = 40;

    explicit UIDocuments(Runtime& runtime);
    static UIDocuments& Current();
    static UIDocuments* CurrentOrNull();

    void Add(UIDocument& document);
    void Remove(UIDocument& document);
    // The enabled documents in drawing order.
    const std::vector<UIDocument*>& documents();
    // Where document's panel sits on the screen this frame.
    static ElementDrawer::Placement PlacementOf(UIDocument& document);

    // The document holding the primary pointer since its press, or nullptr.
    UIDocument* pointerHolder() const { return _holder; }
    // Whether a document took the primary pointer's current press; still true in the frame of its
    // release, so the canvas under a document does not also act on it.
    bool PrimaryPointerTaken() const { return _pressTaken; }

    void Draw(DrawList2D& list);
    // Routes this frame's primary pointer and wheel (the Input stage calls it).
    void RoutePointer();
    void Shutdown() override;

private:
    bool Press(UIDocument& document, Vector2 screen);
    void RouteWheel(Vector2 screen);

    std::vector<UIDocument*> _documents;
    ElementDrawer _drawer;
    UIDocument* _holder = nullptr;
    bool _pressTaken = false;
    Vector2 _lastPointer{0, 0};
    bool _subscribed = false;
};

} // namespace engine

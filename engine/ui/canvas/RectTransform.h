#pragma once
// The rectangle of a user-interface object, placed in its parent's rectangle by anchors (fractions
// of the parent's size), a pivot (a fraction of its own size), an anchored position and a size
// delta, all in canvas units. It sits beside the object's Transform, which keeps the hierarchy:
// the RectTransform keeps the Transform's local position at its pivot, so the world position of an
// interface object is its pivot in screen pixels (origin bottom-left). Code that moves the
// Transform moves the anchored position with it. Rotation plays no part in the rectangles.
//   { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//     "anchoredPosition": [0, -40], "sizeDelta": [-80, 200] }
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine::ui {

class RectTransform final : public Component {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    // The pivot's offset from the point the anchors give it in the parent (canvas units).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size minus the span of the anchors: the size itself when both anchors coincide.
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Moves the anchors of one axis to that edge of the parent and sets the size along that axis
    // and the distance from the edge (what layout groups use).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In its own space: canvas units with the origin at the pivot.
    Rect rect() const;
    // In world space, which is screen pixels for a screen-space canvas.
    Rect worldRect();
    // The same without bringing the ancestors in step first (for passes that go parents first).
    Rect WorldRectNow() const;
    // The parent's RectTransform, or nullptr at the top of an interface tree.
    RectTransform* parentRect() const;

    // Draw order follows sibling order: the last sibling is drawn last, over the others.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Brings the Transform's local position in step with the rectangle (first folding in a move
    // made through the Transform). Parents must be in step already; the canvas does this for its
    // whole tree, parents first, before it draws and before pointer events are hit-tested.
    void Apply();
    // Apply for every ancestor from the top down, then for this one.
    void ApplyChain();

    void Reflect(Reflector& r) override;
    void Awake() override { Apply(); }

private:
    // A move made through the Transform since the last write, as an anchored-position offset.
    Vector2 TransformMove() const;
    Vector2 PivotInParent(const Rect& parentRect) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    // The local position last written to the Transform, to notice moves made by other code.
    Vector2 _writtenPosition{0, 0};
    bool _written = false;
    // The parent's RectTransform as last found (finding it tests the type of its components).
    // Kept while the parent is the same, no RectTransform was made since, and the one found is
    // not being destroyed; rectangles ask for it many times a frame.
    mutable const Transform* _parentSeen = nullptr;
    mutable Ref<RectTransform> _parentRect;
    mutable bool _parentRectFound = false;
    mutable std::uint64_t _parentRectMadeCount = 0;
};

} // namespace engine::ui

/*
 * Computes rectangles from anchors, pivot, anchored position and size delta, and writes the
 * resulting pivot into the Transform. Setters change a field and call Apply, which first folds in
 * any move made through the Transform, then writes the new local position and remembers it as the
 * baseline for noticing the next move. Sizes are worked out on demand up the parent chain, but
 * world positions read the Transforms, so ancestors must be applied before their descendants.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"

#include <atomic>

ENGINE_REGISTER_TYPE(engine::ui::RectTransform, engine::Component, "RectTransform",
                     "engine.UI.RectTransform", "engine");

namespace engine::ui {

namespace {
// RectTransforms made so far, in any run: a new one may be some child's parent rectangle. It is
// counted when made rather than attached, before anyone can find it.
std::atomic<std::uint64_t> rectTransformsMade{0};
} // namespace

RectTransform::RectTransform() { rectTransformsMade.fetch_add(1, std::memory_order_relaxed); }

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Apply();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Apply();
}

Vector2 RectTransform::TransformMove() const {
    // Before the first write there is no baseline, and the Transform's whole position would be
    // mistaken for a move.
    if (!_written || !IsAttached()) return {0, 0};
    return Vector2(transform().localPosition()) - _writtenPosition;
}

Vector2 RectTransform::anchoredPosition() const { return _anchoredPosition + TransformMove(); }

// Resets the baseline to the Transform's present position, so Apply finds no pending move to add
// on top of the value just set.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    if (IsAttached() && _written)
        _writtenPosition = Vector2(transform().localPosition()); // set wins
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    Apply();
}

// Anchored positions grow to the right and upwards, so insets from the right or top are negated.
// With size 100, pivot 0.5 and inset 10, the position is 60 from the left edge and -60 from the
// right one.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Read through the getter so that a pending Transform move on the other axis survives the set
    // below.
    Vector2 position = anchoredPosition();
    position[axis] = far ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchoredPosition(position);
}

// A failed search is cached too, with _parentRectFound false, so a parent without a rectangle
// isn't searched again until another RectTransform is made or the parent changes.
RectTransform* RectTransform::parentRect() const {
    if (!IsAttached()) return nullptr;
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    const std::uint64_t made = rectTransformsMade.load(std::memory_order_relaxed);
    RectTransform* found = _parentRect.Get();
    const bool foundGone = _parentRectFound && (!found || found->IsDestroying());
    if (parent != _parentSeen || made != _parentRectMadeCount || foundGone) {
        found = parent->gameObject().GetComponent<RectTransform>();
        _parentSeen = parent;
        _parentRect = found;
        _parentRectFound = found != nullptr;
        _parentRectMadeCount = made;
    }
    return found;
}

// Anchors 0 and 1 in a parent 800 wide with size delta -80 give a width of 720; with pivot 0.5 it
// runs from -360 to 360.
Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    if (const RectTransform* parent = parentRect())
        size += parent->rect().size() * (_anchorMax - _anchorMin);
    return Rect(-_pivot * size, size);
}

// The parent's rectangle has its origin at the parent's pivot, so the result can serve directly as
// a local position. It uses the stored anchored position, so pending moves must be folded in
// first.
Vector2 RectTransform::PivotInParent(const Rect& parentRect) const {
    const Vector2 low = parentRect.min() + _anchorMin * parentRect.size();
    const Vector2 high = parentRect.min() + _anchorMax * parentRect.size();
    return low + (high - low) * _pivot + _anchoredPosition;
}

void RectTransform::Apply() {
    if (!IsAttached()) return;
    const RectTransform* parent = parentRect();
    // At the top of a tree the canvas (or nobody) places the Transform.
    if (!parent) return;
    // Must come before the target is computed, or the write below would undo the other code's
    // move. If the Transform went from x 50 to 70, the anchored position gains 20 and the target
    // follows.
    _anchoredPosition += TransformMove();
    const Vector3 local = transform().localPosition();
    const Vector2 target = PivotInParent(parent->rect());
    if (target.x != local.x || target.y != local.y)
        transform().SetLocalPosition({target.x, target.y, local.z});
    _writtenPosition = target;
    _written = true;
}

// Climbs to the top before applying anything, so each level is placed after its parent. At the top
// an active canvas is fitted to the screen first, since the rectangles below derive from its size.
void RectTransform::ApplyChain() {
    if (RectTransform* parent = parentRect()) {
        parent->ApplyChain();
    } else if (IsAttached()) {
        if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
            canvas->FitToScreen();
    }
    Apply();
}

Rect RectTransform::worldRect() {
    ApplyChain();
    return WorldRectNow();
}

// Scales the local rectangle around the world pivot: pivot at x 500, local x -50, width 100 and
// scale 2 give x 400, width 200.
Rect RectTransform::WorldRectNow() const {
    const Vector3 position = transform().position();
    const Vector3 scale = transform().lossyScale();
    const Rect local = rect();
    return Rect(position.x + local.x * scale.x, position.y + local.y * scale.y,
                local.width * scale.x, local.height * scale.y);
}

int RectTransform::GetSiblingIndex() const { return transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { transform().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { transform().SetAsLastSibling(); }

void RectTransform::Reflect(Reflector& r) {
    if (!r.Reading() && _written) { // a copy keeps a move made through the Transform
        _anchoredPosition += TransformMove();
        // The baseline moves along with the fold, or the next Apply would add the same move again.
        _writtenPosition = Vector2(transform().localPosition());
    }
    r.Field("anchorMin", _anchorMin);
    r.Field("anchorMax", _anchorMax);
    r.Field("pivot", _pivot);
    r.Field("anchoredPosition", _anchoredPosition);
    r.Field("sizeDelta", _sizeDelta);
    if (r.Reading()) _written = false; // loaded values win over the Transform's
}

} // namespace engine::ui

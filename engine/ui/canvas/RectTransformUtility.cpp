/*
 * Converts and tests screen points against a rectangle, bringing its ancestors in step first so
 * that the answer reflects current positions.
 */
#include "engine/ui/canvas/RectTransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine::ui::RectTransformUtility {

bool TryScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera*,
                                           Vector2& localPoint) {
    rect.ApplyChain();
    const Vector3 scale = rect.transform().lossyScale();
    // A zero scale can't be inverted; localPoint is left unchanged.
    if (scale.x == 0 || scale.y == 0) return false;
    // The rectangle's own world z keeps the point at its depth.
    localPoint = Vector2(rect.transform().InverseTransformPoint(
        {screenPoint.x, screenPoint.y, rect.transform().position().z}));
    return true;
}

bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera*) {
    return rect.worldRect().Contains(screenPoint);
}

} // namespace engine::ui::RectTransformUtility

#pragma once
// Conversions between screen pixels and interface rectangles. Screen-space canvases keep their
// objects' world positions in screen pixels, so the camera argument (the event's press camera)
// does not change the result; it is taken so that callers from camera-space canvases need no
// special case.
#include "engine/math/Types.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

namespace RectTransformUtility {

// The screen point in the rectangle's own space (canvas units, origin at its pivot); false when
// the rectangle is scaled to nothing.
bool TryScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera, Vector2& localPoint);
// Whether the screen point lies inside the rectangle.
bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera = nullptr);

} // namespace RectTransformUtility
} // namespace engine::ui

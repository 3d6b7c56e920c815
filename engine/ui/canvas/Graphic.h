#pragma once
// Something a canvas draws for one interface object: a colour, whether the pointer can hit it
// (raycastTarget), and its drawing into the frame's 2D list. The canvas draws its graphics in
// hierarchy order (a later sibling over an earlier one) with the opacity of the groups above.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class DrawList2D;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// Where and how a graphic draws this frame.
struct GraphicDrawContext {
    DrawList2D& list;
    Rect rect;              // the graphic's rectangle in screen pixels (origin bottom-left)
    float screenHeight = 0; // to turn screen rectangles into the list's top-left space
    float alpha = 1;        // opacity of the groups above, times the canvas's
    float scale = 1;        // screen pixels per canvas unit at the graphic

    // A rectangle in screen pixels (origin bottom-left) as the draw list wants it (top-left).
    Rect ToList(const Rect& screenRect) const {
        return Rect(screenRect.x, screenHeight - screenRect.yMax(), screenRect.width,
                    screenRect.height);
    }
};

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color colour) { _color = colour; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // Multiplies the colour when drawn, leaving color() as authored; a selectable tints its target
    // graphic with it as it is pressed or disabled.
    Color tintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }

    RectTransform& rectTransform() const;
    // The nearest canvas on this object or above it; nullptr outside a canvas.
    Canvas* canvas() const;

    // The colour to draw with: colour times tint, alpha times the groups' opacity.
    Color DrawnColor(float alpha) const;
    // Whether a screen point hits the graphic, given its rectangle in screen pixels.
    virtual bool Raycast(Vector2 screenPoint, const Rect& screenRect) const {
        return screenRect.Contains(screenPoint);
    }
    virtual void Draw(const GraphicDrawContext& context) const = 0;

    void Awake() override;
    // Join and leave the canvases' list of graphics; final, so no graphic can forget to.
    void OnEnable() final;
    void OnDisable() final;
    void Reflect(Reflector& r) override;

protected:
    // What a graphic does of its own as it is enabled and disabled.
    virtual void OnGraphicEnable() {}
    virtual void OnGraphicDisable() {}

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
};

} // namespace engine::ui

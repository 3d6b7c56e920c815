#pragma once
// Base of the components that place their active children's rectangles (rows, columns, grids)
// inside their own rectangle less the padding. The canvas calls ArrangeChildren each frame before
// it lays out the children; call it yourself to read the children's places at once.
#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/RectOffset.h"

#include <vector>

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    // Where the children sit when they don't fill the space.
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    RectTransform& rectTransform() const;
    virtual void ArrangeChildren() = 0;

    void Awake() override;
    // Join and leave the canvases' list of layout groups; final, so no group can forget to.
    void OnEnable() final;
    void OnDisable() final;
    void Reflect(Reflector& r) override;

protected:
    // The active children with a rectangle, in child order (reused storage).
    const std::vector<RectTransform*>& LaidOutChildren();
    // Offset along an axis (0 x, 1 y) for content of that size in space of that size, following
    // the alignment; y counts downwards from the top.
    float AlignmentOffset(int axis, float space, float content) const;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;
};

} // namespace engine::ui

#pragma once
// Places the active children one after another along an axis (left to right, or top to bottom)
// with spacing between them, aligned by childAlignment. Children keep their own sizes unless the
// group controls them: along the axis they then share the space equally, across it they fill it.
#include "engine/ui/canvas/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control) { _childControlWidth = control; }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control) { _childControlHeight = control; }

    void ArrangeChildren() override;
    void Reflect(Reflector& r) override;

protected:
    // 0: a row, 1: a column.
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}

private:
    int _axis;
    float _spacing = 0;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
};

} // namespace engine::ui

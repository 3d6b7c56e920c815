/*
 * Lays out a row or column in two passes over the same child list: the first adds up the sizes
 * along the main axis, the second moves a cursor from the aligned start and writes each child's
 * rectangle. Both passes take sizes from one helper, so the total used for alignment matches what
 * is placed. Nothing is remembered between calls; each run starts from the current rectangles.
 */
#include "engine/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::HorizontalOrVerticalLayoutGroup, engine::ui::LayoutGroup,
                     "HorizontalOrVerticalLayoutGroup", "engine.UI.HorizontalOrVerticalLayoutGroup",
                     "engine");

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    const auto& children = LaidOutChildren();
    if (children.empty()) return;
    const int main = _axis, cross = 1 - _axis;
    const RectOffset pad = padding();
    const Rect area = rectTransform().rect();
    const Vector2 inner(area.width - float(pad.horizontal()), area.height - float(pad.vertical()));
    const bool control[2] = {_childControlWidth, _childControlHeight};
    const float count = float(children.size());
    // Equal share after the gaps: 320 units with spacing 10 and three children give (320 - 20) / 3
    // = 100 each. The early return above keeps count from being zero.
    const float shared = (inner[main] - _spacing * (count - 1)) / count;

    auto sizeOf = [&](RectTransform* child) {
        Vector2 size = child->rect().size();
        if (control[main]) size[main] = shared;
        if (control[cross]) size[cross] = inner[cross];
        return size;
    };
    float total = _spacing * (count - 1);
    for (RectTransform* child : children) total += sizeOf(child)[main];

    // Children that overflow make this negative unless they are aligned to the start, so they
    // spill over both ends or the near one.
    float cursor = AlignmentOffset(main, inner[main], total);
    for (RectTransform* child : children) {
        const Vector2 size = sizeOf(child);
        const float across = AlignmentOffset(cross, inner[cross], size[cross]);
        const float x = main == 0 ? cursor : across, y = main == 1 ? cursor : across;
        child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, float(pad.left) + x,
                                             size.x);
        child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, float(pad.top) + y, size.y);
        cursor += size[main] + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("spacing", _spacing);
    r.Field("childControlWidth", _childControlWidth);
    r.Field("childControlHeight", _childControlHeight);
}

} // namespace engine::ui

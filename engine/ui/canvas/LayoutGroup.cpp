/*
 * Shared base work of the layout groups: joining and leaving the canvas system, collecting the
 * children to place and turning the alignment into offsets. Subclasses call the last two from
 * ArrangeChildren.
 */
#include "engine/ui/canvas/LayoutGroup.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::LayoutGroup, engine::Component, "LayoutGroup",
                     "engine.UI.LayoutGroup", "engine");

namespace engine::ui {

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

void LayoutGroup::OnEnable() { CanvasSystem::Current().Add(*this); }

void LayoutGroup::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::CurrentOrNull()) system->Remove(*this);
}

// Refills one member vector, so the returned reference holds only until the next call. Children
// already asked to be destroyed are skipped, so they leave no gap.
const std::vector<RectTransform*>& LayoutGroup::LaidOutChildren() {
    _children.clear();
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i).gameObject();
        if (!child.activeSelf() || child.DestroyRequested()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) _children.push_back(rect);
    }
    return _children;
}

// The alignment's number is read as a 3 by 3 grid: 4 gives column 1, row 1, fraction 0.5, so 200
// units of content in 300 start at 50.
float LayoutGroup::AlignmentOffset(int axis, float space, float content) const {
    const int column = int(_childAlignment) % 3, row = int(_childAlignment) / 3;
    const float fraction = 0.5f * float(axis == 0 ? column : row);
    return (space - content) * fraction;
}

void LayoutGroup::Reflect(Reflector& r) {
    r.Field("padding", _padding);
    r.Field("childAlignment", _childAlignment);
}

} // namespace engine::ui

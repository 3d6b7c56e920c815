#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/CanvasSystem.h"

ENGINE_REGISTER_TYPE(engine::ui::CanvasGroup, engine::Component, "CanvasGroup",
                     "engine.UI.CanvasGroup", "engine");

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

// Selectables ask every frame, so the groups come from the canvas system's registry rather than
// from testing the type of every component above.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    CanvasSystem* system = CanvasSystem::CurrentOrNull();
    if (!system) return true; // no group has been enabled in this run
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : system->GroupsOn(at->gameObject())) {
            if (!group->isActiveAndEnabled()) continue;
            if (!group->_interactable) return false;
            stop = stop || group->_ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

void CanvasGroup::OnEnable() { CanvasSystem::Current().Add(*this); }

void CanvasGroup::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::CurrentOrNull()) system->Remove(*this);
}

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", _alpha);
    r.Field("interactable", _interactable);
    r.Field("blocksRaycasts", _blocksRaycasts);
    r.Field("ignoreParentGroups", _ignoreParentGroups);
    if (r.Reading()) _alpha = Mathf::Clamp01(_alpha);
}

} // namespace engine::ui
